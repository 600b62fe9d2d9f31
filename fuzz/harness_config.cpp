// The settings file "Config.txt" (also an import file read as settings): loaded, its paths
// resolved (the scenario folder must stay below the shared folder), every key read as a
// number, saved again and read back.
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "ScaleFolders.h"
#include "storage/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::WorkingFolder();
    fuzzworld::Remove("Shared");
    FuzzInput in(data, size);
    fuzzworld::Put("Config.txt", in.Rest());
    CZRConfig config;
    if (!config.Load("Config.txt")) return 0;
    for (int key = 0; key < 1000; ++key) {
        double number = 0;
        config.GetDouble(key, &number);
        config.GetIntValue(key);
    }
    RequireScenarioFolderBelowShared(config);
    std::string name = "Pictures\\a.bmp";
    config.MakeSharedPath(name);
    config.Save("ConfigCopy.txt");
    CZRConfig again;
    again.Load("ConfigCopy.txt");
    again.Differs(config);
    return 0;
}
