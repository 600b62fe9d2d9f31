// The exports of libDrvKV.so: the four of an in-process server (class factory, unload check,
// registration of the control's class id) and those through which tests and the panel reach
// the simulated module (WeighingModuleSim.h).
#include <algorithm>

#include "SimulatedScale.h"
#include "SimulatorPanel.h"
#include "WeighingModuleControl.h"

#include "platform/comserver.h"

using namespace platform;
using namespace standins::weighing;

namespace {

// One object for the whole library: the class factory and DllCanUnloadNow must use the same one,
// or the unload answer would not reflect the controls created.
ServerModule& Module() {
    static ServerModule module;
    return module;
}

// Registering and unregistering both take their description from here, so they name the same class
// id.
ServerClassRegistration Registration() {
    ServerClassRegistration reg;
    reg.clsid = CLSID_WeighingModule;
    reg.description = "Weighing-module driver control (simulated module)";
    reg.threadingModel = "Apartment";
    reg.control = true;
    return reg;
}

}  // namespace

// extern "C" keeps the names unmangled, so callers can look them up by plain text; default
// visibility exports them even in a build that hides symbols.
#define DRVKV_EXPORT extern "C" __attribute__((visibility("default")))

DRVKV_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_WeighingModule) return CLASS_E_CLASSNOTAVAILABLE;
    return ClassFactory<WeighingModuleControl>::Serve(&Module(), iid, object);
}

DRVKV_EXPORT HRESULT DllCanUnloadNow() { return Module().CanUnloadNow(); }

DRVKV_EXPORT HRESULT DllRegisterServer() {
    return RegisterServerClass(Registration(), reinterpret_cast<const void*>(&DllRegisterServer));
}

DRVKV_EXPORT HRESULT DllUnregisterServer() { return UnregisterServerClass(Registration()); }

// Copies the state out; a null pointer is ignored, as in DrvKVSim_SetState.
DRVKV_EXPORT void DrvKVSim_GetState(ModuleState* state) {
    if (state) *state = SimulatedScale::Instance().State();
}

DRVKV_EXPORT void DrvKVSim_SetState(const ModuleState* state) {
    if (state) SimulatedScale::Instance().SetState(*state);
}

DRVKV_EXPORT void DrvKVSim_Reset() { SimulatedScale::Instance().Reset(); }

DRVKV_EXPORT int DrvKVSim_GetCalls(CallRecord* out, int capacity) {
    // Count and records come from one copy of the list, so they agree with each other. With 5
    // calls, a capacity of 3 copies 3 from the front; a negative capacity counts as 0 and copies
    // nothing.
    const std::vector<CallRecord> calls = SimulatedScale::Instance().Calls();
    if (!out) return static_cast<int>(calls.size());
    const int copied = std::clamp(static_cast<int>(calls.size()), 0, std::max(capacity, 0));
    std::copy_n(calls.begin(), copied, out);
    return copied;
}

DRVKV_EXPORT void DrvKVSim_ClearCalls() { SimulatedScale::Instance().ClearCalls(); }

// Opens the panel whatever SCALE_SIMULATOR_PANEL says; only a control's constructor looks at the
// variable.
DRVKV_EXPORT void* DrvKVSim_OpenPanel() { return SimulatorPanel::Open(); }

DRVKV_EXPORT void DrvKVSim_ClosePanel() { SimulatorPanel::Close(); }

DRVKV_EXPORT void* DrvKVSim_PanelWindow() { return SimulatorPanel::Window(); }
