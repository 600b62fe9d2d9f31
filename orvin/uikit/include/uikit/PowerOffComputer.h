// Asks the platform to switch the computer off.
#pragma once

#include <platform/types.h>

// TRUE when the shut-down was requested; FALSE when the platform refused (the real switch acts
// only when the platform allows it).
platform::BOOL PowerOffComputer();
