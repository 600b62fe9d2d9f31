// Dialog controls: the part every kind shares: making the child window, putting the kind's
// widget into it, focus and key handling, and notifications to the dialog.
#include "control.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QMetaObject>

#include "window_internal.h"

namespace platform::detail {

// Make creates the object for a template's kind, gives it a child window whose messages go to
// Proc, and lets the kind's Build hand its toolkit widget to Attach. Input then arrives on two
// paths: toolkit events through eventFilter, window messages through Proc. Reports to the dialog
// leave through Notify and NotifyScroll, which queue a Send, unless quiet_ is set. hwnd_ has to be
// set before Attach runs, because the container widget is looked up from it.
Control::Control(Dialog& dialog, HWND dialogHwnd, const ControlTemplate& t)
    : dialog_(dialog), dialogHwnd_(dialogHwnd), id_(t.id), kind_(t.kind), flags_(t.flags) {}

Control::~Control() = default;

std::shared_ptr<Control> Control::Make(Dialog& dialog, HWND dialogHwnd, const ControlTemplate& t) {
    std::shared_ptr<Control> c;
    switch (t.kind) {
        case ControlKind::Static:
        case ControlKind::Picture:
        case ControlKind::GroupBox:
        case ControlKind::Custom: c = std::make_shared<StaticControl>(dialog, dialogHwnd, t); break;
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: c = std::make_shared<ButtonControl>(dialog, dialogHwnd, t); break;
        case ControlKind::Edit: c = std::make_shared<EditControl>(dialog, dialogHwnd, t); break;
        case ControlKind::ListBox:
        case ControlKind::ComboBox: c = std::make_shared<ListControl>(dialog, dialogHwnd, t); break;
        case ControlKind::Tab: c = std::make_shared<TabControl>(dialog, dialogHwnd, t); break;
        case ControlKind::Progress: c = std::make_shared<ProgressControl>(dialog, dialogHwnd, t); break;
        case ControlKind::Slider: c = std::make_shared<SliderControl>(dialog, dialogHwnd, t); break;
    }
    // The template gives a size, the RECT wants edges: x 10 with width 50 makes left 10 and right
    // 60.
    const RECT rect{t.x, t.y, t.x + t.width, t.y + t.height};
    DWORD style = (t.flags & RS_HIDDEN) ? DWORD{0} : DWORD{WS_VISIBLE};
    if (t.flags & RS_DISABLED) style |= WS_DISABLED;
    // The window's procedure keeps the control alive as long as the window lives.
    c->hwnd_ = CreateChildWindow(
        dialogHwnd, rect, [c](HWND h, UINT m, WPARAM w, LPARAM l) { return c->Proc(h, m, w, l); }, style,
        static_cast<UINT>(t.id));
    // Without a window the kind's Build never runs, and the caller gets null.
    if (!c->hwnd_) return nullptr;
    SetWindowText(c->hwnd_, t.text);
    // Build is virtual, so it is called here on the finished object; from the base constructor it
    // could not reach the kind's override.
    c->Build(t);
    return c;
}

void Control::Attach(QWidget* widget) {
    QWidget* container = WidgetOf(hwnd_);
    widget_ = widget;
    widget->setParent(container);
    widget->setGeometry(container->rect());
    widget->show();
    // Focus given to the container passes on to the widget, which is what takes the keys.
    container->setFocusProxy(widget);
    container->installEventFilter(this);
    widget->installEventFilter(this);
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
    // widget_ is a QPointer and turns null once the widget is deleted, while the container may
    // still send events here.
    if (!widget_) return false;
    if (watched == widget_->parent() && event->type() == QEvent::Resize) {
        widget_->setGeometry(static_cast<QWidget*>(watched)->rect());
    } else if (watched == widget_ && event->type() == QEvent::FocusIn) {
        // Keep the window layer's focus (GetFocus) on the control the user is in; its window
        // has the keyboard already.
        if (GetFocus() != hwnd_) MoveFocus(hwnd_, false);
        if (kind_ == ControlKind::Edit) Notify(EN_SETFOCUS);
    } else if (watched == widget_ && event->type() == QEvent::FocusOut) {
        // A combo box opening its list keeps the focus in the user's eyes.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        if (kind_ == ControlKind::Edit) Notify(EN_KILLFOCUS);
        if (kind_ == ControlKind::ListBox) Notify(LBN_KILLFOCUS);
        if (kind_ == ControlKind::ComboBox) Notify(CBN_KILLFOCUS);
    }
    // The filter only observes: false lets the event go on to its receiver.
    return false;
}

LRESULT Control::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN && wParam == VK_RETURN && !KeepsEnter()) {
        // dialog_ is a plain reference, so it is used only while the dialog's handle still leads
        // to that same object. The key is consumed either way.
        if (Dialog::FromHandle(dialogHwnd_) == &dialog_) dialog_.PressEnter();
        return 0;
    }
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        if (Dialog::FromHandle(dialogHwnd_) == &dialog_) dialog_.PressEscape();
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Control::SetText(std::string_view cp1251) { SetWindowText(hwnd_, std::string(cp1251)); }

std::string Control::Text() const { return GetWindowText(hwnd_); }

void Control::SetFont(const QFont& font) {
    if (widget_) widget_->setFont(font);
}

void Control::Send(UINT msg, WPARAM wParam) {
    // Send runs from the queue, by which time either window may have been destroyed.
    if (IsWindow(dialogHwnd_) && IsWindow(hwnd_))
        SendMessage(dialogHwnd_, msg, wParam, reinterpret_cast<LPARAM>(hwnd_));
}

void Control::Notify(WORD code) {
    // quiet_ is tested when the change happens, not at delivery, since a Quiet scope has usually
    // ended before the queue runs.
    if (quiet_) return;
    const WPARAM wParam = MAKEWPARAM(id_, code);
    // With this as the context object, the toolkit drops the queued call if the control is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this, wParam] { Send(WM_COMMAND, wParam); }, Qt::QueuedConnection);
}

void Control::NotifyScroll(WORD code, int pos) {
    if (quiet_) return;
    const UINT msg = (flags_ & RS_VERTICAL) ? WM_VSCROLL : WM_HSCROLL;
    // Here the code is the low word and the position the high word; in Notify the low word is the
    // id, so id 5 with code 2 gives 0x00020005.
    const WPARAM wParam = MAKEWPARAM(code, pos);
    QMetaObject::invokeMethod(this, [this, msg, wParam] { Send(msg, wParam); }, Qt::QueuedConnection);
}

}  // namespace platform::detail
