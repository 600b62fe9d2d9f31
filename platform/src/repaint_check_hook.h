// The repaint check that the test build answers for the end-to-end scenarios.
#pragma once

namespace platform::detail {
// Starts looking for check requests in the folder SCALE_REPAINT_CHECK names (test build only;
// elsewhere it does nothing).
void StartRepaintCheckHook();
}  // namespace platform::detail
