// Dialogs: a window built from a dialog template (resource.h) with its controls, addressed by
// control id, modal or modeless, or a child page inside another window (a tab page).
//
// The dialog is a window of the window layer (window.h): a popup, or a child for templates
// with the CHILD flag, so posted messages, timers and the pre-translate hook work for it as
// for any window. Each control is a child window of the dialog (GetDlgItem gives its handle;
// ShowWindow, EnableWindow, MoveWindow and GetWindowRect work on it) showing a toolkit control.
//
// Messages to the dialog's procedure (Dialog::OnMessage, or the function given to SetProc):
//   WM_INITDIALOG                 once the controls exist, before the dialog is shown
//   WM_COMMAND  MAKEWPARAM(id, code), lParam = the control's HWND, for what the user does:
//               BN_CLICKED (push button, check box, radio button), EN_CHANGE (edit typed in),
//               EN_KILLFOCUS, LBN_SELCHANGE / CBN_SELCHANGE, LBN_DBLCLK, CBN_EDITCHANGE,
//               CBN_KILLFOCUS, TCN_SELCHANGE (tab control; sent as WM_COMMAND here).
//               Changes made by the program (SetDlgItemText, SetCurSel, ...) notify nothing,
//               so a page that reads its controls on every change is not called half-filled.
//   WM_HSCROLL / WM_VSCROLL (vertical sliders)  MAKEWPARAM(TB_ code, position), lParam = HWND
//   WM_COMMAND IDOK / IDCANCEL    Enter (the default button's id: DEFPUSHBUTTON, else IDOK) and
//               Esc, unless the template says NOENTER / NOESCAPE. Unhandled, IDOK and IDCANCEL
//               end a modal dialog with that code (OnOK / OnCancel); a modeless one stays.
//   WM_CLOSE    as Esc.
// Notifications from the toolkit are delivered once its event handler has returned, so a
// handler may destroy the dialog.
//
// Texts are code page 1251. Coordinates are pixels.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paint.h"
#include "platform/picture.h"
#include "platform/resource.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform {

constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(lo)) |
                               (static_cast<DWORD>(static_cast<WORD>(hi)) << 16));
}

// Notification codes (HIWORD of WM_COMMAND's wParam).
enum : WORD {
    BN_CLICKED = 0,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    LBN_KILLFOCUS = 5,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    TCN_SELCHANGE = 0xFDD9,
};

// Slider codes (LOWORD of WM_HSCROLL / WM_VSCROLL's wParam).
enum : WORD {
    TB_LINEUP = 0,
    TB_LINEDOWN = 1,
    TB_PAGEUP = 2,
    TB_PAGEDOWN = 3,
    TB_THUMBPOSITION = 4,
    TB_THUMBTRACK = 5,
    TB_TOP = 6,
    TB_BOTTOM = 7,
    TB_ENDTRACK = 8,
};

enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

namespace detail {
class Control;
}

class Dialog {
public:
    using Proc = std::function<BOOL(Dialog&, UINT msg, WPARAM wParam, LPARAM lParam)>;

    // A dialog of a template of the module's resources (the template is looked up when the
    // window is made).
    explicit Dialog(UINT templateId, std::string_view module = PLATFORM_RESOURCE_MODULE);
    // A dialog of a template made in code (message boxes, tests).
    explicit Dialog(const DialogTemplate& tpl);
    virtual ~Dialog();  // destroys the window
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // The dialog of a handle (the dialog window or one of its controls), or null.
    static Dialog* FromHandle(HWND hwnd);

    // ---- lifetime ----
    // Modal: makes the dialog as a popup, sends WM_INITDIALOG, shows it, disables the owner
    // (the top-level window of an owner that is a child, such as a dialog's page)
    // and runs the nested loop (queued messages and timers keep flowing) until EndDialog.
    // Returns the end code; -1 when the template is missing or the dialog was already open,
    // or when the window was destroyed or WM_QUIT arrived before EndDialog.
    int DoModal(HWND owner = nullptr);
    // Modeless: makes the dialog (a popup over owner, or a child page of it for a CHILD
    // template) and sends WM_INITDIALOG; it is shown when the template says VISIBLE.
    // FALSE when the template is missing, a CHILD template has no live parent, or it is open.
    BOOL Create(HWND parentOrOwner = nullptr);
    BOOL DestroyWindow();
    // Ends a modal dialog with code (also from WM_INITDIALOG); hides a modeless one.
    void EndDialog(int code);
    // Shows or hides the dialog; showing repaints it at once, so it is seen even when its
    // caller then keeps the GUI thread busy.
    void ShowWindow(int cmd);
    // Paints the dialog and its controls now (the wait and progress dialogs' refresh).
    void RedrawNow();

    HWND GetSafeHwnd() const { return hwnd_; }
    BOOL IsModal() const { return modal_; }
    int EndCode() const { return endCode_; }
    const DialogTemplate* Template() const;

    // ---- the procedure ----
    // Called for every message first; returns TRUE when handled (result in *result).
    // The default calls the function given to SetProc, or returns FALSE.
    virtual BOOL OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void SetProc(Proc proc) { proc_ = std::move(proc); }

    // ---- controls ----
    HWND GetDlgItem(int id) const;
    // Text: static, button, check box, radio, group box, edit, combo box (its field, or the
    // selected item of a drop-down list). Ignored for other kinds.
    void SetDlgItemText(int id, std::string_view text);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value, BOOL isSigned = TRUE);
    // The number in the text (leading and trailing blanks allowed); 0 and *ok FALSE when it
    // is not a number or does not fit.
    int GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL isSigned = TRUE) const;

    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    // Checks checkId and unchecks the other radio buttons with ids first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked one of first..last, or 0.
    int GetCheckedRadioButton(int firstId, int lastId) const;

    void EnableItem(int id, BOOL enable);
    BOOL IsItemEnabled(int id) const;
    void ShowItem(int id, BOOL show);
    BOOL IsItemVisible(int id) const;
    void SetItemFocus(int id);
    int GetFocusedItem() const;  // id of the control with the keyboard focus, 0 for none
    void SetItemFont(int id, const CFont& font);
    void SetItemPicture(int id, const CPicture& picture);  // picture control

    // Edit.
    void SetLimitText(int id, int maxChars);  // what the user may type; 0: no limit
    void SetReadOnly(int id, BOOL readOnly);

    // List box and combo box. Indexes from 0; LB_ERR (-1) for a bad index or control.
    int AddString(int id, std::string_view text);  // index of the new item (sorted boxes sort)
    int InsertString(int id, int index, std::string_view text);  // index -1 appends
    int DeleteString(int id, int index);  // items left
    void ResetContent(int id);
    int GetCount(int id) const;
    int GetCurSel(int id) const;  // LB_ERR when nothing is selected
    int SetCurSel(int id, int index);  // -1 clears; LB_ERR for a bad index
    std::string GetItemString(int id, int index) const;  // empty for a bad index
    int FindStringExact(int id, std::string_view text) const;  // LB_ERR when absent
    // The item drawn with a square of the colour (0x00BBGGRR) before its text, one pixel in
    // from the left and as high as the row less 2: the lists that offer colours.
    void SetItemColor(int id, int index, COLORREF color);

    // Tab control.
    int InsertTab(int id, int index, std::string_view text);  // index of the new tab
    int GetTabCount(int id) const;
    int GetCurTab(int id) const;      // -1 when there are no tabs
    int SetCurTab(int id, int index);  // previous tab; -1 for a bad index
    // The area below the tabs where pages go, in dialog client coordinates.
    RECT GetTabPageRect(int id) const;

    // Progress bar: a 16-bit range, the position kept inside it.
    void SetProgressRange(int id, WORD low, WORD high);
    int SetProgressPos(int id, int pos);  // previous position; repaints at once
    int GetProgressPos(int id) const;
    int SetProgressStep(int id, int step);  // previous step (default 10)
    // Advances by the step; past the end it starts again from the low end (as Windows).
    int ProgressStepIt(int id);  // previous position; repaints at once
    int ProgressDeltaPos(int id, int delta);  // previous position; repaints at once

    // Slider.
    void SetSliderRange(int id, int minimum, int maximum);
    int GetSliderMin(int id) const;
    int GetSliderMax(int id) const;
    void SetSliderPos(int id, int pos);  // kept inside the range
    // How far a click on the track beside the thumb (or Page Up / Page Down) moves it.
    void SetSliderPageSize(int id, int size);
    int GetSliderPos(int id) const;

protected:
    // WM_INITDIALOG unhandled by OnMessage; TRUE gives the first control the focus.
    virtual BOOL OnInitDialog() { return TRUE; }
    // IDOK / IDCANCEL unhandled by OnMessage: end a modal dialog with that code.
    virtual void OnOK();
    virtual void OnCancel();

private:
    friend class detail::Control;
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    BOOL Build(HWND parentOrOwner, bool modal);
    void FocusFirstControl();
    void ShowPictureResource(detail::Control& c, const ControlTemplate& t);
    int DefaultButtonId() const;
    void PressEnter();
    void PressEscape();
    void ForgetWindow();
    detail::Control* Item(int id) const;
    template <class T>
    T* ItemAs(int id) const;

    UINT templateId_ = 0;
    std::string module_;
    std::unique_ptr<DialogTemplate> ownTemplate_;
    const DialogTemplate* tpl_ = nullptr;
    Proc proc_;
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    bool inLoop_ = false;
    int endCode_ = 0;
    std::map<int, std::shared_ptr<detail::Control>> controls_;
    std::vector<std::shared_ptr<detail::Control>> unnamed_;  // id -1 (and repeated ids)
};

// ---- test support: what a person does to a control, through the toolkit's own handling ----
namespace testing {
void ClickItem(HWND dialog, int id);                      // press and release a button
void TypeItemText(HWND dialog, int id, std::string_view text);  // type into an edit/combo
void SelectItem(HWND dialog, int id, int index);          // pick a list/combo item or a tab
void DoubleClickItem(HWND dialog, int id, int index);     // double-click a list item
void ClickListBelowItems(HWND dialog, int id);           // touch a list box's empty part
void SlideItem(HWND dialog, int id, int pos);             // drag a slider to pos and let go
void TouchSliderTrack(HWND dialog, int id, bool nearEnd); // touch a slider's track near one end
void FocusItem(HWND dialog, int id);                      // give a control the focus
}  // namespace testing

}  // namespace platform
