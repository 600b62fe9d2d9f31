// Placement of windows on the 1024 x 768 screen: centred, or low with the bottom edge at 760.
#include "uikit/CenterWindow.h"

#include <platform/paint.h>
#include <platform/window.h>

namespace {
// Moves the window to (x, y) keeping its size, shows it and repaints it with its background.
void MoveShowAndRedraw(platform::HWND hwnd, int x, int y) {
    platform::SetWindowPos(hwnd, x, y);
    platform::ShowWindow(hwnd, platform::SW_SHOW);
    platform::RedrawWindow(hwnd, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW |
                               platform::RDW_ALLCHILDREN);
}

int Width(const platform::RECT& r) { return r.right - r.left; }
int Height(const platform::RECT& r) { return r.bottom - r.top; }
}  // namespace

void CenterWindow(platform::HWND hwnd) {
    platform::RECT r{};
    if (!platform::GetWindowRect(hwnd, &r)) return;
    MoveShowAndRedraw(hwnd, (kScreenWidth - Width(r)) / 2, (kScreenHeight - Height(r)) / 2);
}

void CenterWindowLow(platform::HWND hwnd) {
    platform::RECT r{};
    if (!platform::GetWindowRect(hwnd, &r)) return;
    MoveShowAndRedraw(hwnd, (kScreenWidth - Width(r)) / 2, kLowBottom - Height(r));
}

void PlaceWindow(platform::HWND hwnd, int placement) {
    if (placement != 0)
        CenterWindowLow(hwnd);
    else
        CenterWindow(hwnd);
}
