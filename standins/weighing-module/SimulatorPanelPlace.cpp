// The simulator panel's place and fold (see SimulatorPanelPlace.h). A drag starts with a press
// on the title bar; from then on every move and the release, whichever window of the thread
// they reach (a quick pointer leaves the bar behind), move the panel, through a pre-translate
// hook that stands in front of the host's own hook only while the drag runs.
#include "SimulatorPanelPlace.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/dialog.h"
#include "platform/registry.h"

namespace standins::weighing {

using namespace platform;

namespace {

constexpr int kReachablePart = 40;
constexpr WPARAM kLeftButton = 0x0001;   // MK_LBUTTON

std::optional<LONG> Kept(const char* name) {
    const std::optional<std::uint32_t> v = RegGetDword(HKEY_CURRENT_USER, SimulatorPanelPlace::kRegistryKey, name);
    if (!v) return std::nullopt;
    return static_cast<LONG>(static_cast<std::int32_t>(*v));
}

POINT TopLeft(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.left, r.top};
}

}  // namespace

SimulatorPanelPlace::SimulatorPanelPlace(HWND panel, int titleId, int foldId, int titleHeight)
    : panel_(panel), title_(GetDlgItem(panel, titleId)), foldId_(foldId), titleHeight_(titleHeight) {
    RECT r{};
    GetWindowRect(panel_, &r);
    fullHeight_ = r.bottom - r.top;
    if (!title_) return;
    titleProc_ = SetWindowProc(title_, [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_LBUTTONDOWN) {
            POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
            ClientToScreen(h, &p);
            BeginDrag(p);
            return 0;
        }
        return titleProc_ ? titleProc_(h, msg, w, l) : DefWindowProc(h, msg, w, l);
    });
}

SimulatorPanelPlace::~SimulatorPanelPlace() {
    EndDrag();
    if (title_ && IsWindow(title_) && titleProc_) SetWindowProc(title_, titleProc_);
}

POINT SimulatorPanelPlace::Reachable(POINT kept, int width, int titleHeight, int screenWidth, int screenHeight,
                                     POINT fallback) {
    const bool across = kept.x + width >= kReachablePart && kept.x <= screenWidth - kReachablePart;
    const bool down = kept.y >= 0 && kept.y + titleHeight <= screenHeight;
    return across && down ? kept : fallback;
}

void SimulatorPanelPlace::Restore(POINT fallback) {
    const std::optional<LONG> left = Kept("Left"), top = Kept("Top"), folded = Kept("Folded");
    POINT place = fallback;
    if (left && top) {
        RECT r{};
        GetWindowRect(panel_, &r);
        place = Reachable({*left, *top}, r.right - r.left, titleHeight_, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), fallback);
    }
    SetWindowPos(panel_, place.x, place.y);
    folded_ = folded && *folded != 0;
    Resize();
}

void SimulatorPanelPlace::ToggleFold() {
    folded_ = !folded_;
    Resize();
    Keep();
}

void SimulatorPanelPlace::Resize() {
    RECT r{};
    GetWindowRect(panel_, &r);
    MoveWindow(panel_, r.left, r.top, r.right - r.left, folded_ ? titleHeight_ : fullHeight_);
    if (Dialog* d = Dialog::FromHandle(panel_)) d->SetDlgItemText(foldId_, folded_ ? "+" : "\x96");  // en dash
}

void SimulatorPanelPlace::BeginDrag(POINT screen) {
    if (dragging_) return;
    const POINT origin = TopLeft(panel_);
    grab_ = {screen.x - origin.x, screen.y - origin.y};
    dragging_ = true;
    // The hook copies itself before each call, so it may take itself away from inside.
    hostHook_ = SetPreTranslateHook([this](MSG& m) { return DragMessage(m) || (hostHook_ && hostHook_(m)); });
}

void SimulatorPanelPlace::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    SetPreTranslateHook(std::move(hostHook_));
    hostHook_ = nullptr;
    Keep();
}

bool SimulatorPanelPlace::DragMessage(MSG& m) {
    if (!dragging_) return false;
    switch (m.message) {
    case WM_MOUSEMOVE:
        // A move without the button: the release was lost outside the thread's windows.
        if (!(m.wParam & kLeftButton)) {
            EndDrag();
            return false;
        }
        MoveTo(m.pt);
        return true;
    case WM_LBUTTONUP:
        MoveTo(m.pt);
        EndDrag();
        return true;
    default:
        return false;
    }
}

void SimulatorPanelPlace::MoveTo(POINT screen) { SetWindowPos(panel_, screen.x - grab_.x, screen.y - grab_.y); }

void SimulatorPanelPlace::Keep() const {
    const POINT origin = TopLeft(panel_);
    const bool kept = RegSetDword(HKEY_CURRENT_USER, kRegistryKey, "Left", static_cast<std::uint32_t>(origin.x)) &&
                      RegSetDword(HKEY_CURRENT_USER, kRegistryKey, "Top", static_cast<std::uint32_t>(origin.y)) &&
                      RegSetDword(HKEY_CURRENT_USER, kRegistryKey, "Folded", folded_ ? 1 : 0);
    if (!kept) std::fprintf(stderr, "simulator panel: its place is not kept: %s\n", RegistryLastError().c_str());
}

}  // namespace standins::weighing
