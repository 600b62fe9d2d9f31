// The two exported functions of the library. Both go to the published dispatcher (made at
// the first call for a host that had no application of the platform); without one (the
// library could not create its window, or the dispatcher was stopped) they answer 19. They
// take no lock: the host calls them on the thread that loaded the library.
#include "dispatcher/DispatcherExports.h"

#include "dispatcher/CDispatcher.h"
#include "dispatcher/CDispatcherApp.h"

extern "C" std::int32_t DispatcherGet(std::uint32_t type, std::uint32_t length, void* record) {
    CDispatcher* dispatcher = CDispatcherApp::ForHostCall();
    if (dispatcher == nullptr) {
        return dispatcher::kResultNoInstance;
    }
    return dispatcher->Get(type, length, record);
}

extern "C" std::int32_t DispatcherSet(std::uint32_t type, std::uint32_t length, void* record) {
    CDispatcher* dispatcher = CDispatcherApp::ForHostCall();
    if (dispatcher == nullptr) {
        return dispatcher::kResultNoInstance;
    }
    return dispatcher->Set(type, length, record);
}
