// The registry file: any bytes as the file, then a few reads and one change.
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::WorkingFolder();
    FuzzInput in(data, size);
    // Taken before Rest, which hands everything left to the file, so one input supplies both the
    // key and the registry content.
    const std::string key = in.Section();
    const std::string file = platform::RegistryFilePath();
    // Inputs share one process, so a file an earlier input left here must not carry over.
    fuzzworld::Remove(file + ".damaged");
    fuzzworld::Put(file, in.Rest());
    using platform::HKEY_CURRENT_USER;
    platform::RegGetString(HKEY_CURRENT_USER, key, "Rotate");
    platform::RegGetDword(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Rotate");
    platform::RegSubKeys(platform::HKEY_CLASSES_ROOT, "\\CLSID");
    platform::RegKeyExists(HKEY_CURRENT_USER, key);
    // The reads above take an empty key as it is; only this write swaps in a fixed one.
    platform::RegSetDword(HKEY_CURRENT_USER, key.empty() ? "\\Software\\Fuzz" : key, "Value", 1);
    return 0;
}
