// Input: toolkit mouse and key events become queued messages. Mouse messages go to the
// window under the point (no capture) and are dropped for disabled windows; keys become
// WM_KEYDOWN / WM_SYSKEYDOWN with Windows virtual-key codes and WM_CHAR with the
// code-page-1251 byte for space, digits and letters.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "window_internal.h"

namespace platform {
namespace detail {
namespace {

// A window takes mouse input only when it and all its parents are enabled.
bool AcceptsInput(HWND h) {
    for (WindowData* w = Find(h); w; w = Find(w->parent)) {
        if (!w->enabled) return false;
        if (!w->parent) return true;
    }
    return false;
}

void RouteFromWidget(HWND hwnd, const QMouseEvent* e, UINT msg) {
    POINT p{static_cast<LONG>(e->position().x()), static_cast<LONG>(e->position().y())};
    if (!ClientToScreen(hwnd, &p)) return;
    RouteMouse(p, msg, (e->buttons() & Qt::LeftButton) != 0);
}

struct KeyPair {
    int qt;
    UINT vk;
};

const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},         {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Clear, 0x0C},          {Qt::Key_NumLock, 0x90},       {Qt::Key_Minus, 0xBD},
    {Qt::Key_Plus, 0xBB},           {Qt::Key_Asterisk, 0x6A},      {Qt::Key_Slash, 0xBF},
};

// Cyrillic letters (upper case, as the toolkit reports their keys) and the key of the
// Russian layout they sit on.
struct CyrKey {
    char16_t upper;
    UINT vk;
};
const CyrKey kCyrillicKeys[] = {
    {u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'}, {u'Н', 'Y'}, {u'Г', 'U'},
    {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'}, {u'Х', 0xDB}, {u'Ъ', 0xDD}, {u'Ф', 'A'}, {u'Ы', 'S'},
    {u'В', 'D'}, {u'А', 'F'}, {u'П', 'G'}, {u'Р', 'H'}, {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'},
    {u'Ж', 0xBA}, {u'Э', 0xDE}, {u'Я', 'Z'}, {u'Ч', 'X'}, {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'},
    {u'Т', 'N'}, {u'Ь', 'M'}, {u'Б', 0xBC}, {u'Ю', 0xBE}, {u'Ё', 0xC0},
};

// The byte WM_CHAR carries for a typed character, or -1 when none is sent.
int CharByte(const QString& text) {
    if (text.size() != 1) return -1;
    const char16_t c = text.at(0).unicode();
    if (c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return static_cast<int>(c);
    return Cp1251LetterFromUnicode(c);
}

// A press in a top-level window that does not have the keyboard gives it the keyboard, as
// a click activates a window: the press on a dialog's field makes typing go there. Seen for
// every widget, since a control takes its own presses.
// The display's answers to the activations asked are noted, so that the window asked last
// counts as active only until then.
class ActivateOnPress : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && object->isWidgetType()) {
            QWidget* top = static_cast<QWidget*>(object)->window();
            if (HWND h = HwndOf(top); h && GetActiveWindow() != h) RequestActivation(h);
        } else if (e->type() == QEvent::WindowActivate && object->isWidgetType()) {
            if (HWND h = HwndOf(static_cast<QWidget*>(object)); h && !GetParent(h)) ActivationReached(h);
        } else if (e->type() == QEvent::ApplicationDeactivate) {
            ActivationReached(nullptr);
        }
        return false;
    }
};

}  // namespace

void InstallActivateOnPress() {
    static ActivateOnPress* filter = nullptr;
    if (filter) return;
    filter = new ActivateOnPress;
    QCoreApplication::instance()->installEventFilter(filter);
}

int Cp1251LetterFromUnicode(char16_t c) {
    if (c >= 0x0410 && c <= 0x044F) return 0xC0 + (c - 0x0410);
    if (c == 0x0401) return 0xA8;
    if (c == 0x0451) return 0xB8;
    return -1;
}

UINT VirtualKeyFromQtKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<UINT>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<UINT>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey) return k.vk;
    for (const CyrKey& k : kCyrillicKeys)
        if (k.upper == qtKey) return k.vk;
    return 0;
}

int QtKeyFromVirtualKey(UINT vk) {
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.qt;
    return Qt::Key_unknown;
}

void RouteMouse(POINT screen, UINT msg, bool buttonDown) {
    HWND target = WindowFromPoint(screen);
    if (!target || !AcceptsInput(target)) return;
    POINT client = screen;
    ScreenToClient(target, &client);
    MSG m;
    m.hwnd = target;
    m.message = msg;
    m.wParam = buttonDown && msg != WM_LBUTTONUP ? 0x0001 /* MK_LBUTTON */ : 0;
    m.lParam = MAKELPARAM(client.x, client.y);
    m.pt = screen;
    EnqueueMessage(m);
}

void RouteKey(HWND hwnd, int qtKey, const QString& text, bool alt) {
    if (!IsAlive(hwnd)) return;
    UINT vk = VirtualKeyFromQtKey(qtKey);
    if (vk == 0 && text.size() == 1) vk = VirtualKeyFromQtKey(text.at(0).toUpper().unicode());
    MSG m;
    m.hwnd = hwnd;
    m.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    m.wParam = vk;
    m.lParam = 1;  // repeat count
    if (vk != 0) EnqueueMessage(m);
    const int byte = alt ? -1 : CharByte(text);
    if (byte < 0) return;
    m.message = WM_CHAR;
    m.wParam = static_cast<WPARAM>(byte);
    EnqueueMessage(m);
}

void WindowWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) RouteFromWidget(hwnd_, e, WM_LBUTTONDOWN);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // A touch screen's quick second tap is a second press.
    if (e->button() == Qt::LeftButton) RouteFromWidget(hwnd_, e, WM_LBUTTONDOWN);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) RouteFromWidget(hwnd_, e, WM_LBUTTONUP);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* e) { RouteFromWidget(hwnd_, e, WM_MOUSEMOVE); }

void WindowWidget::keyPressEvent(QKeyEvent* e) {
    RouteKey(hwnd_, e->key(), e->text(), (e->modifiers() & Qt::AltModifier) != 0);
}

}  // namespace detail
}  // namespace platform
