// The event log "Log.txt" as a previous run or a damaged card left it: pruned by date, then
// written to.
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "storage/config.h"
#include "storage/eventlog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::WorkingFolder();
    FuzzInput in(data, size);
    const int days = in.U8() % 40;
    fuzzworld::Put(CZREventLog::kLogFile, in.Rest());
    CZRConfig config;
    config.SetString(606, "1");
    config.SetString(607, std::to_string(days));
    CZREventLog log;
    log.Attach(&config, 1, 0);
    log.DropOld();
    log.Write(1, 2, 3, 4, 0, 1.5, 0.25, "fuzz", nullptr, nullptr);
    return 0;
}
