// The exports of libStampry.so: the printer-manager library's ExecCommand and those through
// which tests set and read the simulated printer (StamprySim.h).
#include "SimulatedPrinter.h"

using standins::stampry::SimulatedPrinter;
using standins::stampry::StamprySent;
using standins::stampry::StampryState;

// C linkage keeps the names unmangled, which the lookup by name in StamprySim.h depends on.
// Default visibility exports them even when the library is built with hidden symbols.
#define STAMPRY_EXPORT extern "C" __attribute__((visibility("default")))

STAMPRY_EXPORT int ExecCommand(int code, void* data) { return SimulatedPrinter::Instance().Exec(code, data); }

// A null pointer makes this a no-op, as it does in the other exports that take a state or sent
// structure.
STAMPRY_EXPORT void StamprySim_GetState(StampryState* state) {
    if (state) *state = SimulatedPrinter::Instance().State();
}

STAMPRY_EXPORT void StamprySim_SetState(const StampryState* state) {
    if (state) SimulatedPrinter::Instance().SetState(*state);
}

STAMPRY_EXPORT void StamprySim_GetSent(StamprySent* sent) {
    if (sent) SimulatedPrinter::Instance().Sent(*sent);
}

// Null codes must pass through unchanged: CallLog first asks for the count that way, then sizes
// its vector and fetches.
STAMPRY_EXPORT int StamprySim_GetCalls(int* codes, int maxCodes) {
    return SimulatedPrinter::Instance().Calls(codes, maxCodes);
}

STAMPRY_EXPORT void StamprySim_ClearCalls() { SimulatedPrinter::Instance().ClearCalls(); }

STAMPRY_EXPORT void StamprySim_Reset() { SimulatedPrinter::Instance().Reset(); }
