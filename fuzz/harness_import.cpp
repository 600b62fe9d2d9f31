// The import file from the back office (its header, the mark line, the record lines of every
// kind), imported into the tables; with the first byte's bit 0 the file is also read as
// settings (key 814), as the back office may ask; the scenario folder must stay below the shared
// folder.
#include <string>

#include "CoreWorld.h"
#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "ScaleFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CZRScaleCore& core = coreworld::Core();
    FuzzInput in(data, size);
    const std::uint8_t switches = in.U8();
    coreworld::Reset({{814, (switches & 1) ? "1" : "0"}, {815, "1"}, {816, "1"}, {818, "1"}});
    fuzzworld::Put("Shared/Import/Lumera.txt", in.Rest());
    core.ImportData(platform::FALSE);
    RequireScenarioFolderBelowShared(core.m_Config);
    return 0;
}
