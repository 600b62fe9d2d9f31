// Validation of the records that the host gives to DispatcherSet. The host's buffer may have
// any alignment, so fields are read by copying their bytes.
#include <cstring>

#include "dispatcher/DispatcherRecords.h"

namespace dispatcher {
namespace {

// Decides whether a record may be accepted and returns kResultOk or the code of the reason for
// refusing it. CheckSetData first lets through the types that need no record, then checks type,
// pointer and length, and only then hands the record to CheckFields, which picks the check for
// that type. The order matters: the field checks read at fixed offsets and rely on the pointer and
// the length having been checked. Nothing is stored here.
std::uint32_t FieldU32(const void* record, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
    return value;
}

// Codes 3 to 8 rank in that order: the last failing check wins.
std::int32_t CheckDisplaySettings(const void* record) {
    std::int32_t code = kResultOk;
    // Fields are compared as unsigned numbers, so a negative value from the host turns into a huge
    // one and fails the same upper limit.
    if (FieldU32(record, offsetof(DisplaySettings, colourScheme)) > 1) code = kResultBadColourScheme;
    if (FieldU32(record, offsetof(DisplaySettings, separatorIndex)) > 1) code = kResultBadSeparator;
    if (FieldU32(record, offsetof(DisplaySettings, language)) > kLanguages - 1) code = kResultBadLanguage;
    if (FieldU32(record, offsetof(DisplaySettings, currency)) > kCurrencies - 1) code = kResultBadCurrency;
    if (FieldU32(record, offsetof(DisplaySettings, priceDecimals)) > 3) code = kResultBadDecimals;
    const std::uint32_t priceDigits = FieldU32(record, offsetof(DisplaySettings, priceDigits));
    const std::uint32_t weightDigits = FieldU32(record, offsetof(DisplaySettings, weightDigits));
    // One comparison accepts just 2 to 4: 5 - 2 = 3 is too large, and 1 - 2 wraps round to
    // 0xFFFFFFFF, which is too large as well.
    if (priceDigits - 2 > 2 || weightDigits - 2 > 2) code = kResultBadIntegerDigits;
    return code;
}

// A checksum mismatch wins over bad weight decimals.
std::int32_t CheckDisplayTexts(const void* record) {
    if (FieldU32(record, offsetof(DisplayTexts, checksum)) != ComputeTextsChecksum(record)) {
        return kResultBadChecksum;
    }
    if (FieldU32(record, offsetof(DisplayTexts, weightDecimals)) > 3) return kResultBadDecimals;
    return kResultOk;
}

// A bad unit wins over a bad piece flag.
std::int32_t CheckGoodsData(const void* record) {
    if (FieldU32(record, offsetof(GoodsData, unit)) > kUnits - 1) return kResultBadUnit;
    if (FieldU32(record, offsetof(GoodsData, pieceGoods)) > 1) return kResultBadPieceFlag;
    return kResultOk;
}

std::int32_t CheckHostIndicators(const void* record) {
    if (FieldU32(record, offsetof(HostIndicators, indicatorA)) > 1 ||
        FieldU32(record, offsetof(HostIndicators, indicatorBook)) > 1) {
        return kResultBadIndicator;
    }
    return kResultOk;
}

std::int32_t CheckFields(std::uint32_t type, const void* record) {
    switch (type) {
    case kTypeDispatcherControl:
        // The first word of the record is the command. A value above kControlNothing shares its
        // result code with an unknown record type.
        return FieldU32(record, 0) > kControlNothing ? kResultBadType : kResultOk;
    case kTypeKVCommand:
        return FieldU32(record, 0) > 7 ? kResultBadKVCommand : kResultOk;
    case kTypeDisplaySettings: return CheckDisplaySettings(record);
    case kTypeDisplayTexts: return CheckDisplayTexts(record);
    case kTypeGoodsData: return CheckGoodsData(record);
    case kTypeHostIndicators: return CheckHostIndicators(record);
    case kTypePLCommand:
        return FieldU32(record, 0) > 9 ? kResultBadPLCommand : kResultOk;
    default:  // 4, 12 and 13 carry no field that is checked
        return kResultOk;
    }
}

}  // namespace

std::int32_t CheckSetData(std::uint32_t type, std::uint32_t length, const void* record) {
    // For these types neither the pointer nor the length is looked at, so a null record is
    // accepted.
    if (type == kTypeNoOperation || type == kTypeClearDispatcherError ||
        type == kTypeLoadDispatcherDefaults) {
        return kResultOk;
    }
    if (!SetTakesRecordOf(type)) return kResultBadType;
    if (record == nullptr) return kResultNullRecord;
    // The length must match exactly; a longer record is refused just like a shorter one.
    if (length != RecordLength(type)) return kResultBadLength;
    return CheckFields(type, record);
}

}  // namespace dispatcher
