// The exports of libEtikon.so as an in-process server: the class factory of CreateLabel
// (which makes the platform's application for a host without one), the unload check, and the
// registration of the control, its ProgID and type library.
#include "TCreateLabelControl.h"

#include "platform/app.h"
#include "platform/comserver.h"
#include "platform/process.h"

using namespace platform;

namespace {

ServerModule& Module() {
    static ServerModule module;
    return module;
}

ServerClassRegistration Registration() {
    ServerClassRegistration reg;
    reg.clsid = etikon::CLSID_CreateLabel;
    reg.description = etikon::kCreateLabelHelp;
    reg.progId = etikon::kCreateLabelProgId;
    reg.threadingModel = "Apartment";
    reg.typeLib = etikon::LIBID_Etikon;
    reg.typeLibName = "Etikon";
    reg.typeLibVersion = "1.0";
    reg.control = true;
    return reg;
}

// The library's file version, read back by the control through its registration.
const bool versionRegistered = [] {
    RegisterModuleVersion("Etikon", ProjectVersion());
    return true;
}();

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid != etikon::CLSID_CreateLabel) return CLASS_E_CLASSNOTAVAILABLE;
    // The control's fonts, images and preview need the platform's application; a host that
    // has made none gets it here, on the thread that will call the control.
    EnsureApplication();
    return ClassFactory<etikon::TCreateLabelControl>::Serve(&Module(), iid, object);
}

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return Module().CanUnloadNow(); }

__attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return RegisterServerClass(Registration(), reinterpret_cast<const void*>(&DllRegisterServer));
}

__attribute__((visibility("default"))) HRESULT DllUnregisterServer() { return UnregisterServerClass(Registration()); }

}  // extern "C"
