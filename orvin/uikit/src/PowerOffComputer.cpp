// PowerOffComputer: the request to switch the computer off, through the platform's power switch
// (the program itself gains no privileges; the switch decides whether it may act).
#include "uikit/PowerOffComputer.h"

#include <platform/power.h>

platform::BOOL PowerOffComputer() {
    // The caller has checked the setting that allows switching off (settings key 17).
    return platform::PowerOffMachine(true) == platform::MachineResult::Done ? platform::TRUE : platform::FALSE;
}
