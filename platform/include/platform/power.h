// Switching the computer off: one interface, whose real implementation acts only when the
// caller's setting enables it, and a recording fake for tests.
#pragma once

#include "platform/clock.h"  // MachineResult

namespace platform {

class IPowerSwitch {
public:
    virtual ~IPowerSwitch() = default;
    // Requests that the computer shut down. Done means the request was accepted.
    virtual MachineResult PowerOff(bool enabled) = 0;
};

// Asks the system to power off ("systemctl poweroff") when enabled.
class SystemPowerSwitch : public IPowerSwitch {
public:
    MachineResult PowerOff(bool enabled) override;
};

// Counts requests and changes nothing.
class RecordingPowerSwitch : public IPowerSwitch {
public:
    MachineResult PowerOff(bool enabled) override;
    int enabledCalls = 0;
    int disabledCalls = 0;
    MachineResult result = MachineResult::Done;  // returned for enabled calls
};

// The process's power switch (SystemPowerSwitch unless replaced; nullptr restores it).
void SetPowerSwitch(IPowerSwitch* power);
IPowerSwitch& CurrentPowerSwitch();
MachineResult PowerOffMachine(bool enabled);

}  // namespace platform
