// The print tests' waits.
#include "ServiceSleep.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// Holds one replacement wait for the whole process, empty at first. ServiceSleep calls it when set
// and otherwise blocks the calling thread.
ServiceSleepFn& Replacement() {
    static ServiceSleepFn sleep;
    return sleep;
}

}  // namespace

void ServiceSleep(platform::DWORD ms) {
    if (Replacement()) {
        Replacement()(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

ServiceSleepFn SetServiceSleep(ServiceSleepFn sleep) { return std::exchange(Replacement(), std::move(sleep)); }
