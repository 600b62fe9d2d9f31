// The records that the host moves through DispatcherGet and DispatcherSet: fixed layouts,
// little-endian, every byte a field or a reserved field. A text slot is 256 UTF-16
// characters, zero-terminated inside the slot.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dispatcher {

constexpr std::size_t kTextSlotChars = 256;
using TextSlot = char16_t[kTextSlotChars];

constexpr std::size_t kLanguages = 10;
constexpr std::size_t kCurrencies = 10;
constexpr std::size_t kUnits = 10;
constexpr std::size_t kCaptions = 10;
constexpr std::size_t kFonts = 3;

// Record type numbers.
enum RecordType : std::uint32_t {
    kTypeNoOperation = 0,
    kTypeDispatcherControl = 1,
    kTypeClearDispatcherError = 2,
    kTypeKVCommand = 3,
    kTypeKVPollPeriod = 4,
    kTypeDisplaySettings = 5,
    kTypeDisplayTexts = 6,
    kTypeGoodsData = 7,
    kTypeHostIndicators = 8,
    kTypeWeighingState = 9,
    kTypeDispatcherInfo = 10,
    kTypePLCommand = 11,
    kTypePLSettings = 12,
    kTypePLPollPeriod = 13,
    kTypeLoadDispatcherDefaults = 14,
};

// Result codes of the two exported functions.
enum ResultCode : std::int32_t {
    kResultOk = 0,
    kResultWarmUpState = 1,        // type 9 read during the warm-up: synthesised
    kResultBadColourScheme = 3,
    kResultBadSeparator = 4,
    kResultBadLanguage = 5,
    kResultBadCurrency = 6,
    kResultBadDecimals = 7,        // price decimals (type 5) or weight decimals (type 6)
    kResultBadIntegerDigits = 8,
    kResultBadPieceFlag = 9,
    kResultBadUnit = 10,
    kResultBadIndicator = 11,
    kResultBadChecksum = 12,
    kResultNullRecord = 13,
    kResultBadLength = 14,
    kResultBadKVCommand = 15,
    kResultBadType = 16,           // also type 1 with a command above 5
    kResultBadPLCommand = 18,
    kResultNoInstance = 19,
    kResultNotInitialised = 20,
};

// Type 1: +0 command.
enum ControlCommand : std::uint32_t {
    kControlInit = 0,
    kControlStartWarmUp = 1,
    kControlShowDisplay = 2,
    kControlHideDisplay = 3,
    kControlStop = 4,
    kControlNothing = 5,
};

struct DispatcherControl {
    std::uint32_t command;
};

// Type 3: a command for the weight module.
struct KVCommand {
    std::uint32_t command;        // 0..7
    std::uint32_t reserved0;
    std::uint8_t parameter[8];    // passed unchanged to the weight module
    std::int32_t result;          // written back by DispatcherSet
    std::uint32_t reserved1;
};

// Types 4 and 13.
struct PollPeriod {
    std::uint32_t periodMs;
};
constexpr std::uint32_t kMaxKVPollPeriodMs = 500;
constexpr std::uint32_t kMaxPLPollPeriodMs = 5000;

// Type 5.
struct DisplaySettings {
    std::uint32_t separatorIndex;     // 0..1
    std::uint32_t language;           // 0..9
    std::uint32_t currency;           // 0..9
    std::uint32_t priceDecimals;      // 0..3, also used for the cost
    std::uint32_t priceDigits;        // 2..4
    std::uint32_t weightDigits;       // 2..4
    std::uint32_t colourScheme;       // 0 dark, 1 light
    std::int32_t windowLeft;
    std::int32_t windowTop;
    std::int32_t windowWidth;
    std::int32_t windowHeight;        // replaced by the height each layout computes
    std::int32_t screenWidth;         // always the current screen size after a set
    std::int32_t screenHeight;
    TextSlot logPath;                 // stored and returned only
    std::uint32_t reserved;
};

// Type 6.
struct DisplayTexts {
    TextSlot owner;
    TextSlot pieceWords[kLanguages];
    TextSlot currencies[kCurrencies];
    TextSlot units[kLanguages][kUnits];
    TextSlot captions[kLanguages][kCaptions];
    char16_t separators[2];
    std::uint32_t weightDecimals;     // 0..3
    TextSlot fontFaces[kFonts];
    std::int32_t fontWeights[kFonts];
    std::uint32_t checksum;
};

// Caption indexes.
enum CaptionIndex : std::size_t {
    kCaptionWeight = 0,
    kCaptionPrice = 1,
    kCaptionCost = 2,
    kCaptionTare = 3,
    kCaptionQuantity = 4,
    kCaptionMetrological = 5,
    kCaptionCertificates = 6,
    kCaptionPlain = 7,
};

// Type 7.
struct GoodsData {
    double price;
    std::uint32_t unit;               // 0..9
    std::uint32_t pieceGoods;         // 0 by weight, 1 by count
    std::uint32_t quantity;           // pieces, used when pieceGoods is 1
    std::uint32_t reserved;
};

// Type 8.
struct HostIndicators {
    std::uint32_t indicatorA;         // 0/1
    std::uint32_t indicatorBook;      // 0/1
};

// Type 9, written by the dispatcher.
struct WeighingState {
    double weight;
    double tare;
    double cost;
    std::uint32_t error;              // DispatcherError below
    std::uint32_t kvStatus;           // status bits as the weight module reports them
    std::uint32_t kvState;            // DeviceState below
    std::int32_t kvError;
    std::uint32_t plFlags;
    std::uint32_t plState;
    std::int32_t plError;
    std::uint32_t reserved0;
    std::uint32_t readiness;          // Readiness bits below
    std::uint32_t reserved1;
};

// WeighingState::error.
enum DispatcherError : std::uint32_t {
    kErrorNone = 0,
    kErrorWarmUp = 1,
    kErrorDrawing = 22,               // a value did not fit its box or drawing failed
    kErrorNoCustomerWindow = 23,
};

// WeighingState::kvState and ::plState.
enum DeviceState : std::uint32_t {
    kDeviceWorking = 0,
    kDeviceKVError = 3,
    kDevicePLError = 10,
    kDevicePLNotReady = 11,
    kDevicePLFlag100 = 80,
    kDevicePLFlag80 = 83,
    kDeviceNoBinding = 91,
    kDeviceNotConnected = 92,
};

// WeighingState::kvStatus bits the dispatcher uses.
enum KVStatusBit : std::uint32_t {
    kKVStable = 0x1,
    kKVZero = 0x2,
    kKVCostAllowed = 0x4,
    kKVTare = 0x8,
    kKVBlanksWeight = 0x40,
    kKVBlocksCost = 0x1E0,
};

// WeighingState::readiness bits.
enum Readiness : std::uint32_t {
    kReadyPrintAllowed = 0x1,
    kReadyPrinter = 0x2,
    kReadyCommand3 = 0x4,
    kReadyLastCommand5 = 0x8,
};

// Type 10, written by the dispatcher.
struct DispatcherInfo {
    TextSlot interfaceVersion;        // always kInterfaceVersion
    TextSlot kvDeviceName;
    TextSlot kvLibraryVersion;
    TextSlot plPrinterVersion;
    TextSlot plZeros1;
    TextSlot plZeros2;
    TextSlot plManagerVersion;
    TextSlot certificates[7];         // never filled by the dispatcher
    double minWeight;
    double maxWeight;
    double tareLimit;
    double intervals[4];              // e1..e4, in kilograms
    double reserved[3];
};
constexpr char16_t kInterfaceVersion[] = u"1.0.0.22";
constexpr char16_t kUnknownText[] = u"???";
constexpr std::size_t kInfoTextSlots = 14;

// Type 11: a command for the printer manager.
struct PLCommand {
    std::uint32_t command;            // 0..9
    std::int32_t parameter;           // commands 6 to 9
    std::uint8_t buffer[512];         // passed by address (commands 4 and 5)
    std::int32_t result;              // written back by DispatcherSet
};

// Type 12: the printer settings, each field sent under its own code.
struct PLSettings {
    std::int32_t value37;
    std::int32_t value36;
    std::int32_t value40;
    std::int32_t value39;
    std::int32_t value35;
    TextSlot text0;                   // code 45
    TextSlot text1;                   // code 42
    TextSlot text2;                   // code 43
    TextSlot text3;                   // code 44
    TextSlot text4;                   // code 47
    TextSlot text5;                   // not sent
    TextSlot text6;                   // code 46
    std::int32_t value38;
    std::int32_t value52[2];
    std::uint32_t pieceMode;          // written by the dispatcher: 1 piece goods, 0 by weight
    TextSlot date;                    // written by the dispatcher at each transfer
    TextSlot time;                    // written by the dispatcher at each transfer
    TextSlot cleared;                 // cleared by the dispatcher at each transfer
    std::uint32_t reserved;
    double price;                     // the four values written by the dispatcher
    double weightOrQuantity;
    double cost;
    double tare;
};

// Record lengths, as the host gives them.
static_assert(sizeof(DispatcherControl) == 4);
static_assert(sizeof(KVCommand) == 24 && offsetof(KVCommand, result) == 16);
static_assert(sizeof(PollPeriod) == 4);
static_assert(sizeof(DisplaySettings) == 568 && offsetof(DisplaySettings, logPath) == 52);
static_assert(sizeof(DisplayTexts) == 114712);
static_assert(offsetof(DisplayTexts, units) == 10752 && offsetof(DisplayTexts, captions) == 61952);
static_assert(offsetof(DisplayTexts, separators) == 113152);
static_assert(offsetof(DisplayTexts, fontFaces) == 113160);
static_assert(offsetof(DisplayTexts, checksum) == 114708);
static_assert(sizeof(GoodsData) == 24);
static_assert(sizeof(HostIndicators) == 8);
static_assert(sizeof(WeighingState) == 64 && offsetof(WeighingState, readiness) == 56);
static_assert(sizeof(DispatcherInfo) == 7248 && offsetof(DispatcherInfo, minWeight) == 7168);
static_assert(sizeof(PLCommand) == 524 && offsetof(PLCommand, result) == 520);
static_assert(sizeof(PLSettings) == 5192);
static_assert(offsetof(PLSettings, value38) == 3604 && offsetof(PLSettings, pieceMode) == 3616);
static_assert(offsetof(PLSettings, date) == 3620 && offsetof(PLSettings, price) == 5160);

// The checksum of a DisplayTexts record given as its bytes: the exclusive-or of its
// little-endian 32-bit words up to (not including) the checksum field.
std::uint32_t ComputeTextsChecksum(const void* textsRecord);

// The length of a record type as the host must give it, 0 for a type without data (0, 2, 14)
// or an unknown type.
std::uint32_t RecordLength(std::uint32_t type);
// Whether DispatcherGet reads the type.
bool GetTakesType(std::uint32_t type);
// Whether DispatcherSet takes the type with a record (types 0, 2 and 14 take none).
bool SetTakesRecordOf(std::uint32_t type);

// Validation of a record given to DispatcherSet: 0 when it may be applied, else the result
// code. Null pointer before length before the field checks; where several fields are wrong,
// the highest code of that record wins.
std::int32_t CheckSetData(std::uint32_t type, std::uint32_t length, const void* record);

}  // namespace dispatcher
