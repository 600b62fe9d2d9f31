// The usage-counter file and the identity file (below the root folder), as any earlier
// program or a damaged disk left them: read, counted and written back.
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "platform/paths.h"
#include "storage/usagecounters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::WorkingFolder();
    FuzzInput in(data, size);
    const std::string identity = in.Section();
    fuzzworld::Put(platform::MapPathString(CZRUsageCounters::kIdentityFile), identity);
    fuzzworld::Put(platform::MapPathString(CZRUsageCounters::kCounterFile), in.Rest());
    CZRUsageCounters counters;
    counters.Count(CZRUsageCounters::kCountLabel);
    counters.Count(CZRUsageCounters::kCountImport);
    counters.GetSerialNumber();
    return 0;
}
