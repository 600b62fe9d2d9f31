// The library's interface to its host: two functions with the C calling convention, found
// by name. Each moves one record of a numbered type (dispatcher/DispatcherRecords.h) between
// the host's buffer and the dispatcher and returns a result code; the dispatcher copies the
// record and keeps no pointer to it. Call them on the thread that loaded the library.
#pragma once

#include <cstdint>

extern "C" {
std::int32_t DispatcherGet(std::uint32_t type, std::uint32_t length, void* record);
std::int32_t DispatcherSet(std::uint32_t type, std::uint32_t length, void* record);
}

// The functions' types, for a host that looks them up at run time.
using DispatcherGetFn = std::int32_t (*)(std::uint32_t, std::uint32_t, void*);
using DispatcherSetFn = std::int32_t (*)(std::uint32_t, std::uint32_t, void*);
