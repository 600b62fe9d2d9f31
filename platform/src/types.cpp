// Compile-time checks of the basic types: packed mouse coordinates and colours keep
// the bit layout the deliverables read them with.
#include "platform/types.h"

namespace platform {
static_assert(GET_X_LPARAM(MAKELPARAM(-5, 7)) == -5);
static_assert(GET_Y_LPARAM(MAKELPARAM(-5, 7)) == 7);
static_assert(RGB(1, 2, 3) == 0x00030201);
}  // namespace platform
