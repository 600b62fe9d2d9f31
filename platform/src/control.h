// Dialog controls: one object per control of a dialog, owning nothing but the toolkit widget
// it puts into the control's child window (the window layer owns the window and deletes the
// widget with it). The kinds share text, font and notification handling here; each kind's
// own operations are in its file (control_button.cpp, control_edit.cpp, control_list.cpp,
// control_tab.cpp, control_range.cpp, control_static.cpp).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/text.h"

namespace platform::detail {

inline QString QStringFromCp1251(std::string_view text) {
    return QString::fromStdU16String(Cp1251ToUtf16(text));
}
inline std::string Cp1251FromQString(const QString& text) {
    return Utf16ToCp1251(text.toStdU16String());
}

class Control : public QObject {
public:
    // Makes the control of a template inside the dialog window: its child window and widget.
    static std::shared_ptr<Control> Make(Dialog& dialog, HWND dialogHwnd, const ControlTemplate& t);
    ~Control() override;
    // The control of an id in a dialog, or null.
    static Control* Of(const Dialog& dialog, int id) { return dialog.Item(id); }

    int id() const { return id_; }
    HWND hwnd() const { return hwnd_; }
    ControlKind kind() const { return kind_; }
    DWORD flags() const { return flags_; }
    QWidget* widget() const { return widget_; }

    virtual void SetText(std::string_view cp1251);
    virtual std::string Text() const;
    void SetFont(const QFont& font);

    // What the user did, to the dialog's procedure (WM_COMMAND), once the toolkit's event
    // handling has returned.
    void Notify(WORD code);
    // A slider moved: WM_HSCROLL / WM_VSCROLL.
    void NotifyScroll(WORD code, int pos);

    // Enter / Esc on the control go to its dialog (a multi-line edit keeps Enter).
    virtual bool KeepsEnter() const { return false; }

protected:
    Control(Dialog& dialog, HWND dialogHwnd, const ControlTemplate& t);
    // Puts the kind's widget into the child window, filling it, and takes its focus.
    void Attach(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called once the child window exists (the kind sets up its widget here).
    virtual void Build(const ControlTemplate& t) = 0;
    // Changes made by the program are not the user's: no notification while this is set.
    class Quiet {
    public:
        explicit Quiet(const Control& c) : c_(c), was_(c.quiet_) { c_.quiet_ = true; }
        ~Quiet() { c_.quiet_ = was_; }

    private:
        const Control& c_;
        bool was_;
    };
    bool quiet() const { return quiet_; }

    Dialog& dialog_;
    HWND dialogHwnd_;
    HWND hwnd_ = nullptr;
    int id_;
    ControlKind kind_;
    DWORD flags_;
    QPointer<QWidget> widget_;

private:
    LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Send(UINT msg, WPARAM wParam);
    mutable bool quiet_ = false;
};

// ---- the kinds; the dialog reaches a kind's own operations through dynamic_cast ----

// Static text, group box, picture, and the empty host window of a custom control.
class StaticControl : public Control {
public:
    StaticControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    void SetText(std::string_view cp1251) override;
    std::string Text() const override;
    void SetPicture(const CPicture& picture);

protected:
    void Build(const ControlTemplate& t) override;

private:
    std::string text_;
};

// Push button, check box, radio button.
class ButtonControl : public Control {
public:
    ButtonControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    void SetText(std::string_view cp1251) override;
    std::string Text() const override;
    void SetCheck(int state);
    int Check() const;
    void Click();  // as the user: toggles a check box, checks a radio button, notifies
    // Radio buttons of one group: checking one unchecks the others.
    void JoinGroup(const std::shared_ptr<std::vector<ButtonControl*>>& group);

protected:
    void Build(const ControlTemplate& t) override;

private:
    std::shared_ptr<std::vector<ButtonControl*>> group_;
};

class EditControl : public Control {
public:
    EditControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    void SetText(std::string_view cp1251) override;
    std::string Text() const override;
    void SetLimit(int maxChars);
    void SetReadOnly(bool readOnly);
    bool KeepsEnter() const override;
    void TypeText(std::string_view cp1251);  // as the user, at the end of the text

protected:
    void Build(const ControlTemplate& t) override;
    void OnUserEdit();

private:
    int limit_ = 0;
};

// List box and combo box.
class ListControl : public Control {
public:
    ListControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    void SetText(std::string_view cp1251) override;
    std::string Text() const override;
    int Add(std::string_view text);
    int Insert(int index, std::string_view text);
    int Delete(int index);
    void Reset();
    int Count() const;
    int CurSel() const;
    int SetCurSel(int index);
    std::string ItemText(int index) const;
    int FindExact(std::string_view text) const;
    void SetItemColor(int index, COLORREF color);
    void UserSelect(int index);       // as the user
    void UserDoubleClick(int index);  // as the user
    void UserClickBelowItems();       // as the user, on the list box's empty part
    void TypeText(std::string_view cp1251);  // as the user, into a drop-down combo's field

protected:
    void Build(const ControlTemplate& t) override;

private:
    bool IsCombo() const { return kind_ == ControlKind::ComboBox; }
    int SortedIndex(std::string_view text) const;
};

class TabControl : public Control {
public:
    TabControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    int Insert(int index, std::string_view text);
    int Count() const;
    int Current() const;
    int SetCurrent(int index);
    RECT PageRect() const;  // dialog client coordinates
    void UserSelect(int index);

protected:
    void Build(const ControlTemplate& t) override;
};

class ProgressControl : public Control {
public:
    ProgressControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    void SetRange(WORD low, WORD high);
    int SetPos(int pos);
    int Pos() const { return pos_; }
    int SetStep(int step);
    int StepIt();
    int DeltaPos(int delta);

protected:
    void Build(const ControlTemplate& t) override;

private:
    void Show();  // into the bar, painted at once when its filled part changes
    int low_ = 0, high_ = 100, pos_ = 0, step_ = 10;
    int paintedFill_ = -1;  // filled width of the last paint in pixels, -1 before the first
};

class SliderControl : public Control {
public:
    SliderControl(Dialog& d, HWND dlg, const ControlTemplate& t) : Control(d, dlg, t) {}
    void SetRange(int minimum, int maximum);
    int Min() const;
    int Max() const;
    void SetPos(int pos);
    int Pos() const;
    void SetPageSize(int size);
    void UserSlide(int pos);  // as the user: drag to pos and release
    // As the user: press and release on the track a few pixels in from its maximum's end
    // (nearEnd) or its minimum's.
    void UserTouchTrack(bool nearEnd);

protected:
    void Build(const ControlTemplate& t) override;

private:
    int pendingAction_ = -1;
};

}  // namespace platform::detail
