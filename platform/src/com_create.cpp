// Create-by-class-id: the registry names the library of a class, the library is loaded once
// per process and its DllGetClassObject hands out the class factory.
#include <map>
#include <mutex>

#include "platform/com.h"
#include "platform/library.h"
#include "platform/registry.h"

namespace platform {
namespace {

// Text of the latest failure on this thread, written through Fail. CoGetClassObject clears it at
// the start; a successful CLSIDFromProgID leaves the older text standing.
thread_local std::string t_lastError;

struct ServerLibrary {
    HMODULE module;
    DllGetClassObjectFn getClassObject;
    DllCanUnloadNowFn canUnloadNow;
};

// The libraries loaded for their classes, by file path.
struct ServerLibraries {
    std::mutex mutex;
    std::map<std::string, ServerLibrary> byPath;
};

// Loaded libraries stay loaded for the life of the process (objects of theirs may still be
// alive while static objects are destroyed), unless CoFreeUnusedLibraries unloads them.
ServerLibraries& Libraries() {
    // Never deleted, so no static destructor takes the map or its mutex away from code that still
    // runs at process end.
    static ServerLibraries* libraries = new ServerLibraries;
    return *libraries;
}

HRESULT Fail(HRESULT hr, std::string text) {
    t_lastError = std::move(text);
    return hr;
}

HRESULT LibraryOf(const std::string& path, ServerLibrary& out) {
    ServerLibraries& libs = Libraries();
    // Held across the load, so two threads asking for the same path load it once. The mutex is not
    // recursive: code run by the load must not come back here on the same thread.
    std::lock_guard<std::mutex> lock(libs.mutex);
    auto it = libs.byPath.find(path);
    if (it != libs.byPath.end()) {
        out = it->second;
        return S_OK;
    }
    HMODULE module = LoadLibrary(path);
    if (!module) return Fail(CO_E_DLLNOTFOUND, LibraryLastError());
    auto get = GetProc<DllGetClassObjectFn>(module, "DllGetClassObject");
    if (!get) {
        // The reason is copied before FreeLibrary, which could replace it.
        std::string why = LibraryLastError();
        FreeLibrary(module);
        return Fail(CO_E_ERRORINDLL, why);
    }
    out = ServerLibrary{module, get, GetProc<DllCanUnloadNowFn>(module, "DllCanUnloadNow")};
    // Only complete entries are kept, so a failed load is tried again at the next request.
    libs.byPath.emplace(path, out);
    return S_OK;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    t_lastError.clear();
    const std::string name = GuidToString(clsid);
    if (!(context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
        return Fail(REGDB_E_CLASSNOTREG, "class " + name + ": only in-process servers exist here");
    std::optional<std::string> path = RegGetString(HKEY_CLASSES_ROOT, "CLSID\\" + name + "\\InprocServer32");
    if (!path || path->empty()) {
        std::string why = RegistryLastError();
        return Fail(REGDB_E_CLASSNOTREG, "class " + name + " is not registered" + (why.empty() ? "" : ": " + why));
    }
    ServerLibrary lib{};
    HRESULT hr = LibraryOf(*path, lib);
    // LibraryOf has already stored its reason; the longer text is built from it before Fail
    // overwrites it.
    if (FAILED(hr)) return Fail(hr, "class " + name + ": " + t_lastError);
    // The lock is released by now, so the library may itself ask for other classes while it
    // answers.
    hr = lib.getClassObject(clsid, iid, object);
    if (FAILED(hr)) return Fail(hr, "class " + name + ": " + *path + " refuses it (" + HResultName(hr) + ")");
    return hr;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(outer, iid, object);
    // Released before the result is checked, so the factory reference is given back on both paths.
    factory->Release();
    if (FAILED(hr))
        return Fail(hr, "class " + GuidToString(clsid) + ": the factory cannot create it (" + HResultName(hr) + ")");
    return hr;
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
    if (!clsid) return E_POINTER;
    std::optional<std::string> text = RegGetString(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID");
    std::optional<GUID> id = text ? GuidFromString(*text) : std::nullopt;
    // A missing key, a malformed id and an empty ProgID end alike, and *clsid is left untouched.
    if (progId.empty() || !id) return Fail(CO_E_CLASSSTRING, "ProgID " + std::string(progId) + " is not registered");
    *clsid = *id;
    return S_OK;
}

void CoFreeUnusedLibraries() {
    ServerLibraries& libs = Libraries();
    std::lock_guard<std::mutex> lock(libs.mutex);
    for (auto it = libs.byPath.begin(); it != libs.byPath.end();) {
        // A library without DllCanUnloadNow, or one that answers anything but S_OK, stays loaded.
        if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
            FreeLibrary(it->second.module);
            // The entry must go together with the module, or LibraryOf would hand out function
            // pointers into unloaded code.
            it = libs.byPath.erase(it);
        } else {
            ++it;
        }
    }
}

std::string ComLastError() { return t_lastError; }

}  // namespace platform
