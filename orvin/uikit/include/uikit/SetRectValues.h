// Fills the four fields of a rectangle.
#pragma once

#include <platform/types.h>

// Returns rect; nothing is written when it is null.
platform::RECT* SetRectValues(platform::RECT* rect, int left, int top, int right, int bottom);
