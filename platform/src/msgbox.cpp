// Message boxes: a dialog template made in code (icon, text, one row of buttons), sized to
// its text, centred on the primary screen, run modally; or, under a test script, recorded
// and answered without being shown.
#include "platform/msgbox.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

#include "control.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/picture.h"

namespace platform {
namespace {

// Turns text, caption and type bits into a DialogTemplate, runs a Dialog on it modally and returns
// the id of the button that ended it. While a MessageBoxScript is current, MessageBox hands the
// call to its Take instead, which records it and returns an answer with no window made. ButtonsOf
// is the one source of the button set, so the template and the fallback answer of a script agree.
// Scripts nest through the single pointer held here, which a constructor saves and its destructor
// puts back.
MessageBoxScript*& CurrentScript() {
    static MessageBoxScript* script = nullptr;
    return script;
}

constexpr int kTextId = 100;
constexpr int kIconId = 101;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 36;
constexpr int kTextWidth = 420;

struct ButtonSpec {
    int id;
    const char* text;  // UTF-8 of the Russian captions a shop's Windows shows
};

// The order counts: the first entry becomes the default button and the answer of a script that has
// run out.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "ОК"}, {IDCANCEL, "Отмена"}};
        case MB_YESNO: return {{IDYES, "Да"}, {IDNO, "Нет"}};
        default: return {{IDOK, "ОК"}};
    }
}

int FirstButton(UINT type) { return ButtonsOf(type).front().id; }

QStyle::StandardPixmap IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return QStyle::SP_MessageBoxCritical;
        case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
        case MB_ICONWARNING: return QStyle::SP_MessageBoxWarning;
        default: return QStyle::SP_MessageBoxInformation;
    }
}

// The style's pixmap goes through an in-memory PNG because the picture is loaded from encoded
// bytes. If encoding fails the picture stays as constructed.
CPicture IconPicture(UINT type) {
    CPicture picture;
    QPixmap pixmap = QApplication::style()->standardIcon(IconOf(type)).pixmap(kIconSize, kIconSize);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (pixmap.save(&buffer, "PNG")) picture.LoadFromMemory(png.constData(), static_cast<std::size_t>(png.size()));
    return picture;
}

DialogTemplate BoxTemplate(std::string_view text, std::string_view caption, UINT type) {
    const bool icon = (type & MB_ICONMASK) != 0;
    const QFontMetrics metrics(QApplication::font());
    // The height of 10000 is only a ceiling for the wrapping; the rectangle that comes back has
    // the size the text really takes.
    const QRect textRect = metrics.boundingRect(QRect(0, 0, kTextWidth, 10000), Qt::TextWordWrap,
                                                detail::QStringFromCp1251(text));
    const std::vector<ButtonSpec> buttons = ButtonsOf(type);
    // With an icon the text starts at 16 + 32 + 16 = 64, without one at 16.
    const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    const int textHeight = std::max(textRect.height() + 4, icon ? kIconSize : 0);
    // n buttons have n - 1 gaps, hence the margin taken off: two buttons need 2 * 126 - 16 = 236.
    const int buttonsWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kMargin) - kMargin;
    // The wider of text and button row wins. With an icon, text 100 wide and two buttons: 64 + 100
    // + 8 + 16 = 188 against 236 + 32 = 268, so 268.
    const int width = std::max(textLeft + textRect.width() + 8 + kMargin, buttonsWidth + 2 * kMargin);
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

    DialogTemplate t;
    t.id = 0;
    t.width = width;
    t.height = height;
    t.x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    t.y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    t.caption = std::string(caption);
    // Yes-No has no way out but its two buttons.
    if ((type & MB_TYPEMASK) == MB_YESNO) t.flags |= RS_NOESCAPE;
    if (icon) {
        ControlTemplate c;
        c.kind = ControlKind::Picture;
        c.id = kIconId;
        c.x = kMargin;
        c.y = kMargin;
        c.width = c.height = kIconSize;
        t.controls.push_back(c);
    }
    ControlTemplate label;
    label.kind = ControlKind::Static;
    label.id = kTextId;
    label.text = std::string(text);
    label.x = textLeft;
    label.y = kMargin;
    label.width = width - textLeft - kMargin;
    label.height = textHeight;
    t.controls.push_back(label);
    // The row is centred as one block: in a box 268 wide it starts at 16, and the second button at
    // 142.
    int x = (width - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ControlTemplate b;
        b.kind = ControlKind::PushButton;
        b.id = buttons[i].id;
        b.text = Utf8ToCp1251(buttons[i].text);
        b.flags = i == 0 ? DWORD{RS_DEFAULT} : DWORD{0};
        b.x = x;
        b.y = height - kMargin - kButtonHeight;
        b.width = kButtonWidth;
        b.height = kButtonHeight;
        t.controls.push_back(b);
        x += kButtonWidth + kMargin;
    }
    return t;
}

}  // namespace

// Answers are used up from the front, one for each box.
MessageBoxScript::MessageBoxScript(std::initializer_list<int> answers)
    : answers_(answers), previous_(CurrentScript()) {
    CurrentScript() = this;
}

MessageBoxScript::~MessageBoxScript() {
    // Expects scripts to end in the reverse order of their start, as nested scopes give; the outer
    // script then becomes current again.
    if (CurrentScript() == this) CurrentScript() = previous_;
}

int MessageBoxScript::Take(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    MessageBoxRecord r;
    r.owner = owner;
    r.text = std::string(text);
    r.caption = std::string(caption);
    r.type = type;
    // An exhausted script still answers, with the first button, and marks the record as not
    // scripted so that a test can tell an unexpected box.
    if (answers_.empty()) {
        r.answer = FirstButton(type);
        r.scripted = false;
    } else {
        r.answer = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back(r);
    return r.answer;
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    // Asked before the initialisation check, so scripted boxes work without a running application.
    if (MessageBoxScript* script = CurrentScript()) return script->Take(owner, text, caption, type);
    if (!IsApplicationInitialised()) return -1;
    Dialog box(BoxTemplate(text, caption, type));
    const bool okOnly = (type & MB_TYPEMASK) == MB_OK;
    const CPicture icon = (type & MB_ICONMASK) ? IconPicture(type) : CPicture();
    // The lambda holds its own copies of okOnly and icon and refers to no local of this function.
    box.SetProc([okOnly, icon](Dialog& d, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
        if (msg == WM_INITDIALOG) {
            if (!icon.IsNull()) d.SetItemPicture(kIconId, icon);
            return FALSE;  // default handling: the first button gets the focus
        }
        if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
        const int id = LOWORD(wParam);
        // Such a box has no control with IDCANCEL, so the test on GetDlgItem below would ignore
        // the key; it is answered as OK here.
        if (id == IDCANCEL && okOnly) {
            d.EndDialog(IDOK);  // Esc on a box with only OK
            return TRUE;
        }
        if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) {
            // On a Yes-No box IDCANCEL finds no control: the command is swallowed and the box
            // stays open.
            if (d.GetDlgItem(id)) d.EndDialog(id);  // only the box's own buttons
            return TRUE;
        }
        return FALSE;
    });
    return box.DoModal(owner);
}

}  // namespace platform
