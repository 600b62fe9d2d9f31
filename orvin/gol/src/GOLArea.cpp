// Bounds on the areas of GOL objects (see GOLArea.h).
#include "gol/GOLArea.h"

#include <algorithm>
#include <cstdio>

#include <platform/window.h>

namespace {

// Cuts coordinates and window sizes to limits and writes a line to stderr when something was cut.
// Bounded clamps one value and raises the caller's flag without ever clearing it, so one flag
// serves four values and gives one log line. GOLWindowArea differs from the other two: it limits
// the size against the virtual screen and leaves the position alone.
LONG Bounded(long long v, bool* changed) {
    const long long b = std::clamp<long long>(v, -kGOLMaxCoordinate, kGOLMaxCoordinate);
    if (b != v) *changed = true;
    return static_cast<LONG>(b);
}

void LogBounded(const char* what, long long a, long long b, long long c, long long d) {
    std::fprintf(stderr, "GOL: %s %lld, %lld, %lld, %lld is beyond the screen; bounded\n", what, a, b, c, d);
}

}  // namespace

// Position and size are clamped separately before the sum, so right and bottom can reach twice
// kGOLMaxCoordinate.
RECT GOLArea(long long x, long long y, long long w, long long h) {
    bool changed = false;
    const LONG left = Bounded(x, &changed), top = Bounded(y, &changed);
    const LONG width = Bounded(w, &changed), height = Bounded(h, &changed);
    if (changed) LogBounded("area", x, y, w, h);
    return GOLRect(left, top, left + width, top + height);
}

// Clamps the four edges independently; a rectangle wholly beyond one limit collapses to zero width
// or height.
RECT GOLBoundedRect(const RECT& r) {
    bool changed = false;
    RECT b = GOLRect(Bounded(r.left, &changed), Bounded(r.top, &changed), Bounded(r.right, &changed),
                     Bounded(r.bottom, &changed));
    if (changed) LogBounded("rectangle", r.left, r.top, r.right, r.bottom);
    return b;
}

RECT GOLWindowArea(const RECT& r) {
    const long long maxWidth = std::max(1, platform::GetSystemMetrics(platform::SM_CXVIRTUALSCREEN));
    const long long maxHeight = std::max(1, platform::GetSystemMetrics(platform::SM_CYVIRTUALSCREEN));
    // The subtraction is done in long long, since the difference of two extreme LONG values would
    // overflow.
    const long long width = r.right - static_cast<long long>(r.left);
    const long long height = r.bottom - static_cast<long long>(r.top);
    if (width <= maxWidth && height <= maxHeight) return r;
    std::fprintf(stderr, "GOL: a window of %lld x %lld is larger than the screens (%lld x %lld); bounded\n", width,
                 height, maxWidth, maxHeight);
    // On a 1920 x 1080 screen, 5000 x 300 becomes 1920 x 300.
    return GOLRect(r.left, r.top, r.left + static_cast<LONG>(std::min(width, maxWidth)),
                   r.top + static_cast<LONG>(std::min(height, maxHeight)));
}
