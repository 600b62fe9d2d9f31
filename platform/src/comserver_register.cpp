// What a server library's DllRegisterServer and DllUnregisterServer write into and remove
// from the classes root of the registry.
#include "platform/comserver.h"
#include "platform/library.h"
#include "platform/registry.h"

namespace platform {
namespace {

// Writes and removes the registry keys through which COM finds a server class: the CLSID key, the
// optional ProgID and the optional type library. RegisterServerClass finds the library's path from
// an address inside it and passes it to WriteClass; UnregisterServerClass deletes the same trees.
// Both leave the reason for a failure in the thread's error text and return SELFREG_E_CLASS.
std::string ClassKey(const ServerClassRegistration& reg) { return "CLSID\\" + GuidToString(reg.clsid); }

std::string TypeLibKey(const ServerClassRegistration& reg) { return "TypeLib\\" + GuidToString(reg.typeLib); }

bool WriteClass(const ServerClassRegistration& reg, const std::string& path) {
    const std::string cls = ClassKey(reg);
    const RegistryRoot cr = HKEY_CLASSES_ROOT;
    // Each chain of && stops at the first write that fails, so no later write comes between it and
    // the caller's RegistryLastError.
    bool ok = RegSetString(cr, cls, "", reg.description) && RegSetString(cr, cls + "\\InprocServer32", "", path) &&
              RegSetString(cr, cls + "\\InprocServer32", "ThreadingModel", reg.threadingModel);
    if (ok && !reg.progId.empty())
        ok = RegSetString(cr, cls + "\\ProgID", "", reg.progId) && RegSetString(cr, reg.progId, "", reg.description) &&
             RegSetString(cr, reg.progId + "\\CLSID", "", GuidToString(reg.clsid));
    // GUID_NULL means the class has no type library, and an empty progId above likewise skips the
    // ProgID keys.
    if (ok && reg.typeLib != GUID_NULL) {
        const std::string lib = TypeLibKey(reg) + "\\" + reg.typeLibVersion;
        ok = RegSetString(cr, cls + "\\TypeLib", "", GuidToString(reg.typeLib)) &&
             RegSetString(cr, cls + "\\Version", "", reg.typeLibVersion) &&
             RegSetString(cr, lib, "", reg.typeLibName) && RegSetString(cr, lib + "\\0\\linux64", "", path);
    }
    if (ok && reg.control) ok = RegCreateKey(cr, cls + "\\Control");
    return ok;
}

}  // namespace

HRESULT RegisterServerClass(const ServerClassRegistration& reg, const void* addressInModule) {
    std::string path = ModulePathOfAddress(addressInModule);
    if (path.empty()) {
        SetComErrorText("cannot find the file of the server library");
        return SELFREG_E_CLASS;
    }
    if (!WriteClass(reg, path)) {
        SetComErrorText(RegistryLastError());
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT UnregisterServerClass(const ServerClassRegistration& reg) {
    const RegistryRoot cr = HKEY_CLASSES_ROOT;
    bool ok = RegDeleteTree(cr, ClassKey(reg));
    if (ok && !reg.progId.empty()) {
        std::optional<std::string> named = RegGetString(cr, reg.progId + "\\CLSID");
        std::optional<GUID> id = named ? GuidFromString(*named) : std::nullopt;
        // The ProgID is removed only while it still names this class; if it is missing, unreadable
        // or points to another CLSID, it stays.
        if (id && *id == reg.clsid) ok = RegDeleteTree(cr, reg.progId);
    }
    // The key has no version in it, so all versions registered below this library go too.
    if (ok && reg.typeLib != GUID_NULL) ok = RegDeleteTree(cr, TypeLibKey(reg));
    if (!ok) {
        SetComErrorText(RegistryLastError());
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

}  // namespace platform
