// End of the session: SIGTERM becomes WM_QUERYENDSESSION / WM_ENDSESSION for a registered
// window (RegisterEndSessionWindow).
#include "platform/process.h"

namespace platform {

bool RegisterEndSessionWindow(HWND) { return false; }

}  // namespace platform
