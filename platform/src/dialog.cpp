// Dialogs: building a template into a window with its controls, the modal and modeless
// lifetimes, the default handling of Enter, Esc, IDOK and IDCANCEL, and control access by id.
#include "platform/dialog.h"

#include <QFont>
#include <QWidget>

#include <charconv>
#include <cstdio>

#include "control.h"
#include "paint_internal.h"
#include "window_internal.h"

namespace platform {
namespace {

// The live dialogs by window (GUI thread only): what FromHandle answers from.
std::map<HWND, Dialog*>& LiveDialogs() {
    // Built at the first call, so it does not depend on the order in which globals of different
    // files are initialised. Build adds an entry and ForgetWindow removes it; the map does not own
    // the dialogs.
    static std::map<HWND, Dialog*> live;
    return live;
}

constexpr COLORREF kDialogBackground = RGB(240, 240, 240);

}  // namespace

// Only the id and module are remembered; the template is looked up when Build needs it, and no
// window exists before DoModal or Create.
Dialog::Dialog(UINT templateId, std::string_view module) : templateId_(templateId), module_(module) {}

// Keeps a copy, which Template prefers to any lookup by id.
Dialog::Dialog(const DialogTemplate& tpl)
    : templateId_(static_cast<UINT>(tpl.id)), ownTemplate_(std::make_unique<DialogTemplate>(tpl)) {}

// The window's procedure holds a pointer to this object, so the window has to go before the
// members do. A virtual call made on the way reaches Dialog's own version, no longer a derived
// one.
Dialog::~Dialog() { DestroyWindow(); }

Dialog* Dialog::FromHandle(HWND hwnd) {
    auto& live = LiveDialogs();
    // Two looks at most: the window itself, which finds a dialog's own handle, then its parent,
    // which finds the dialog of a control. A window two levels below a dialog gives null.
    for (HWND h = hwnd; h; h = GetParent(h)) {
        auto it = live.find(h);
        if (it != live.end()) return it->second;
        if (h != hwnd) break;  // a control's dialog is its parent; look no further up
    }
    return nullptr;
}

// The dialog's own copy comes first, then the template found by the last Build, then a lookup.
// tpl_ outlives the window, so a closed dialog still answers with the template it was built from.
const DialogTemplate* Dialog::Template() const {
    if (ownTemplate_) return ownTemplate_.get();
    return tpl_ ? tpl_ : LoadDialogTemplate(templateId_, module_);
}

// ---- building ----
BOOL Dialog::Build(HWND parentOrOwner, bool modal) {
    // One window at a time; once ForgetWindow has cleared hwnd_, the same object can be built
    // again.
    if (hwnd_) return FALSE;
    tpl_ = Template();
    if (!tpl_) return FALSE;
    // RS_CHILD counts only for a modeless dialog: run modally, the same template becomes a popup.
    // A child cannot be made without a live parent.
    const bool child = (tpl_->flags & RS_CHILD) && !modal;
    if (child && !IsWindow(parentOrOwner)) return FALSE;
    modal_ = modal;
    // Cleared before the window exists, because WM_INITDIALOG below may already call EndDialog,
    // and DoModal reads both values after Build. Clearing them later would lose that result.
    ended_ = false;
    endCode_ = 0;
    owner_ = parentOrOwner;
    const RECT rect{tpl_->x, tpl_->y, tpl_->x + tpl_->width, tpl_->y + tpl_->height};
    auto proc = [this](HWND h, UINT m, WPARAM w, LPARAM l) { return WindowProc(h, m, w, l); };
    // A dialog box over its owner shows where it ends; a program's main window (no owner)
    // has no frame.
    const DWORD frame = IsWindow(parentOrOwner) ? DWORD{WS_BORDER} : DWORD{0};
    hwnd_ = child ? CreateChildWindow(parentOrOwner, rect, proc, 0, static_cast<UINT>(tpl_->id))
                  : CreatePopupWindow(rect, proc, frame, tpl_->caption, parentOrOwner);
    if (!hwnd_) return FALSE;
    // Registered before the controls are made and WM_INITDIALOG is sent, so FromHandle already
    // answers during both.
    LiveDialogs()[hwnd_] = this;
    SetWindowBackground(hwnd_, kDialogBackground);
    // A template with neither a height nor a face keeps the widget's default font. Qt hands a
    // widget's font down to child widgets that set none of their own.
    if (tpl_->fontHeight > 0 || !tpl_->fontFace.empty()) {
        CFont font = CFont::Create(tpl_->fontHeight, tpl_->fontWeight, tpl_->fontItalic, DEFAULT_CHARSET,
                                   tpl_->fontFace);
        detail::WidgetOf(hwnd_)->setFont(font.impl().font);
    }

    std::shared_ptr<std::vector<detail::ButtonControl*>> radioGroup;
    for (const ControlTemplate& t : tpl_->controls) {
        // A control for which Make returns nothing is passed over; it does not end a run of radio
        // buttons either.
        std::shared_ptr<detail::Control> c = detail::Control::Make(*this, hwnd_, t);
        if (!c) continue;
        SetWindowBackground(c->hwnd(), kDialogBackground);
        if (t.kind == ControlKind::Picture && t.resourceId != 0) ShowPictureResource(*c, t);
        // Neighbouring radio buttons share one group until another kind of control or an RS_GROUP
        // flag comes. Radios A and B, a label, then radio C give the groups {A, B} and {C}.
        if (t.kind != ControlKind::RadioButton) {
            radioGroup.reset();
        } else {
            if (!radioGroup || (t.flags & RS_GROUP)) radioGroup = std::make_shared<std::vector<detail::ButtonControl*>>();
            static_cast<detail::ButtonControl*>(c.get())->JoinGroup(radioGroup);
        }
        // The first control with an id is the one Item finds. A later one with the same id, or one
        // with id -1, is only kept alive in unnamed_.
        if (t.id != -1 && !controls_.count(t.id)) controls_[t.id] = c;
        else unnamed_.push_back(c);
    }

    // Sent once all controls exist, so the handler can fill them by id. A nonzero answer asks for
    // the default focus.
    LRESULT focusDefault = SendMessage(hwnd_, WM_INITDIALOG, 0, 0);
    if (!hwnd_) return FALSE;  // destroyed while starting
    if (focusDefault) FocusFirstControl();
    return TRUE;
}

void Dialog::ShowPictureResource(detail::Control& c, const ControlTemplate& t) {
    CPicture picture;
    std::optional<std::string_view> bytes = FindPictureResource(static_cast<UINT>(t.resourceId), module_);
    if (bytes && picture.LoadFromMemory(bytes->data(), bytes->size())) {
        // The cast relies on Make having built a StaticControl for the Picture kind, the only kind
        // Build sends here.
        static_cast<detail::StaticControl&>(c).SetPicture(picture);
        return;
    }
    // The dialog still works; the missing picture is a fault of the resources, said once here.
    std::fprintf(stderr, "dialog %d, control %d (line %d): picture %d %s\n", tpl_->id, t.id, t.line,
                 t.resourceId, bytes ? "is not a picture" : "is not among the resources");
}

// Goes in template order. A control with id -1 is never found by GetDlgItem and so is skipped.
// Hiding is judged by the template's flag, so a ShowItem call during WM_INITDIALOG does not change
// the choice.
void Dialog::FocusFirstControl() {
    for (const ControlTemplate& t : tpl_->controls) {
        bool takesFocus = t.kind == ControlKind::Edit || t.kind == ControlKind::ListBox ||
                          t.kind == ControlKind::ComboBox || t.kind == ControlKind::PushButton ||
                          t.kind == ControlKind::CheckBox || t.kind == ControlKind::RadioButton ||
                          t.kind == ControlKind::Slider || t.kind == ControlKind::Tab;
        HWND h = takesFocus ? GetDlgItem(t.id) : nullptr;
        if (h && IsWindowEnabled(h) && !(t.flags & RS_HIDDEN)) {
            ::platform::SetFocus(h);
            return;
        }
    }
}

// ---- lifetime ----
int Dialog::DoModal(HWND owner) {
    // A result of -1 means the box never ran: it already has a window, is still in its loop, or
    // could not be built.
    if (hwnd_ || inLoop_) return -1;
    // As on the system, a box asked for by a child window (a page of a dialog) is owned by
    // that child's top-level window, and it is that window which is disabled meanwhile.
    while (owner && GetParent(owner)) owner = GetParent(owner);
    if (!Build(owner, true)) return -1;
    // Only an owner that was enabled is disabled and later enabled again; one already disabled,
    // say by another box, stays so. This comes after Build, so a failed build leaves the owner
    // untouched.
    const bool disableOwner = owner && IsWindow(owner) && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    int code = endCode_;
    // EndDialog called during WM_INITDIALOG has set ended_ already: the box is never shown and its
    // code is returned at once.
    if (!ended_) {
        ShowWindow(SW_SHOW);
        inLoop_ = true;
        code = RunModalLoop(hwnd_);
        inLoop_ = false;
        // The code given to EndDialog wins; the loop's own value stands only when the loop ended
        // without it.
        if (ended_) code = endCode_;
    }
    // The owner may have been destroyed meanwhile. It is enabled before the box goes, since in
    // Windows the reverse order can pass the activation to some other window.
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    DestroyWindow();
    return code;
}

// A dialog that ended itself during WM_INITDIALOG stays hidden, yet the result is TRUE because its
// window exists. Without RS_VISIBLE the caller shows it.
BOOL Dialog::Create(HWND parentOrOwner) {
    if (!Build(parentOrOwner, false)) return FALSE;
    if ((tpl_->flags & RS_VISIBLE) && !ended_) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL Dialog::DestroyWindow() {
    if (!hwnd_) return FALSE;
    // A copy, because the WM_DESTROY handling sets hwnd_ to null during the call below.
    HWND h = hwnd_;
    ::platform::DestroyWindow(h);  // WM_DESTROY forgets the window
    ForgetWindow();
    return TRUE;
}

void Dialog::ForgetWindow() {
    // Erased while hwnd_ still holds the key. The end code and tpl_ are left alone, so DoModal can
    // return its code after the window is gone.
    if (hwnd_) LiveDialogs().erase(hwnd_);
    hwnd_ = nullptr;
    controls_.clear();
    unnamed_.clear();
}

// The code is recorded even without a window or a running loop, which is how an end during
// WM_INITDIALOG reaches DoModal. A modeless dialog is only hidden; its window lives until
// DestroyWindow.
void Dialog::EndDialog(int code) {
    endCode_ = code;
    ended_ = true;
    if (!hwnd_) return;
    if (modal_) {
        if (inLoop_) EndModalLoop(hwnd_, code);
    } else {
        ::platform::ShowWindow(hwnd_, SW_HIDE);
    }
}

void Dialog::ShowWindow(int cmd) {
    if (!hwnd_) return;
    ::platform::ShowWindow(hwnd_, cmd);
    if (cmd != SW_HIDE) RedrawNow();
}

void Dialog::RedrawNow() {
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    RedrawWindow(hwnd_, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    QWidget* top = detail::WidgetOf(hwnd_)->window();
    // Qt's repaint draws at once instead of waiting for the event loop, so a dialog shown before
    // long work does not stay blank.
    top->repaint();
}

// ---- the procedure ----
BOOL Dialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!proc_) return FALSE;
    // A copy: the procedure may delete its dialog (and with it the stored function).
    const Proc proc = proc_;
    BOOL handled = proc(*this, msg, wParam, lParam);
    // Only locals and arguments are used from here on, as the dialog may be gone. A procedure that
    // handles WM_INITDIALOG thus always gets the default focus; only OnInitDialog can decline it.
    if (handled && result) *result = msg == WM_INITDIALOG ? TRUE : 0;  // TRUE: default focus
    return handled;
}

LRESULT Dialog::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return DefWindowProc(hwnd, msg, wParam, lParam);  // before hwnd_ is known
    LRESULT result = 0;
    // The procedure comes first, the defaults follow if it returns FALSE. WM_DESTROY is held back
    // here because DefaultHandling passes it on itself and then forgets the window whatever the
    // procedure answers.
    if (msg != WM_DESTROY && OnMessage(msg, wParam, lParam, &result)) return result;
    return DefaultHandling(hwnd, msg, wParam, lParam);
}

LRESULT Dialog::DefaultHandling(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) OnOK();
            else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) OnCancel();
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) PressEnter();
            else if (wParam == VK_ESCAPE) PressEscape();
            return 0;
        case WM_CLOSE:
            // Closing takes the same path as the Cancel button, so a procedure handles both in one
            // place. A modeless dialog whose procedure ignores the command stays open, as OnCancel
            // does nothing there.
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        case WM_DESTROY: {
            LRESULT r = 0;
            OnMessage(msg, wParam, lParam, &r);
            ForgetWindow();
            return 0;
        }
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A modeless dialog has to act on IDOK in its own procedure or override.
void Dialog::OnOK() {
    if (modal_) EndDialog(IDOK);
}

void Dialog::OnCancel() {
    if (modal_) EndDialog(IDCANCEL);
}

// The first push button flagged RS_DEFAULT. If its id is 1005, Enter sends command 1005 and OnOK
// is not reached by default.
int Dialog::DefaultButtonId() const {
    if (tpl_)
        for (const ControlTemplate& t : tpl_->controls)
            if (t.kind == ControlKind::PushButton && (t.flags & RS_DEFAULT)) return t.id;
    return IDOK;
}

void Dialog::PressEnter() {
    if (!hwnd_ || !tpl_ || (tpl_->flags & RS_NOENTER)) return;
    const int id = DefaultButtonId();
    HWND button = GetDlgItem(id);
    // A missing button does not stop Enter: the command still goes out with a null handle, so a
    // modal box without an OK button can end with IDOK.
    if (button && (!IsWindowEnabled(button) || !IsWindowVisible(button))) return;  // as a person could not press it
    SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Unlike PressEnter, this does not look at the button's state: Escape cancels even when the Cancel
// button is disabled, hidden or absent.
void Dialog::PressEscape() {
    if (!hwnd_ || !tpl_ || (tpl_->flags & RS_NOESCAPE)) return;
    SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(IDCANCEL)));
}

// ---- controls ----
detail::Control* Dialog::Item(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.get();
}

// Null both for an unknown id and for a control of another kind, so the accessors below do nothing
// or return their fallback in either case. The same holds once the window is destroyed, since
// controls_ is then empty.
template <class T>
T* Dialog::ItemAs(int id) const {
    return dynamic_cast<T*>(Item(id));
}

HWND Dialog::GetDlgItem(int id) const {
    detail::Control* c = Item(id);
    return c ? c->hwnd() : nullptr;
}

void Dialog::SetDlgItemText(int id, std::string_view text) {
    if (detail::Control* c = Item(id)) c->SetText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
    detail::Control* c = Item(id);
    return c ? c->Text() : std::string();
}

void Dialog::SetDlgItemInt(int id, int value, BOOL isSigned) {
    // With isSigned false, -1 is written as 4294967295.
    SetDlgItemText(id, isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value)));
}

// Zero is also a valid number, so only ok tells a failure from a typed 0.
int Dialog::GetDlgItemInt(int id, BOOL* ok, BOOL isSigned) const {
    if (ok) *ok = FALSE;
    const std::string text = GetDlgItemText(id);
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    long long value = 0;
    auto r = std::from_chars(first, last, value);
    // The whole trimmed text must be a number: "12a" fails, and so does "+5", as from_chars takes
    // no plus sign. Digits beyond long long fail through r.ec.
    if (r.ec != std::errc() || r.ptr != last) return 0;
    if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX)) return 0;
    if (ok) *ok = TRUE;
    // An unsigned value above INT32_MAX comes back as the same 32 bits: 4294967295 returns -1, and
    // the caller casts it to unsigned.
    return static_cast<int>(static_cast<std::int64_t>(value));
}

void Dialog::CheckDlgButton(int id, int state) {
    if (auto* b = ItemAs<detail::ButtonControl>(id)) b->SetCheck(state);
}

int Dialog::IsDlgButtonChecked(int id) const {
    auto* b = ItemAs<detail::ButtonControl>(id);
    return b ? b->Check() : BST_UNCHECKED;
}

// Works on the id range, not on the groups joined in Build. A checkId outside the range clears
// every button in it.
void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (auto& [id, c] : controls_)
        if (id >= firstId && id <= lastId)
            if (auto* b = dynamic_cast<detail::ButtonControl*>(c.get())) b->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int Dialog::GetCheckedRadioButton(int firstId, int lastId) const {
    for (auto& [id, c] : controls_)
        if (id >= firstId && id <= lastId)
            if (auto* b = dynamic_cast<detail::ButtonControl*>(c.get()); b && b->Check() == BST_CHECKED) return id;
    return 0;
}

void Dialog::EnableItem(int id, BOOL enable) {
    if (HWND h = GetDlgItem(id)) EnableWindow(h, enable);
}

BOOL Dialog::IsItemEnabled(int id) const {
    HWND h = GetDlgItem(id);
    return h ? IsWindowEnabled(h) : FALSE;
}

void Dialog::ShowItem(int id, BOOL show) {
    if (HWND h = GetDlgItem(id)) ::platform::ShowWindow(h, show ? SW_SHOW : SW_HIDE);
}

BOOL Dialog::IsItemVisible(int id) const {
    HWND h = GetDlgItem(id);
    return h ? IsWindowVisible(h) : FALSE;
}

void Dialog::SetItemFocus(int id) {
    if (HWND h = GetDlgItem(id)) ::platform::SetFocus(h);
}

// Returns 0 when the focus is outside the dialog or on a control kept in unnamed_.
int Dialog::GetFocusedItem() const {
    HWND focus = GetFocus();
    for (auto& [id, c] : controls_)
        if (c->hwnd() == focus) return id;
    return 0;
}

void Dialog::SetItemFont(int id, const CFont& font) {
    if (detail::Control* c = Item(id)) c->SetFont(font.impl().font);
}

void Dialog::SetItemPicture(int id, const CPicture& picture) {
    if (auto* s = ItemAs<detail::StaticControl>(id)) s->SetPicture(picture);
}

void Dialog::SetLimitText(int id, int maxChars) {
    if (auto* e = ItemAs<detail::EditControl>(id)) e->SetLimit(maxChars);
}

void Dialog::SetReadOnly(int id, BOOL readOnly) {
    if (auto* e = ItemAs<detail::EditControl>(id)) e->SetReadOnly(readOnly != 0);
}

int Dialog::AddString(int id, std::string_view text) {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->Add(text) : LB_ERR;
}

int Dialog::InsertString(int id, int index, std::string_view text) {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->Insert(index, text) : LB_ERR;
}

int Dialog::DeleteString(int id, int index) {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->Delete(index) : LB_ERR;
}

void Dialog::ResetContent(int id) {
    if (auto* l = ItemAs<detail::ListControl>(id)) l->Reset();
}

int Dialog::GetCount(int id) const {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->Count() : LB_ERR;
}

int Dialog::GetCurSel(int id) const {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->CurSel() : LB_ERR;
}

int Dialog::SetCurSel(int id, int index) {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->SetCurSel(index) : LB_ERR;
}

std::string Dialog::GetItemString(int id, int index) const {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->ItemText(index) : std::string();
}

int Dialog::FindStringExact(int id, std::string_view text) const {
    auto* l = ItemAs<detail::ListControl>(id);
    return l ? l->FindExact(text) : LB_ERR;
}

void Dialog::SetItemColor(int id, int index, COLORREF color) {
    if (auto* l = ItemAs<detail::ListControl>(id)) l->SetItemColor(index, color);
}

int Dialog::InsertTab(int id, int index, std::string_view text) {
    auto* t = ItemAs<detail::TabControl>(id);
    return t ? t->Insert(index, text) : -1;
}

int Dialog::GetTabCount(int id) const {
    auto* t = ItemAs<detail::TabControl>(id);
    return t ? t->Count() : 0;
}

// The fallback is -1 because 0 is the index of the first tab.
int Dialog::GetCurTab(int id) const {
    auto* t = ItemAs<detail::TabControl>(id);
    return t ? t->Current() : -1;
}

int Dialog::SetCurTab(int id, int index) {
    auto* t = ItemAs<detail::TabControl>(id);
    return t ? t->SetCurrent(index) : -1;
}

RECT Dialog::GetTabPageRect(int id) const {
    auto* t = ItemAs<detail::TabControl>(id);
    return t ? t->PageRect() : RECT{};
}

void Dialog::SetProgressRange(int id, WORD low, WORD high) {
    if (auto* p = ItemAs<detail::ProgressControl>(id)) p->SetRange(low, high);
}

int Dialog::SetProgressPos(int id, int pos) {
    auto* p = ItemAs<detail::ProgressControl>(id);
    return p ? p->SetPos(pos) : 0;
}

// A missing bar and a bar at position 0 both give 0.
int Dialog::GetProgressPos(int id) const {
    auto* p = ItemAs<detail::ProgressControl>(id);
    return p ? p->Pos() : 0;
}

int Dialog::SetProgressStep(int id, int step) {
    auto* p = ItemAs<detail::ProgressControl>(id);
    return p ? p->SetStep(step) : 0;
}

int Dialog::ProgressStepIt(int id) {
    auto* p = ItemAs<detail::ProgressControl>(id);
    return p ? p->StepIt() : 0;
}

int Dialog::ProgressDeltaPos(int id, int delta) {
    auto* p = ItemAs<detail::ProgressControl>(id);
    return p ? p->DeltaPos(delta) : 0;
}

void Dialog::SetSliderRange(int id, int minimum, int maximum) {
    if (auto* s = ItemAs<detail::SliderControl>(id)) s->SetRange(minimum, maximum);
}

int Dialog::GetSliderMin(int id) const {
    auto* s = ItemAs<detail::SliderControl>(id);
    return s ? s->Min() : 0;
}

int Dialog::GetSliderMax(int id) const {
    auto* s = ItemAs<detail::SliderControl>(id);
    return s ? s->Max() : 0;
}

void Dialog::SetSliderPos(int id, int pos) {
    if (auto* s = ItemAs<detail::SliderControl>(id)) s->SetPos(pos);
}

void Dialog::SetSliderPageSize(int id, int size) {
    if (auto* s = ItemAs<detail::SliderControl>(id)) s->SetPageSize(size);
}

int Dialog::GetSliderPos(int id) const {
    auto* s = ItemAs<detail::SliderControl>(id);
    return s ? s->Pos() : 0;
}

}  // namespace platform
