// SetRectValues: the four fields of a rectangle in one call.
#include "uikit/SetRectValues.h"

platform::RECT* SetRectValues(platform::RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return nullptr;
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return rect;
}
