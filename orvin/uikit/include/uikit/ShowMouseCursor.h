// Shows or hides the mouse cursor by driving the display counter to >= 0 or < 0.
#pragma once

#include <platform/types.h>

void ShowMouseCursor(platform::BOOL show);
