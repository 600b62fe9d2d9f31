// The process's registered resource scripts, by module name.
//
// Scripts register from static constructors (before main, in an order the linker chooses),
// so the registry is a function-local static, created on first use. Registration may also
// happen later (a shared library loaded at run time), hence the lock.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/resource.h"

namespace platform {
namespace {

struct Module {
    std::string name;
    const ResourceScript* script;
};

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<ResourceScript>> scripts;  // never freed: templates stay valid
    std::vector<Module> modules;                           // in registration order
    std::vector<std::string> errors;
    std::map<std::pair<std::string, UINT>, std::unique_ptr<std::string>> pictures;  // never freed
    std::vector<std::string> pictureModules;  // in registration order
    std::vector<std::unique_ptr<std::string>> retired;  // replaced pictures, still viewed
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // outlives every static destructor
    return *registry;
}

// Calls f on the scripts to search: the named module only, or all of them when it is "".
template <class F>
auto Search(std::string_view module, F f) -> decltype(f(std::declval<const ResourceScript&>())) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (const Module& m : r.modules) {
        if (!module.empty() && m.name != module) continue;
        if (auto found = f(*m.script)) return found;
    }
    return {};
}

}  // namespace

bool RegisterResources(std::string_view module, std::string_view utf8, std::string_view fileName) {
    std::unique_ptr<ResourceScript> script;
    try {
        script = std::make_unique<ResourceScript>(ParseResourceScript(utf8, fileName));
    } catch (const ResourceError& e) {
        std::fprintf(stderr, "resources of %.*s: %s\n", static_cast<int>(module.size()), module.data(), e.what());
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> guard(r.lock);
        r.errors.push_back(e.what());
        return false;
    }
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    std::erase_if(r.modules, [&](const Module& m) { return m.name == module; });
    r.modules.push_back({std::string(module), script.get()});
    r.scripts.push_back(std::move(script));
    return true;
}

void UnregisterResources(std::string_view module) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    std::erase_if(r.modules, [&](const Module& m) { return m.name == module; });
    std::erase_if(r.pictureModules, [&](const std::string& m) { return m == module; });
}

std::vector<std::string> ResourceLoadErrors() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.errors;
}

void RegisterPictureResource(std::string_view module, UINT id, std::string_view bytes) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto& slot = r.pictures[{std::string(module), id}];
    if (slot) r.retired.push_back(std::move(slot));  // views handed out before stay valid
    slot = std::make_unique<std::string>(bytes);
    if (std::find(r.pictureModules.begin(), r.pictureModules.end(), module) == r.pictureModules.end())
        r.pictureModules.emplace_back(module);
}

std::optional<std::string_view> FindPictureResource(UINT id, std::string_view module) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (const std::string& m : r.pictureModules) {
        if (!module.empty() && m != module) continue;
        auto it = r.pictures.find({m, id});
        if (it != r.pictures.end() && it->second) return std::string_view(*it->second);
    }
    return std::nullopt;
}

std::optional<std::string> FindString(UINT id, std::string_view module) {
    return Search(module, [id](const ResourceScript& s) -> std::optional<std::string> {
        auto it = s.strings.find(static_cast<int>(id));
        if (it == s.strings.end()) return std::nullopt;
        return it->second;
    });
}

std::string LoadString(UINT id, std::string_view module) {
    return FindString(id, module).value_or(std::string());
}

const DialogTemplate* LoadDialogTemplate(UINT id, std::string_view module) {
    return Search(module, [id](const ResourceScript& s) -> const DialogTemplate* {
        auto it = s.dialogs.find(static_cast<int>(id));
        return it == s.dialogs.end() ? nullptr : &it->second;
    });
}

}  // namespace platform

extern "C" int platform_RegisterResources(const char* module, const char* utf8, std::size_t size,
                                          const char* fileName) {
    return platform::RegisterResources(module ? module : "", std::string_view(utf8 ? utf8 : "", utf8 ? size : 0),
                                       fileName ? fileName : "") ? 1 : 0;
}

extern "C" void platform_RegisterPictureResource(const char* module, unsigned id, const unsigned char* bytes,
                                                 std::size_t size) {
    platform::RegisterPictureResource(module ? module : "", id,
                                      std::string_view(reinterpret_cast<const char*>(bytes), bytes ? size : 0));
}
