// Test support of dialogs: what a person does to a control, through the toolkit's own
// handling of the control, so the notifications come as they would from a real touch.
#include "control.h"
#include "platform/testing.h"

namespace platform::testing {
namespace {

// The control as a person finds it: only one that is on the display can be touched.
template <class T>
T* ControlOf(HWND dialog, int id) {
    Dialog* d = Dialog::FromHandle(dialog);
    T* c = d ? dynamic_cast<T*>(detail::Control::Of(*d, id)) : nullptr;
    return c && ShownOnDisplay(c->hwnd()) ? c : nullptr;
}

}  // namespace

void ClickItem(HWND dialog, int id) {
    if (auto* b = ControlOf<detail::ButtonControl>(dialog, id)) b->Click();
}

void TypeItemText(HWND dialog, int id, std::string_view text) {
    if (auto* e = ControlOf<detail::EditControl>(dialog, id)) e->TypeText(text);
    if (auto* l = ControlOf<detail::ListControl>(dialog, id)) l->TypeText(text);
}

void SelectItem(HWND dialog, int id, int index) {
    if (auto* l = ControlOf<detail::ListControl>(dialog, id)) l->UserSelect(index);
    if (auto* t = ControlOf<detail::TabControl>(dialog, id)) t->UserSelect(index);
}

void DoubleClickItem(HWND dialog, int id, int index) {
    if (auto* l = ControlOf<detail::ListControl>(dialog, id)) l->UserDoubleClick(index);
}

void ClickListBelowItems(HWND dialog, int id) {
    if (auto* l = ControlOf<detail::ListControl>(dialog, id)) l->UserClickBelowItems();
}

void SlideItem(HWND dialog, int id, int pos) {
    if (auto* s = ControlOf<detail::SliderControl>(dialog, id)) s->UserSlide(pos);
}

void TouchSliderTrack(HWND dialog, int id, bool nearEnd) {
    if (auto* s = ControlOf<detail::SliderControl>(dialog, id)) s->UserTouchTrack(nearEnd);
}

void FocusItem(HWND dialog, int id) {
    auto* c = ControlOf<detail::Control>(dialog, id);
    if (c && c->widget()) c->widget()->setFocus(Qt::MouseFocusReason);
}

}  // namespace platform::testing
