// Host records given to the dispatcher (DispatcherSet): a run of records of any type, length
// and content, each set, the display refreshed and painted after each, on a wide screen where
// the customer display is laid out. The dispatcher starts each input from its defaults; it is
// never stopped (a stop ends the instance for good). The display's window must fit the screen.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/DispatcherExports.h"
#include "dispatcher/DispatcherRecords.h"
#include "platform/app.h"
#include "platform/testing.h"

using namespace dispatcher;

namespace {

CDispatcher& Instance() {
    static CDispatcher* instance = [] {
        fuzzworld::Application();
        platform::testing::SetMonitors({platform::RECT{0, 0, 1920, 1080}});
        auto* d = new CDispatcher();  // kept for the whole run
        d->Create(nullptr);
        DispatcherControl init{kControlInit};
        DispatcherSet(kTypeDispatcherControl, sizeof init, &init);
        return d;
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Instance();
    DispatcherSet(kTypeLoadDispatcherDefaults, 0, nullptr);
    FuzzInput in(data, size);
    for (int records = 0; records < 8 && !in.AtEnd(); ++records) {
        const std::uint32_t type = in.U8() % 16;
        const std::uint8_t lengthChoice = in.U8();
        const std::uint32_t length = lengthChoice < 240 ? RecordLength(type) : in.U16() % 8192;
        std::string record = in.Bytes(length);
        record.resize(length);
        if (type == kTypeDispatcherControl && length >= 4 && record[0] == kControlStop) record[0] = kControlNothing;
        DispatcherSet(type, length, record.empty() ? nullptr : record.data());
        DispatcherSet(kTypeNoOperation, 0, nullptr);
        platform::PumpWaitingMessages();
    }
    for (std::uint32_t type : {kTypeWeighingState, kTypeDispatcherInfo}) {
        std::string record(RecordLength(type), '\0');
        DispatcherGet(type, static_cast<std::uint32_t>(record.size()), record.data());
    }
    // The customer display's window never grows beyond the screen.
    DisplaySettings settings{};
    DispatcherGet(kTypeDisplaySettings, sizeof settings, &settings);
    if (settings.windowWidth > settings.screenWidth) std::abort();
    return 0;
}
