// The plain waits of the print tests (cooling, link recovery, pauses between labels). They
// block the GUI thread as the tests are meant to; tests replace the wait so that they run
// in no time and can change the printer between the steps.
#pragma once

#include <functional>

#include <platform/types.h>

void ServiceSleep(platform::DWORD ms);

// Replaces the wait (an empty function restores the real one); returns the previous one.
using ServiceSleepFn = std::function<void(platform::DWORD ms)>;
ServiceSleepFn SetServiceSleep(ServiceSleepFn sleep);
