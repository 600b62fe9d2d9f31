// Record lengths and the texts checksum.
#include "dispatcher/DispatcherRecords.h"

namespace dispatcher {

std::uint32_t ComputeTextsChecksum(const void* textsRecord) {
    const auto* bytes = static_cast<const std::uint8_t*>(textsRecord);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < offsetof(DisplayTexts, checksum); ++i) {
        sum ^= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    }
    return sum;
}

std::uint32_t RecordLength(std::uint32_t type) {
    switch (type) {
    case kTypeDispatcherControl: return sizeof(DispatcherControl);
    case kTypeKVCommand: return sizeof(KVCommand);
    case kTypeKVPollPeriod: return sizeof(PollPeriod);
    case kTypeDisplaySettings: return sizeof(DisplaySettings);
    case kTypeDisplayTexts: return sizeof(DisplayTexts);
    case kTypeGoodsData: return sizeof(GoodsData);
    case kTypeHostIndicators: return sizeof(HostIndicators);
    case kTypeWeighingState: return sizeof(WeighingState);
    case kTypeDispatcherInfo: return sizeof(DispatcherInfo);
    case kTypePLCommand: return sizeof(PLCommand);
    case kTypePLSettings: return sizeof(PLSettings);
    case kTypePLPollPeriod: return sizeof(PollPeriod);
    default: return 0;
    }
}

}  // namespace dispatcher
