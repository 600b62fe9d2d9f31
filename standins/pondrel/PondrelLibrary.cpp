// The exports of libPondrel.so: the weight-module library's ExecCommand and those through
// which tests set and read the simulated module (PondrelSim.h).
#include "SimulatedWeightModule.h"

using standins::pondrel::PondrelState;
using standins::pondrel::SimulatedWeightModule;

#define PONDREL_EXPORT extern "C" __attribute__((visibility("default")))

PONDREL_EXPORT int ExecCommand(int code, void* data) { return SimulatedWeightModule::Instance().Exec(code, data); }

PONDREL_EXPORT void PondrelSim_GetState(PondrelState* state) {
    if (state) *state = SimulatedWeightModule::Instance().State();
}

PONDREL_EXPORT void PondrelSim_SetState(const PondrelState* state) {
    if (state) SimulatedWeightModule::Instance().SetState(*state);
}

PONDREL_EXPORT int PondrelSim_GetCalls(int* codes, int maxCodes) {
    return SimulatedWeightModule::Instance().Calls(codes, maxCodes);
}

PONDREL_EXPORT void PondrelSim_ClearCalls() { SimulatedWeightModule::Instance().ClearCalls(); }

PONDREL_EXPORT void PondrelSim_Reset() { SimulatedWeightModule::Instance().Reset(); }

// The module exists from the moment the library is loaded, so its file version is known
// before the first command.
static const bool kModuleCreated = (SimulatedWeightModule::Instance(), true);
