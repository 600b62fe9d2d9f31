// Switching the computer off through one replaceable interface (power.h).
#include "platform/power.h"

#include <atomic>

#include "process_run.h"

namespace platform {

// Both the caller's flag and MachineActionsAllowed() must agree before a process is started.
MachineResult SystemPowerSwitch::PowerOff(bool enabled) {
    if (!enabled || !MachineActionsAllowed()) return MachineResult::Disabled;
    // A command that cannot be started and one that exits with a non-zero status both count as
    // Failed.
    return RunAndWait({"systemctl", "poweroff"}) == 0 ? MachineResult::Done : MachineResult::Failed;
}

MachineResult RecordingPowerSwitch::PowerOff(bool enabled) {
    if (!enabled) {
        ++disabledCalls;
        return MachineResult::Disabled;
    }
    ++enabledCalls;
    return result;
}

namespace {

std::atomic<IPowerSwitch*> g_power{nullptr};

}  // namespace

// The pointer is not owned, so the object must outlive its use here. Null brings back the system
// switch.
void SetPowerSwitch(IPowerSwitch* power) { g_power.store(power); }

IPowerSwitch& CurrentPowerSwitch() {
    static SystemPowerSwitch machine;
    IPowerSwitch* p = g_power.load();
    return p ? *p : machine;
}

MachineResult PowerOffMachine(bool enabled) { return CurrentPowerSwitch().PowerOff(enabled); }

}  // namespace platform
