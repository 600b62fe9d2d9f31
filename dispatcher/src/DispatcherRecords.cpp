// Record lengths and the texts checksum.
#include "dispatcher/DispatcherRecords.h"

#include <iterator>

namespace dispatcher {

// XORs the bytes into four lanes by their position modulo 4, and stops before the checksum field
// so that the stored sum does not affect the result. Bytes 01 02 03 04 05 give 0x04030201, then
// the fifth byte meets the first lane: 0x04030204.
std::uint32_t ComputeTextsChecksum(const void* textsRecord) {
    const auto* bytes = static_cast<const std::uint8_t*>(textsRecord);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < offsetof(DisplayTexts, checksum); ++i) {
        sum ^= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    }
    return sum;
}

namespace {

// What each record type carries and which function takes it.
struct RecordKind {
    // 0 for a type that carries no data.
    std::uint32_t length;
    bool readable;      // by DispatcherGet
    bool settable;      // by DispatcherSet, with data
};

// The index is the record type, so entries must stay in this order and a new type goes at the end.
constexpr RecordKind kRecordKinds[] = {
    {0, false, false},                          // 0 no operation (no data)
    {sizeof(DispatcherControl), false, true},   // 1
    {0, false, false},                          // 2 clear the error (no data)
    {sizeof(KVCommand), false, true},           // 3
    {sizeof(PollPeriod), true, true},           // 4
    {sizeof(DisplaySettings), true, true},      // 5
    {sizeof(DisplayTexts), true, true},         // 6
    {sizeof(GoodsData), true, true},            // 7
    {sizeof(HostIndicators), true, true},       // 8
    {sizeof(WeighingState), true, false},       // 9
    {sizeof(DispatcherInfo), true, false},      // 10
    {sizeof(PLCommand), false, true},           // 11
    {sizeof(PLSettings), true, true},           // 12
    {sizeof(PollPeriod), true, true},           // 13
    {0, false, false},                          // 14 factory defaults (no data)
};

// Types from 15 up have no entry and give nullptr, which the three queries below turn into 0 or
// false.
const RecordKind* KindOf(std::uint32_t type) {
    return type < std::size(kRecordKinds) ? &kRecordKinds[type] : nullptr;
}

}  // namespace

// 0 stands for a type without data as well as for an unknown one.
std::uint32_t RecordLength(std::uint32_t type) {
    const RecordKind* kind = KindOf(type);
    return kind != nullptr ? kind->length : 0;
}

bool GetTakesType(std::uint32_t type) {
    const RecordKind* kind = KindOf(type);
    return kind != nullptr && kind->readable;
}

// Types 0, 2 and 14 answer false here although they are operations, because they bring no record.
bool SetTakesRecordOf(std::uint32_t type) {
    const RecordKind* kind = KindOf(type);
    return kind != nullptr && kind->settable;
}

}  // namespace dispatcher
