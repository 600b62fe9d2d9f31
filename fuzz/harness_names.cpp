// Outside names (loading-protocol paths, import and template file names): confined below a
// folder, and mapped to a native path, which must then lie below the folder.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::WorkingFolder();
    FuzzInput in(data, size);
    const std::string name = in.Rest();
    const platform::ConfinedName confined = platform::ConfineName("Shared\\", name);
    platform::NameErrorText(confined.error);
    if (confined) {
        const std::string folder = platform::MapPath("Shared\\").lexically_normal().string();
        const std::string mapped = platform::MapPath(confined.path).lexically_normal().string();
        if (mapped.compare(0, folder.size(), folder) != 0) std::abort();  // escaped its folder
    }
    platform::MapPath(name);
    platform::JoinSystemPath(name, name);
    return 0;
}
