// Mouse-cursor visibility through the platform's display counter.
#include "uikit/ShowMouseCursor.h"

#include <platform/window.h>

void ShowMouseCursor(platform::BOOL show) {
    if (show) {
        while (platform::ShowCursor(platform::TRUE) < 0) {
        }
    } else {
        while (platform::ShowCursor(platform::FALSE) >= 0) {
        }
    }
}
