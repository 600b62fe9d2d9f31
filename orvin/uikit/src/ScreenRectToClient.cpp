// ScreenRectToClient: both corners of a screen rectangle in a window's client coordinates.
#include "uikit/ScreenRectToClient.h"

#include <platform/window.h>

void ScreenRectToClient(platform::HWND hwnd, platform::RECT* rect) {
    if (hwnd == nullptr || rect == nullptr) return;
    platform::POINT topLeft{rect->left, rect->top};
    platform::POINT bottomRight{rect->right, rect->bottom};
    platform::ScreenToClient(hwnd, &topLeft);
    platform::ScreenToClient(hwnd, &bottomRight);
    *rect = platform::RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
