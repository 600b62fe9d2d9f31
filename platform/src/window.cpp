// Windows: the registry of live windows, creation and destruction, geometry, visibility,
// z-order, enabling, texts and focus. Each window is a toolkit widget without a frame; the
// geometry kept here is authoritative (hit testing and coordinate mapping use it).
#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/app.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/window.h"
#include "window_internal.h"

namespace platform {
namespace detail {
namespace {

struct Registry {
    std::mutex mutex;  // guards the map for IsAlive from other threads
    std::unordered_map<HWND, std::unique_ptr<WindowData>> windows;
    std::vector<HWND> topLevels;  // back to front
    std::uintptr_t nextHandle = 0x10000;
    HWND focus = nullptr;
    HWND activating = nullptr;  // the top-level window asked to activate, until the display answers
    bool hadKeyboard = false;   // a window of the program has been activated by the display
};

Registry& R() {
    static Registry r;
    return r;
}

QString FromCp1251(const std::string& s) { return QString::fromStdU16String(Cp1251ToUtf16(s)); }

HWND NewHandle() {
    Registry& r = R();
    HWND h = reinterpret_cast<HWND>(r.nextHandle);
    r.nextHandle += 4;
    return h;
}

// Lookups while the registry lock is held.
WindowData* Locked(Registry& r, HWND h) {
    auto it = r.windows.find(h);
    return it == r.windows.end() ? nullptr : it->second.get();
}

// t is owned by owner, directly or through the windows that own it.
bool OwnedBy(Registry& r, HWND t, HWND owner) {
    // Climbs the owners: if A owns B and B owns C, then C is found to be owned by A in the second
    // step. A window does not count as its own.
    for (WindowData* w = Locked(r, t); w && w->owner; w = Locked(r, w->owner))
        if (w->owner == owner) return true;
    return false;
}

// Top-most itself or owned by a top-most window: it stays above the others.
bool StaysOnTop(Registry& r, HWND t) {
    for (WindowData* w = Locked(r, t); w; w = Locked(r, w->owner))
        if (w->topMost) return true;
    return false;
}

// A stable partition keeps the order inside both groups: with T1 and T2 top-most, [T1, a, T2, b]
// becomes [a, b, T1, T2]. The registry lock must be held.
void KeepTopMostOnTop(Registry& r) {
    std::stable_partition(r.topLevels.begin(), r.topLevels.end(),
                          [&r](HWND t) { return !StaysOnTop(r, t); });
}

// Moves h and the windows it owns to the top, in their order.
void RaiseTopLevel(Registry& r, HWND h) {
    // With A1 owned by A, raising A in [A, B, A1, C] gives [B, C, A, A1]. Top-most windows are
    // then put back above the group.
    std::vector<HWND> group, rest;
    for (HWND t : r.topLevels) (t == h || OwnedBy(r, t, h) ? group : rest).push_back(t);
    rest.insert(rest.end(), group.begin(), group.end());
    r.topLevels = std::move(rest);
    KeepTopMostOnTop(r);
}

// The display stacks the shown top-level windows in the registry's order. The offscreen
// display has no stacking of its own: the registry's order is all there is.
void StackDisplay() {
    static const bool stacks = QGuiApplication::platformName() != "offscreen" &&
                               QGuiApplication::platformName() != "minimal";
    if (!stacks) return;
    // Raising each window from back to front leaves the last one on top. The list is fetched under
    // the lock, so the caller must have released it.
    for (HWND t : TopLevelsBackToFront())
        if (WindowData* w = Find(t); w && w->shown) w->widget->raise();
}

// Climbs from a child to the window without a parent. Create uses it so that ownership is recorded
// between top-level windows even if a child was named as owner.
HWND TopLevelOf(HWND h) {
    for (WindowData* w = Find(h); w; w = Find(w->parent))
        if (!w->parent) return w->hwnd;
    return nullptr;
}

HWND RootOwner(HWND t) {
    HWND root = t;
    for (WindowData* w = Find(t); w && IsAlive(w->owner); w = Find(w->owner)) root = w->owner;
    return root;
}

bool IsTextEntry(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The top-level window t would take the keyboard from a person typing in a tool window: the
// window that has it stays on top of the others (as a simulator or tool panel does), belongs
// to another owner, and its focus is in a text field. The program's own windows pass the
// keyboard between them as they are shown. Nor is it taken from another program's window
// that the person gave the keyboard after the program had it (a program just started takes
// it, as a started program's first window does); a touch or click gives it back.
bool TakesTypingAway(HWND t) {
    HWND keyboard = GetActiveWindow();
    if (!keyboard) return R().hadKeyboard && KeyboardWithAnotherProgram();
    if (keyboard == t || RootOwner(keyboard) == RootOwner(t) || !StaysOnTop(R(), keyboard)) return false;
    QWidget* widget = WidgetOf(keyboard);
    return widget && IsTextEntry(widget->focusWidget());
}

// t takes the keyboard unless that would take it from a person typing elsewhere; true when
// t has it or is to have it.
bool Activate(HWND t) {
    WindowData* w = Find(t);
    if (!w || w->parent || !w->shown) return false;
    if (GetActiveWindow() == t) return true;
    if (TakesTypingAway(t)) return false;
    RequestActivation(t);
    return true;
}

// The offscreen display activates every window it shows: where the program keeps the
// keyboard elsewhere, it is given back.
void KeepKeyboardAfterShow(HWND keyboard) {
    static const bool activatesOnShow = QGuiApplication::platformName() == "offscreen";
    if (activatesOnShow && keyboard) RequestActivation(keyboard);
}

// Showing a widget posts it a deferred update of its whole area. A window shown while the
// toolkit delivers events gets those updates only on the next pass, after the display has
// exposed the window and it was painted whole: they would paint it all once more. Handed
// over now, they mark what the exposure paints anyway.
void DeliverShowUpdates(QWidget* topLevel) {
    QCoreApplication::sendPostedEvents(topLevel, QEvent::UpdateLater);
    for (QWidget* child : topLevel->findChildren<QWidget*>())
        QCoreApplication::sendPostedEvents(child, QEvent::UpdateLater);
}

// The rectangle is relative to the parent's client area, or to the screen for a top-level window,
// which is how the toolkit places widgets too.
void PlaceWidget(WindowData& w) {
    w.widget->setGeometry(w.rect.left, w.rect.top, w.rect.Width(), w.rect.Height());
}

HWND Create(HWND parent, const RECT& rect, WNDPROC proc, DWORD style, UINT id,
            const std::string& title, HWND owner) {
    if (!IsApplicationInitialised() || !IsGuiThread()) return nullptr;
    InstallActivateOnPress();
    WindowData* p = parent ? Find(parent) : nullptr;
    if (parent && !p) return nullptr;
    auto data = std::make_unique<WindowData>();
    WindowData& w = *data;
    w.hwnd = NewHandle();
    w.parent = parent;
    w.owner = p ? nullptr : TopLevelOf(owner);
    w.proc = std::move(proc);
    w.id = id;
    w.rect = rect;
    if (w.rect.right < w.rect.left) w.rect.right = w.rect.left;
    if (w.rect.bottom < w.rect.top) w.rect.bottom = w.rect.top;
    w.title = title;
    w.enabled = (style & WS_DISABLED) == 0;
    w.framed = (style & WS_BORDER) != 0;
    w.widget = new WindowWidget(w.hwnd, p ? p->widget : nullptr);
    if (!p) {
        // The program stacks its windows itself, exactly as the registry orders them: a
        // window manager would raise a touched screen over the ones above it, or place
        // windows elsewhere than their screen coordinates.
        w.widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        // Showing does not activate: ShowWindow decides whether the window takes the keyboard.
        w.widget->setAttribute(Qt::WA_ShowWithoutActivating);
        w.widget->setWindowTitle(FromCp1251(title));
    }
    w.widget->setEnabled(w.enabled);
    // Hidden until ShowWindow shows it: a child widget never hidden explicitly would appear
    // with its parent, whatever the window's own flag says.
    w.widget->hide();
    PlaceWidget(w);
    ResizeBuffer(w, w.rect.Width(), w.rect.Height());
    HWND h = w.hwnd;
    {
        Registry& r = R();
        std::lock_guard lock(r.mutex);
        r.windows.emplace(h, std::move(data));
        if (p) {
            p->children.push_back(h);
        } else {
            r.topLevels.push_back(h);
            KeepTopMostOnTop(r);
        }
    }
    CallWindowProc(h, WM_CREATE, 0, 0);
    if (IsAlive(h) && (style & WS_VISIBLE)) ShowWindow(h, SW_SHOW);
    return IsAlive(h) ? h : nullptr;
}

// The window gets WM_DESTROY first, then its children are destroyed completely, then it gets
// WM_NCDESTROY. Its entry stays in the registry until both messages are handled, so the handle
// works inside them.
void DestroyTree(HWND h) {
    WindowData* w = Find(h);
    if (!w || w->destroying) return;
    // Ends the recursion when a procedure calls DestroyWindow again while handling one of these
    // messages.
    w->destroying = true;
    CallWindowProc(h, WM_DESTROY, 0, 0);
    // Window code has run, so the pointer is looked up afresh; the same holds after the children
    // and after WM_NCDESTROY.
    w = Find(h);
    if (!w) return;
    // A copy, because each destroyed child removes itself from its parent's list.
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyTree(c);
    w = Find(h);
    if (!w) return;
    CallWindowProc(h, WM_NCDESTROY, 0, 0);
    w = Find(h);
    if (!w) return;
    KillAllTimers(*w);
    EndModalLoopsOf(h);
    DropMessagesFor(h);
    Registry& r = R();
    if (r.focus == h) r.focus = nullptr;
    // Declared outside the locked block so that the data and widget are deleted after the lock is
    // released. Hiding or deleting a widget can run event code that calls Find, which would
    // deadlock.
    std::unique_ptr<WindowData> owned;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.windows.find(h);
        owned = std::move(it->second);
        r.windows.erase(it);
        if (owned->parent) {
            auto pit = r.windows.find(owned->parent);
            if (pit != r.windows.end()) std::erase(pit->second->children, h);
        } else {
            std::erase(r.topLevels, h);
            // Windows owned by this one are not destroyed with it; they live on without an owner.
            for (HWND t : r.topLevels)
                if (WindowData* o = Locked(r, t); o->owner == h) o->owner = nullptr;
        }
    }
    owned->paintDc.reset();
    QWidget* widget = owned->widget;
    owned->widget = nullptr;
    widget->hide();
    delete widget;  // child widgets of our children are gone already
}

void RaiseInList(std::vector<HWND>& list, HWND h) {
    std::erase(list, h);
    list.push_back(h);
}

}  // namespace

void RequestActivation(HWND topLevel) {
    WindowData* w = Find(topLevel);
    if (!w || w->parent) return;
    R().activating = topLevel;
    w->widget->activateWindow();
}

void ActivationReached(HWND topLevel) {
    Registry& r = R();
    if (topLevel) r.hadKeyboard = true;
    if (!topLevel || r.activating == topLevel) r.activating = nullptr;
}

// The pointer is returned after the lock is released and stays good only while the window lives.
// Code that runs a window procedure must look it up again afterwards.
WindowData* Find(HWND hwnd) {
    if (!hwnd) return nullptr;
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(hwnd);
    return it == r.windows.end() || !it->second->widget ? nullptr : it->second.get();
}

bool IsAlive(HWND hwnd) { return Find(hwnd) != nullptr; }

// Returns a copy, so callers can walk it without the lock while windows are raised or destroyed.
std::vector<HWND> TopLevelsBackToFront() {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    return r.topLevels;
}

// The order is that of the hash map and says nothing about stacking.
std::vector<HWND> AllWindows() {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    std::vector<HWND> all;
    for (auto& [h, w] : r.windows) all.push_back(h);
    return all;
}

QWidget* WidgetOf(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w ? w->widget : nullptr;
}

// Widgets that are not ours fail the cast and give null, as does one whose window is already gone
// from the registry.
HWND HwndOf(const QWidget* widget) {
    auto* ww = dynamic_cast<const WindowWidget*>(widget);
    return ww && IsAlive(ww->hwnd()) ? ww->hwnd() : nullptr;
}

WindowWidget::WindowWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    // paintEvent draws the window's own buffer, so the toolkit need not fill a background first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking the toolkit reports mouse moves only while a button is down.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

// The buffer is copied rectangle by rectangle of the region due: under a clip of several
// rectangles the toolkit copies the lines on its worker threads and waits for them.
void WindowWidget::paintEvent(QPaintEvent* event) {
    WindowData* w = Find(hwnd_);
    if (!w) return;
    QPainter p(this);
    for (const QRect& r : event->region()) {
        p.setClipRect(r);
        p.drawImage(r.topLeft(), w->buffer, r);
    }
}

void WindowWidget::closeEvent(QCloseEvent* e) {
    // The window manager asks to close: the procedure decides, as with WM_CLOSE.
    e->ignore();
    PostMessage(hwnd_, WM_CLOSE, 0, 0);
}

}  // namespace detail

using namespace detail;

HWND CreatePopupWindow(const RECT& rect, WNDPROC proc, DWORD style, const std::string& title,
                       HWND owner) {
    return Create(nullptr, rect, std::move(proc), style | WS_POPUP, 0, title, owner);
}

HWND CreateChildWindow(HWND parent, const RECT& rect, WNDPROC proc, DWORD style, UINT id) {
    // A null parent would make Create build a top-level window instead.
    if (!parent) return nullptr;
    return Create(parent, rect, std::move(proc), style | WS_CHILD, id, std::string(), nullptr);
}

BOOL DestroyWindow(HWND hwnd) {
    if (!Find(hwnd)) return FALSE;
    DestroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return IsAlive(hwnd) ? TRUE : FALSE; }

// What happens to messages a procedure passes on: the background is filled with the window's
// colour, WM_CLOSE destroys the window, and the rest gets 0. A procedure that wants to stay open
// must handle WM_CLOSE itself.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    WindowData* w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_ERASEBKGND: {
        // WM_ERASEBKGND carries the device context in wParam; the answer 1 reports that the
        // background was filled.
        auto* dc = reinterpret_cast<CDC*>(wParam);
        if (!dc) return 0;
        dc->FillSolidRect(RECT{0, 0, w->rect.Width(), w->rect.Height()}, w->background);
        return 1;
    }
    case WM_PAINT: {
        CPaintDC dc(hwnd);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    default:
        return 0;
    }
}

// Hands back the previous procedure, so the caller can pass messages on to it or restore it later.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    WindowData* w = Find(hwnd);
    if (!w) return WNDPROC();
    WNDPROC old = std::move(w->proc);
    w->proc = std::move(proc);
    return old;
}

void SetWindowUserData(HWND hwnd, std::uintptr_t data) {
    if (WindowData* w = Find(hwnd)) w->userData = data;
}

std::uintptr_t GetWindowUserData(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w ? w->userData : 0;
}

// Puts the window on top of its siblings (or of the top-level windows, with those it owns).
static void RaiseAmongSiblings(HWND hwnd, WindowData& w) {
    // The order is changed under the lock, but the widgets are raised after it is released,
    // because StackDisplay takes the same lock.
    Registry& r = R();
    {
        std::lock_guard lock(r.mutex);
        if (w.parent) {
            if (WindowData* p = Locked(r, w.parent)) RaiseInList(p->children, hwnd);
        } else {
            RaiseTopLevel(r, hwnd);
        }
    }
    if (w.parent)
        w.widget->raise();
    else
        StackDisplay();
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    const bool wasShown = w->shown;
    if (cmd == SW_HIDE) {
        if (!wasShown) return FALSE;
        w->shown = false;
        w->widget->hide();
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        return TRUE;
    }
    const HWND keyboard = GetActiveWindow();
    if (!wasShown) {
        w->shown = true;
        w->widget->show();
        if (!w->parent) DeliverShowUpdates(w->widget);
    }
    RaiseAmongSiblings(hwnd, *w);
    if (wasShown) return TRUE;
    // A shown top-level window takes the keyboard, as an activated window does.
    if (!w->parent && !(cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && Activate(hwnd))) KeepKeyboardAfterShow(keyboard);
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    RedrawWindow(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return FALSE;
}

// A window is visible when it and its ancestors up to the top-level one are shown. The last return
// is reached for a dead handle.
BOOL IsWindowVisible(HWND hwnd) {
    for (WindowData* w = Find(hwnd); w; w = Find(w->parent)) {
        if (!w->shown) return FALSE;
        if (!w->parent) return TRUE;
    }
    return FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // Both comparisons need the old rectangle, so they come before it is overwritten.
    const bool moved = x != w->rect.left || y != w->rect.top;
    const bool sized = width != w->rect.Width() || height != w->rect.Height();
    w->rect = RECT{x, y, x + width, y + height};
    PlaceWidget(*w);
    if (sized) ResizeBuffer(*w, width, height);
    // The new geometry is in place before the messages go out. From here on only the handle and
    // local values are used, because the procedure may destroy the window.
    if (moved) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (sized) SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(width, height));
    if (repaint && IsAlive(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, int x, int y) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    return MoveWindow(hwnd, x, y, w->rect.Width(), w->rect.Height(), FALSE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    // Taken before the change, since the result tells the former state. WM_ENABLE is sent only
    // when the state really changes.
    const bool wasDisabled = !w->enabled;
    if (w->enabled != (enable != FALSE)) {
        w->enabled = enable != FALSE;
        w->widget->setEnabled(w->enabled);
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own flag; a disabled parent does not show here.
BOOL IsWindowEnabled(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    RaiseAmongSiblings(hwnd, *w);
    return TRUE;
}

BOOL SetWindowTopMost(HWND hwnd, BOOL topMost) {
    WindowData* w = Find(hwnd);
    if (!w || w->parent) return FALSE;
    Registry& r = R();
    {
        std::lock_guard lock(r.mutex);
        // After the flag is cleared, the partition puts the window behind the remaining top-most
        // ones but still above the ordinary ones that were below it.
        w->topMost = topMost != FALSE;
        KeepTopMostOnTop(r);
    }
    StackDisplay();
    return TRUE;
}

HWND GetWindowOwner(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w && IsAlive(w->owner) ? w->owner : nullptr;
}

// Windows have no frame, so the client area is the whole window, moved to the origin.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowData* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->rect.Width(), w->rect.Height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowData* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    *rect = RECT{origin.x, origin.y, origin.x + w->rect.Width(), origin.y + w->rect.Height()};
    return TRUE;
}

// Adds up the offsets to the top-level window, whose rectangle is in screen coordinates. In a
// child at (10, 20) of a window at (100, 50), the point (5, 5) becomes (115, 75).
BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    if (!pt || !Find(hwnd)) return FALSE;
    for (WindowData* w = Find(hwnd); w; w = Find(w->parent)) {
        pt->x += w->rect.left;
        pt->y += w->rect.top;
        if (!w->parent) break;
    }
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    if (!pt) return FALSE;
    // Maps the window's own origin to the screen and subtracts it: with the origin at (110, 70),
    // (115, 75) goes back to (5, 5).
    POINT origin{0, 0};
    if (!ClientToScreen(hwnd, &origin)) return FALSE;
    pt->x -= origin.x;
    pt->y -= origin.y;
    return TRUE;
}

namespace {

// Right and bottom edges are outside, so touching neighbours do not both claim a point and an
// empty rectangle contains none.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// p in the parent's client coordinates (screen for top-levels).
HWND ChildAt(HWND h, POINT p) {
    WindowData* w = Find(h);
    // The window itself is tested first, so a hidden window also hides its children, and parts of
    // a child beyond its parent's edge cannot be hit.
    if (!w || !w->shown || !Contains(w->rect, p)) return nullptr;
    POINT local{p.x - w->rect.left, p.y - w->rect.top};
    std::vector<HWND> children = w->children;
    // Children are stored back to front, so walking backwards finds the one on top first. If none
    // is hit, the point belongs to h.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (HWND found = ChildAt(*it, local)) return found;
    return h;
}

}  // namespace

HWND WindowFromPoint(POINT screenPt) {
    std::vector<HWND> tops = TopLevelsBackToFront();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (HWND found = ChildAt(*it, screenPt)) return found;
    return nullptr;
}

HWND GetParent(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w ? w->parent : nullptr;
}

UINT GetDlgCtrlID(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w ? w->id : 0;
}

// Searches direct children only, from the back. If several share an id the rearmost is found, and
// raising one of them can change the answer.
HWND GetDlgItem(HWND parent, UINT id) {
    WindowData* w = Find(parent);
    if (!w) return nullptr;
    for (HWND c : w->children)
        if (GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

BOOL SetWindowText(HWND hwnd, const std::string& text) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    w->title = text;
    // A child's text is just stored; a top-level window also passes it to the toolkit as its
    // title.
    if (!w->parent) w->widget->setWindowTitle(FromCp1251(text));
    return TRUE;
}

std::string GetWindowText(HWND hwnd) {
    WindowData* w = Find(hwnd);
    return w ? w->title : std::string();
}

// Stores the colour for the next WM_ERASEBKGND; nothing is repainted here.
void SetWindowBackground(HWND hwnd, COLORREF colour) {
    if (WindowData* w = Find(hwnd)) w->background = colour;
}

namespace detail {

HWND MoveFocus(HWND hwnd, bool activate) {
    Registry& r = R();
    HWND previous = IsAlive(r.focus) ? r.focus : nullptr;
    if (hwnd && !IsAlive(hwnd)) return previous;
    if (previous == hwnd) {
        if (hwnd && activate) Activate(TopLevelOf(hwnd));
        return previous;
    }
    r.focus = hwnd;
    if (previous) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && IsAlive(hwnd)) {
        WidgetOf(hwnd)->setFocus(Qt::OtherFocusReason);
        if (activate) Activate(TopLevelOf(hwnd));
        if (IsAlive(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

}  // namespace detail

HWND SetFocus(HWND hwnd) { return MoveFocus(hwnd, true); }

HWND GetFocus() {
    Registry& r = R();
    return IsAlive(r.focus) ? r.focus : nullptr;
}

HWND GetActiveWindow() {
    Registry& r = R();
    if (WindowData* w = Find(r.activating); w && w->shown) return r.activating;
    QWidget* active = QApplication::activeWindow();
    return active ? HwndOf(active) : nullptr;
}

}  // namespace platform
