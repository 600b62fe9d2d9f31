// The dispatcher as its host drives it through the two exported functions: the lifecycle,
// the validation of every record, the stored records, the cost and its rounding, the
// warm-up self-test, the display window and the notification of the host.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dispatcher/CDispatcher.h"
#include "dispatcher/DispatcherExports.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;
using platform::testing::PumpUntil;
using platform::testing::WaitIdle;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes a field into a raw record at a byte offset. The type of the value decides how many bytes
// are written, which is why some callers name it explicitly. There is no bounds check: offset plus
// size must lie within the record. Copying bytes avoids any demand on alignment.
template <class Field>
void Put(Bytes& record, std::size_t offset, Field value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

template <class Field>
Field Take(const Bytes& record, std::size_t offset) {
    Field value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// Makes a string of a fixed-size text slot, so that it can be compared with a literal and printed
// when the comparison fails.
std::u16string Slot(const char16_t* slot) {
    return std::u16string(platform::Str16FromSlot(slot, kTextSlotChars));
}

// Creates a dispatcher that the two exported functions then serve, but leaves it uninitialised, so
// each test decides when to call Init. Tests go through the exported functions as a host would and
// reach into dispatcher_ only to plant live values or to check them.
class DispObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(dispatcher_.Create(nullptr), 1); }
    // Also runs after tests that have stopped the dispatcher themselves, so it relies on a
    // repeated Stop doing no harm.
    void TearDown() override { dispatcher_.Stop(); }

    // Sends one control command and returns the result code. The command start of the warm-up
    // includes a refresh, so that call already shows a step.
    static std::int32_t Control(std::uint32_t command) {
        DispatcherControl control{command};
        return DispatcherSet(kTypeDispatcherControl, sizeof control, &control);
    }
    void Init() { ASSERT_EQ(Control(kControlInit), kResultOk); }

    // Reads a record as raw bytes, sized by its type. The warm-up code counts as success here,
    // because the record is filled in that case too. A failed read is reported but still returns
    // the zeroed buffer.
    static Bytes Read(std::uint32_t type) {
        Bytes record(RecordLength(type));
        const std::int32_t code = DispatcherGet(type, record.size(), record.data());
        EXPECT_TRUE(code == kResultOk || code == kResultWarmUpState) << "type " << type;
        return record;
    }
    // Takes the record by value, so anything the dispatcher writes back lands in a copy. Tests
    // that look at written-back results call DispatcherSet directly.
    static std::int32_t Write(std::uint32_t type, Bytes record) {
        return DispatcherSet(type, record.size(), record.data());
    }
    // Unlike Read, this accepts only kResultOk, so it does not suit the weighing state during a
    // warm-up, which is answered with kResultWarmUpState.
    template <class Record>
    static Record ReadAs(std::uint32_t type) {
        Record record;
        EXPECT_EQ(DispatcherGet(type, sizeof record, &record), kResultOk);
        return record;
    }
    // Returns the code instead of checking it, so the same helper serves accepted and refused
    // records. The record is a copy, as in Write.
    template <class Record>
    static std::int32_t WriteAs(std::uint32_t type, Record record) {
        return DispatcherSet(type, sizeof record, &record);
    }
    // A no-operation call carries no record, yet it makes the dispatcher refresh. During a warm-up
    // each such call advances it by one step.
    static std::int32_t Refresh() { return DispatcherSet(kTypeNoOperation, 0, nullptr); }

    CDispatcher dispatcher_;
};

// ---- lifecycle ----

TEST(DispObjectFirstCall, WithoutAnApplicationAtLoadTheFirstCallMakesTheWindow) {
    // The library was loaded before this program made the platform's application, so its
    // own dispatcher has no window yet; the first call makes it and the dispatcher serves.
    ASSERT_EQ(CDispatcher::Published(), nullptr);
    // This has to be the first call that reaches the library's own dispatcher. After the stop at
    // the end of the test a call answers kResultNoInstance and does not make the window again.
    EXPECT_EQ(DispatcherSet(kTypeNoOperation, 0, nullptr), kResultOk);
    CDispatcher* own = CDispatcher::Published();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(platform::IsWindow(own->Window()));
    WeighingState state;
    // Having a window is not being initialised: data records are refused until the init command
    // has been taken.
    EXPECT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultNotInitialised);
    DispatcherControl control{kControlInit};
    ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof control, &control), kResultOk);
    EXPECT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultOk);
    control.command = kControlStop;
    ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof control, &control), kResultOk);
    EXPECT_EQ(DispatcherSet(kTypeNoOperation, 0, nullptr), kResultNoInstance);
}

TEST_F(DispObjectTest, BeforeInitialisationOnlyNoOperationAndInitAreTaken) {
    struct Case {
        const char* name;
        std::uint32_t type;
        std::uint32_t length;
        bool withRecord;
        std::uint32_t command;
        std::int32_t expected;
    };
    // All refused rows expect the same code, although several are wrong in other ways too: type 77
    // does not exist, command 99 is out of range and one record is 3 bytes long. The check for
    // initialisation therefore comes before all validation, and a host sees the more specific
    // codes only after init.
    const Case cases[] = {
        {"no operation", kTypeNoOperation, 0, false, 0, kResultOk},
        {"clear error", kTypeClearDispatcherError, 0, false, 0, kResultNotInitialised},
        {"defaults", kTypeLoadDispatcherDefaults, 0, false, 0, kResultNotInitialised},
        {"init without record", kTypeDispatcherControl, 4, false, 0, kResultNotInitialised},
        {"init of length 3", kTypeDispatcherControl, 3, true, 0, kResultNotInitialised},
        {"warm-up", kTypeDispatcherControl, 4, true, kControlStartWarmUp, kResultNotInitialised},
        {"bad command, not validated", kTypeDispatcherControl, 4, true, 99, kResultNotInitialised},
        {"unknown type, not validated", 77, 4, true, 0, kResultNotInitialised},
    };
    for (const Case& c : cases) {
        DispatcherControl control{c.command};
        EXPECT_EQ(DispatcherSet(c.type, c.length, c.withRecord ? &control : nullptr), c.expected)
            << c.name;
        // Checked after each row, so a call that initialised the dispatcher by accident is caught
        // at the row that did it.
        EXPECT_FALSE(dispatcher_.IsInitialised()) << c.name;
    }
    WeighingState state;
    // Get follows the same order as Set: neither the unknown type 99 nor its null record is looked
    // at before initialisation.
    EXPECT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultNotInitialised);
    EXPECT_EQ(DispatcherGet(99, 0, nullptr), kResultNotInitialised);
}

TEST_F(DispObjectTest, InitialisationLoadsDefaultsShowsTheWindowAndIsNotRepeated) {
    // Until a device answers, every info text but the version is "???".
    const TextSlot* created = &dispatcher_.m_info.interfaceVersion;
    // Starts at 1 because slot 0 is the version. The walk by index relies on the info texts lying
    // one after another from interfaceVersion on; another kind of field between them would break
    // it.
    for (std::size_t i = 1; i < kInfoTextSlots; ++i) {
        EXPECT_EQ(Slot(created[i]), u"???") << "slot " << i;
    }
    EXPECT_EQ(Slot(dispatcher_.m_texts.owner), u"Korvent");
    EXPECT_EQ(dispatcher_.m_deviceIdentifier, 0xFFFFFFu);

    // An error is planted first, since without one the check after Init could not tell clearing it
    // from leaving it alone.
    dispatcher_.m_state.error = kErrorDrawing;
    Init();
    EXPECT_TRUE(dispatcher_.IsInitialised());
    EXPECT_TRUE(platform::IsWindowVisible(dispatcher_.Window()));
    EXPECT_EQ(dispatcher_.m_state.error, kErrorNone);

    const auto info = ReadAs<DispatcherInfo>(kTypeDispatcherInfo);
    EXPECT_EQ(Slot(info.interfaceVersion), u"1.0.0.22");
    for (const TextSlot& certificate : info.certificates) {
        EXPECT_EQ(Slot(certificate), u"???");
    }

    // A second initialisation succeeds and changes nothing.
    const auto goods = GoodsData{2.5, 1, 0, 0, 0};
    // Stored between the two initialisations: a second one that loaded the defaults again would
    // replace the price 2.5 and the unit 1.
    ASSERT_EQ(WriteAs(kTypeGoodsData, goods), kResultOk);
    Init();
    EXPECT_EQ(ReadAs<GoodsData>(kTypeGoodsData).price, 2.5);
    EXPECT_EQ(ReadAs<GoodsData>(kTypeGoodsData).unit, 1u);
}

TEST_F(DispObjectTest, AfterStopEveryCallAnswers19AndTheWindowIsGone) {
    Init();
    // The handle is kept from before the stop, so that the window itself can be checked
    // afterwards.
    const platform::HWND window = dispatcher_.Window();
    ASSERT_EQ(Control(kControlStop), kResultOk);
    EXPECT_FALSE(dispatcher_.IsInitialised());
    EXPECT_FALSE(platform::IsWindow(window));
    EXPECT_EQ(CDispatcher::Published(), nullptr);
    // Init is refused like any other call, so a stopped dispatcher is not revived through the
    // exported functions.
    EXPECT_EQ(Control(kControlInit), kResultNoInstance);
    EXPECT_EQ(Refresh(), kResultNoInstance);
    WeighingState state;
    EXPECT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultNoInstance);
    // A second stop is harmless.
    dispatcher_.Stop();
}

TEST_F(DispObjectTest, ShowAndHideTheDisplayWindow) {
    Init();
    ASSERT_EQ(Control(kControlHideDisplay), kResultOk);
    EXPECT_FALSE(platform::IsWindowVisible(dispatcher_.Window()));
    ASSERT_EQ(Control(kControlShowDisplay), kResultOk);
    EXPECT_TRUE(platform::IsWindowVisible(dispatcher_.Window()));
    // The command that does nothing is accepted and leaves the visibility as it was, here shown.
    EXPECT_EQ(Control(kControlNothing), kResultOk);
    EXPECT_TRUE(platform::IsWindowVisible(dispatcher_.Window()));
}

// ---- validation ----

// Each case starts from a valid record of its type and breaks it.
struct SetCase {
    const char* name;
    std::uint32_t type;
    // Works on raw bytes rather than on the typed record, so one table can hold records of
    // different types and write values that their fields do not allow.
    std::function<void(Bytes&)> edit;
    std::int32_t expected;
};

// The checksum as a host computes it: byte i of the record at bit 8 * (i mod 4).
TEST(DispObjectChecksum, ExclusiveOrOfTheLittleEndianWordsBeforeTheChecksum) {
    struct Case {
        // Pairs of offset and value set in a record that is otherwise zero, so the listed bytes
        // alone make up the checksum.
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
        std::uint32_t checksum;
    };
    // In the third row byte 1 gives 0x00000100, byte 6 (6 mod 4 = 2) gives 0x00020000 and byte 11
    // gives 0x80000000, together 0x80020100. In the fourth, 0xFF and 0x0F meet in the same
    // position of two words and leave 0xF0. Bytes 114706 and 114707 belong to the last word that
    // counts, as the checksum starts at 114708.
    const Case cases[] = {
        {{}, 0},
        {{{0, 0x01}}, 0x00000001},
        {{{1, 0x01}, {6, 0x02}, {11, 0x80}}, 0x80020100},
        {{{0, 0xFF}, {4, 0x0F}}, 0x000000F0},
        {{{114707, 0x12}, {114706, 0x34}}, 0x12340000},
        {{{114708, 0xFF}, {114711, 0xFF}}, 0},  // the checksum field itself does not count
    };
    for (const Case& c : cases) {
        Bytes texts(sizeof(DisplayTexts));
        for (const auto& [offset, value] : c.bytes) texts[offset] = value;
        EXPECT_EQ(ComputeTextsChecksum(texts.data()), c.checksum);
    }
}

// Has to be the last edit of a texts record. A change made after it leaves the old checksum
// behind, and Set then answers kResultBadChecksum whatever else is in the record.
void RenewChecksum(Bytes& texts) {
    Put<std::uint32_t>(texts, offsetof(DisplayTexts, checksum), ComputeTextsChecksum(texts.data()));
}

// The offset and the value are captured by copy, because the returned function is stored in a
// table and runs long after this call has returned.
std::function<void(Bytes&)> SetU32(std::size_t offset, std::uint32_t value) {
    return [=](Bytes& r) { Put(r, offset, value); };
}

// Applies a first and b second. The order counts where b renews the checksum, which has to cover
// what a has changed.
std::function<void(Bytes&)> Both(std::function<void(Bytes&)> a, std::function<void(Bytes&)> b) {
    return [=](Bytes& r) { a(r); b(r); };
}

TEST_F(DispObjectTest, SetValidatesEveryRecordAndRefusalsChangeNothing) {
    Init();
    constexpr auto S = kTypeDisplaySettings;
    const auto scheme = offsetof(DisplaySettings, colourScheme);
    const auto separator = offsetof(DisplaySettings, separatorIndex);
    const auto language = offsetof(DisplaySettings, language);
    const auto currency = offsetof(DisplaySettings, currency);
    const auto priceDecimals = offsetof(DisplaySettings, priceDecimals);
    const auto priceDigits = offsetof(DisplaySettings, priceDigits);
    const auto weightDigits = offsetof(DisplaySettings, weightDigits);
    const auto weightDecimals = offsetof(DisplayTexts, weightDecimals);
    const auto unit = offsetof(GoodsData, unit);
    const auto piece = offsetof(GoodsData, pieceGoods);
    // Exclusive-or with a value other than zero changes the byte whatever it held before, so the
    // stored checksum is certain not to match.
    const auto changeByte = [](Bytes& r) { r[700] ^= 0x5A; };
    // Rows with one bad field tie each rule to its code; rows with two show which rule is checked
    // first. For the settings, digits, separator and currency each win over the field they are
    // paired with, and price decimals win over the language. For the texts the checksum comes
    // before the weight decimals. Digit counts run from 2 to 4, so 0, 1 and 5 are refused.
    const SetCase cases[] = {
        {"control command 6", kTypeDispatcherControl, SetU32(0, 6), kResultBadType},
        {"control command max", kTypeDispatcherControl, SetU32(0, 0xFFFFFFFF), kResultBadType},
        {"weight command 8", kTypeKVCommand, SetU32(0, 8), kResultBadKVCommand},
        {"printer command 10", kTypePLCommand, SetU32(0, 10), kResultBadPLCommand},
        {"scheme 2", S, SetU32(scheme, 2), kResultBadColourScheme},
        {"separator 2", S, SetU32(separator, 2), kResultBadSeparator},
        {"language 10", S, SetU32(language, 10), kResultBadLanguage},
        {"currency 10", S, SetU32(currency, 10), kResultBadCurrency},
        {"price decimals 4", S, SetU32(priceDecimals, 4), kResultBadDecimals},
        {"price digits 1", S, SetU32(priceDigits, 1), kResultBadIntegerDigits},
        {"price digits 5", S, SetU32(priceDigits, 5), kResultBadIntegerDigits},
        {"price digits 0 (unsigned)", S, SetU32(priceDigits, 0), kResultBadIntegerDigits},
        {"weight digits 1", S, SetU32(weightDigits, 1), kResultBadIntegerDigits},
        {"weight digits 5", S, SetU32(weightDigits, 5), kResultBadIntegerDigits},
        {"scheme and price digits: 8 wins", S,
         Both(SetU32(scheme, 2), SetU32(priceDigits, 5)), kResultBadIntegerDigits},
        {"scheme and separator: 4 wins", S,
         Both(SetU32(scheme, 2), SetU32(separator, 2)), kResultBadSeparator},
        {"language and price decimals: 7 wins", S,
         Both(SetU32(language, 10), SetU32(priceDecimals, 4)), kResultBadDecimals},
        {"currency and language: 6 wins", S,
         Both(SetU32(currency, 10), SetU32(language, 10)), kResultBadCurrency},
        {"weight decimals 4", kTypeDisplayTexts,
         Both(SetU32(weightDecimals, 4), RenewChecksum), kResultBadDecimals},
        {"changed byte, old checksum", kTypeDisplayTexts, changeByte, kResultBadChecksum},
        {"changed byte and weight decimals 5: 12 wins", kTypeDisplayTexts,
         Both(changeByte, SetU32(weightDecimals, 5)), kResultBadChecksum},
        {"piece flag 2", kTypeGoodsData, SetU32(piece, 2), kResultBadPieceFlag},
        {"unit 10", kTypeGoodsData, SetU32(unit, 10), kResultBadUnit},
        {"unit and piece flag: 10 wins", kTypeGoodsData,
         Both(SetU32(unit, 10), SetU32(piece, 2)), kResultBadUnit},
        {"indicator A 2", kTypeHostIndicators, SetU32(0, 2), kResultBadIndicator},
        {"book indicator 2", kTypeHostIndicators, SetU32(4, 2), kResultBadIndicator},
    };
    // The records compared around each refusal. They are all checked every time, not just the one
    // being written, so a refused record that leaks into another shows up too. The poll period is
    // watched although no row writes it.
    const std::uint32_t storedTypes[] = {kTypeDisplaySettings, kTypeDisplayTexts, kTypeGoodsData,
                                         kTypeHostIndicators, kTypeKVPollPeriod};
    for (const SetCase& c : cases) {
        std::vector<Bytes> before;
        for (std::uint32_t type : storedTypes) before.push_back(Read(type));
        // Types that Get can return start from the stored record, so the edit is the only thing
        // wrong with it. Command records cannot be read back and start from zeros.
        Bytes record = c.type == kTypeDisplayTexts || c.type == kTypeDisplaySettings ||
                               c.type == kTypeGoodsData || c.type == kTypeHostIndicators
                           ? Read(c.type)
                           : Bytes(RecordLength(c.type));
        c.edit(record);
        EXPECT_EQ(Write(c.type, record), c.expected) << c.name;
        for (std::size_t i = 0; i < std::size(storedTypes); ++i) {
            // Compares bytes, so a change in any field or padding of the stored record counts as a
            // difference.
            EXPECT_EQ(Read(storedTypes[i]), before[i]) << c.name << ": type " << storedTypes[i];
        }
    }
    EXPECT_TRUE(dispatcher_.IsInitialised());
}

// The display window's place and size are bounded to what the screen holds: its layout and
// bitmap grow with the width, so a host's 60,000 would take gigabytes.
TEST_F(DispObjectTest, SetBoundsTheDisplayWindowToTheScreen) {
    Init();
    // Taken from the platform at run time, so the expected bound follows whatever screen the test
    // runs on.
    const int screenWidth = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    struct Case { std::int32_t left, top, width; std::int32_t keptLeft, keptTop, keptWidth; };
    // A width of 640 is kept while 60,000 and 8,388,067 are cut to the screen width. The position
    // has fixed bounds instead: 2147483647 becomes 32767 and -2147483647 becomes -32767. All four
    // records are accepted, so a host learns of the cut only by reading the settings back.
    for (const Case c : {Case{10, 20, 640, 10, 20, 640}, Case{0, 0, 60000, 0, 0, screenWidth},
                         Case{0, 0, 8388067, 0, 0, screenWidth},
                         Case{2147483647, -2147483647, 320, 32767, -32767, 320}}) {
        // Starts from the stored settings, so all the other fields remain valid and the three set
        // here alone decide the outcome.
        DisplaySettings settings = ReadAs<DisplaySettings>(kTypeDisplaySettings);
        settings.windowLeft = c.left;
        settings.windowTop = c.top;
        settings.windowWidth = c.width;
        ASSERT_EQ(WriteAs(kTypeDisplaySettings, settings), kResultOk) << c.width;
        // The values are read only after a refresh, so they must hold once the display has been
        // updated with them, not just right after the record was stored.
        Refresh();
        const DisplaySettings stored = ReadAs<DisplaySettings>(kTypeDisplaySettings);
        EXPECT_EQ(stored.windowLeft, c.keptLeft) << c.left;
        EXPECT_EQ(stored.windowTop, c.keptTop) << c.top;
        EXPECT_EQ(stored.windowWidth, c.keptWidth) << c.width;
    }
}

TEST_F(DispObjectTest, SetTakesTheLimitsOfEveryField) {
    Init();
    constexpr auto S = kTypeDisplaySettings;
    // The counterpart of the refusal table: the outermost values that must still be accepted.
    // Together the two fix each limit from both sides, such as language 9 taken and 10 refused, or
    // 4 digits taken and 5 refused.
    const SetCase cases[] = {
        {"scheme 1, separator 1", S,
         Both(SetU32(offsetof(DisplaySettings, colourScheme), 1),
              SetU32(offsetof(DisplaySettings, separatorIndex), 1)), kResultOk},
        {"language 9, currency 9", S,
         Both(SetU32(offsetof(DisplaySettings, language), 9),
              SetU32(offsetof(DisplaySettings, currency), 9)), kResultOk},
        {"price decimals 3, digits 2", S,
         Both(SetU32(offsetof(DisplaySettings, priceDecimals), 3),
              Both(SetU32(offsetof(DisplaySettings, priceDigits), 2),
                   SetU32(offsetof(DisplaySettings, weightDigits), 2))), kResultOk},
        {"digits 4", S,
         Both(SetU32(offsetof(DisplaySettings, priceDigits), 4),
              SetU32(offsetof(DisplaySettings, weightDigits), 4)), kResultOk},
        {"weight decimals 0", kTypeDisplayTexts,
         Both(SetU32(offsetof(DisplayTexts, weightDecimals), 0), RenewChecksum), kResultOk},
        {"unit 9, piece goods", kTypeGoodsData,
         Both(SetU32(offsetof(GoodsData, unit), 9), SetU32(offsetof(GoodsData, pieceGoods), 1)),
         kResultOk},
        {"both indicators", kTypeHostIndicators, Both(SetU32(0, 1), SetU32(4, 1)), kResultOk},
        {"weight command 7", kTypeKVCommand, SetU32(0, 7), kResultOk},
        {"printer command 9", kTypePLCommand, SetU32(0, 9), kResultOk},
        {"printer settings", kTypePLSettings, SetU32(0, 0x12345678), kResultOk},
    };
    for (const SetCase& c : cases) {
        // Command records have no stored copy to start from or to compare with, so they are built
        // from zeros here and left after their result code below.
        Bytes record = c.type == kTypeKVCommand || c.type == kTypePLCommand
                           ? Bytes(RecordLength(c.type))
                           : Read(c.type);
        c.edit(record);
        ASSERT_EQ(Write(c.type, record), c.expected) << c.name;
        if (c.type == kTypeKVCommand || c.type == kTypePLCommand) continue;
        Bytes stored = Read(c.type);
        if (c.type == kTypeDisplaySettings) {
            // Only the fields the host owns; the screen size and the window height are the
            // dispatcher's.
            stored.resize(offsetof(DisplaySettings, windowHeight));
            // Both sides are cut at the same offset. This works only while the fields the
            // dispatcher fills in itself lie from windowHeight on, behind those the host owns.
            record.resize(offsetof(DisplaySettings, windowHeight));
        }
        if (c.type == kTypePLSettings) {
            // Only the part before pieceMode has to come back as it was written; what follows is
            // left out of the comparison.
            stored.resize(offsetof(PLSettings, pieceMode));
            record.resize(offsetof(PLSettings, pieceMode));
        }
        EXPECT_EQ(stored, record) << c.name;
    }
}

TEST_F(DispObjectTest, PointerAndLengthAreCheckedBeforeTheFields) {
    Init();
    const std::uint32_t dataTypes[] = {kTypeDispatcherControl, kTypeKVCommand, kTypeKVPollPeriod,
                                       kTypeDisplaySettings, kTypeDisplayTexts, kTypeGoodsData,
                                       kTypeHostIndicators, kTypePLCommand, kTypePLSettings,
                                       kTypePLPollPeriod};
    for (std::uint32_t type : dataTypes) {
        const std::uint32_t length = RecordLength(type);
        // All bytes 0xFF: every field check would fail.
        Bytes record(length + 1, 0xFF);
        // A null pointer is reported first, even when the length is wrong as well, as the next
        // line shows. Only then is the length compared, and it must match exactly: one byte more
        // is refused like one byte less.
        EXPECT_EQ(DispatcherSet(type, length, nullptr), kResultNullRecord) << type;
        EXPECT_EQ(DispatcherSet(type, length + 1, nullptr), kResultNullRecord) << type;
        // The buffer is one byte longer than the record, so even a call that believed this length
        // would stay inside it.
        EXPECT_EQ(DispatcherSet(type, length + 1, record.data()), kResultBadLength) << type;
        EXPECT_EQ(DispatcherSet(type, length - 1, record.data()), kResultBadLength) << type;
        EXPECT_EQ(DispatcherSet(type, 0, record.data()), kResultBadLength) << type;
    }
    // Types without data look at neither.
    for (std::uint32_t type : {kTypeNoOperation, kTypeClearDispatcherError,
                               kTypeLoadDispatcherDefaults}) {
        // These calls succeed with a meaningless length and no pointer, so a host need not prepare
        // either for them.
        EXPECT_EQ(DispatcherSet(type, 12345, nullptr), kResultOk) << type;
    }
    // Types that Set does not take.
    Bytes big(RecordLength(kTypeDispatcherInfo));
    // The weighing state and the dispatcher info can be read but not written. They get the same
    // code as numbers that are no type at all.
    for (std::uint32_t type : {std::uint32_t{kTypeWeighingState}, std::uint32_t{kTypeDispatcherInfo}, 15u,
                               16u, 0xFFFFFFFFu}) {
        EXPECT_EQ(DispatcherSet(type, RecordLength(type), big.data()), kResultBadType) << type;
        // The type is checked before the pointer: a null record of such a type still counts as a
        // bad type.
        EXPECT_EQ(DispatcherSet(type, 0, nullptr), kResultBadType) << type;
    }
}

TEST_F(DispObjectTest, GetChecksTypePointerAndLength) {
    Init();
    Bytes record(RecordLength(kTypeDispatcherInfo) + 8);
    struct Case {
        std::uint32_t type;
        std::uint32_t length;
        bool withRecord;
        std::int32_t expected;
    };
    // Get looks at the type first, then at the pointer, then at the length. So the weighing state
    // with length 63 and no record answers kResultNullRecord, and command types answer
    // kResultBadType even with a buffer. For readable types the length has to be exact: 64 fits
    // the state, 63 and 65 do not.
    const Case cases[] = {
        {kTypeWeighingState, 63, true, kResultBadLength},
        {kTypeWeighingState, 65, true, kResultBadLength},
        {kTypeWeighingState, 64, false, kResultNullRecord},
        {kTypeWeighingState, 63, false, kResultNullRecord},
        {kTypePLCommand, 524, true, kResultBadType},
        {kTypeKVCommand, 24, true, kResultBadType},
        {kTypeDispatcherControl, 4, true, kResultBadType},
        {kTypeNoOperation, 0, false, kResultBadType},
        {kTypeClearDispatcherError, 0, false, kResultBadType},
        {kTypeLoadDispatcherDefaults, 0, false, kResultBadType},
        {15, 4, true, kResultBadType},
        {kTypeDispatcherInfo, 7248, true, kResultOk},
        {kTypePLSettings, 5192, true, kResultOk},
        {kTypeDisplayTexts, 114712, false, kResultNullRecord},
        {kTypeDisplaySettings, 567, true, kResultBadLength},
    };
    Bytes big(RecordLength(kTypeDisplayTexts));
    for (const Case& c : cases) {
        // Picks the larger buffer for a length that would not fit the first, so an accepted call
        // has room for what it writes.
        void* out = c.withRecord ? (c.length > record.size() ? big.data() : record.data()) : nullptr;
        EXPECT_EQ(DispatcherGet(c.type, c.length, out), c.expected) << c.type << "/" << c.length;
    }
}

TEST_F(DispObjectTest, RecordsAtAnyAlignmentAreCopied) {
    Init();
    // An address aligned to 8 plus one is odd, so the price and the 32-bit fields of the record
    // are all misaligned. Code that read them through a typed pointer, instead of copying the
    // bytes, would break the language's alignment rules.
    alignas(8) std::uint8_t buffer[sizeof(GoodsData) + 1];
    const GoodsData goods{1.25, 2, 1, 7, 0};
    std::memcpy(buffer + 1, &goods, sizeof goods);
    ASSERT_EQ(DispatcherSet(kTypeGoodsData, sizeof goods, buffer + 1), kResultOk);
    // Wiped in between, so the values checked below can only come from the Get call and not from
    // what was written earlier.
    std::memset(buffer, 0, sizeof buffer);
    ASSERT_EQ(DispatcherGet(kTypeGoodsData, sizeof goods, buffer + 1), kResultOk);
    GoodsData back;
    // Copied into a proper object before use, since the test must not read the misaligned bytes
    // through a typed pointer either.
    std::memcpy(&back, buffer + 1, sizeof back);
    EXPECT_EQ(back.price, 1.25);
    EXPECT_EQ(back.quantity, 7u);
}

TEST_F(DispObjectTest, CommandResultsAreWrittenBackIntoTheHostsRecord) {
    Init();
    struct Case {
        std::uint32_t type;
        std::uint32_t command;
        std::size_t resultOffset;
    };
    const Case cases[] = {
        {kTypeKVCommand, 6, offsetof(KVCommand, result)},
        {kTypeKVCommand, 7, offsetof(KVCommand, result)},
        {kTypePLCommand, 6, offsetof(PLCommand, result)},
        {kTypePLCommand, 0, offsetof(PLCommand, result)},
    };
    for (const Case& c : cases) {
        // Filled with a pattern, so a write to any other byte of the record shows in the
        // comparison below.
        Bytes record(RecordLength(c.type), 0x11);
        Put(record, 0, c.command);
        // Planted so that a result the dispatcher does not write is noticed, unless the command
        // really gave 0x7777.
        Put<std::int32_t>(record, c.resultOffset, 0x7777);
        Bytes expected = record;
        ASSERT_EQ(DispatcherSet(c.type, record.size(), record.data()), kResultOk);
        // What a command returns depends on the device, so the expected value is the one the
        // dispatcher kept. The point is that it reaches the host's record and that nothing else in
        // there changes.
        Put(expected, c.resultOffset, dispatcher_.m_commandResult);
        EXPECT_EQ(record, expected) << c.type << "/" << c.command;
    }
}

// ---- stored records ----

TEST_F(DispObjectTest, PollPeriodsAreCutToTheirLimits) {
    Init();
    struct Case {
        std::uint32_t type;
        std::uint32_t given;
        std::uint32_t stored;
    };
    // The weight period is capped at 500 ms and the printer period at 5000 ms. Larger values are
    // accepted and cut rather than refused, and 0 is kept as it is. 0xFFFFFFFF ends at 5000, which
    // shows that it is treated as a large number and not as -1.
    const Case cases[] = {
        {kTypeKVPollPeriod, 800, 500}, {kTypeKVPollPeriod, 500, 500}, {kTypeKVPollPeriod, 120, 120},
        {kTypeKVPollPeriod, 0, 0},     {kTypePLPollPeriod, 6000, 5000}, {kTypePLPollPeriod, 5000, 5000},
        {kTypePLPollPeriod, 450, 450}, {kTypePLPollPeriod, 0xFFFFFFFF, 5000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WriteAs(c.type, PollPeriod{c.given}), kResultOk);
        EXPECT_EQ(ReadAs<PollPeriod>(c.type).periodMs, c.stored) << c.type << ": " << c.given;
    }
}

TEST_F(DispObjectTest, DisplaySettingsKeepTheCurrentScreenSize) {
    Init();
    auto settings = ReadAs<DisplaySettings>(kTypeDisplaySettings);
    // The host's own screen size is ignored without an error. The changed language shows that the
    // rest of the same record was stored.
    settings.screenWidth = 1;
    settings.screenHeight = 2;
    settings.language = 1;
    ASSERT_EQ(WriteAs(kTypeDisplaySettings, settings), kResultOk);
    const auto stored = ReadAs<DisplaySettings>(kTypeDisplaySettings);
    EXPECT_EQ(stored.language, 1u);
    EXPECT_EQ(stored.screenWidth, platform::GetSystemMetrics(platform::SM_CXSCREEN));
    EXPECT_EQ(stored.screenHeight, platform::GetSystemMetrics(platform::SM_CYSCREEN));
}

// The error is planted directly in the live state and read back through Get, so the check covers
// what a host would see.
TEST_F(DispObjectTest, ClearDispatcherErrorClearsTheError) {
    Init();
    dispatcher_.m_state.error = kErrorDrawing;
    ASSERT_EQ(DispatcherSet(kTypeClearDispatcherError, 0, nullptr), kResultOk);
    EXPECT_EQ(ReadAs<WeighingState>(kTypeWeighingState).error, kErrorNone);
}

TEST_F(DispObjectTest, FactoryDefaults) {
    Init();
    // Change what the defaults cover, and the owner line, which they keep.
    Bytes texts = Read(kTypeDisplayTexts);
    // Zeroes everything, so each text checked below must have been put there by the defaults and
    // cannot be left over from initialisation.
    std::memset(texts.data(), 0, texts.size());
    platform::Str16CopyToSlot(reinterpret_cast<char16_t*>(texts.data()), kTextSlotChars, u"Shop");
    // The record was edited as a whole, so its old checksum no longer fits and Set would refuse
    // it.
    RenewChecksum(texts);
    ASSERT_EQ(Write(kTypeDisplayTexts, texts), kResultOk);
    auto settings = ReadAs<DisplaySettings>(kTypeDisplaySettings);
    settings.language = 3;
    settings.windowHeight = 99;
    ASSERT_EQ(WriteAs(kTypeDisplaySettings, settings), kResultOk);
    // A period other than 0, since 0 is the default and would not show whether it was restored.
    ASSERT_EQ(WriteAs(kTypeKVPollPeriod, PollPeriod{100}), kResultOk);
    ASSERT_EQ(WriteAs(kTypePLPollPeriod, PollPeriod{100}), kResultOk);
    dispatcher_.m_state.error = kErrorDrawing;

    ASSERT_EQ(DispatcherSet(kTypeLoadDispatcherDefaults, 0, nullptr), kResultOk);

    auto defaults = std::make_unique<DisplayTexts>(ReadAs<DisplayTexts>(kTypeDisplayTexts));
    EXPECT_EQ(Slot(defaults->owner), u"Shop");
    // The checksum has to cover the kept owner line as well as the restored texts. With it in
    // step, a host can read this record and write it back unchanged without being refused.
    EXPECT_EQ(defaults->checksum, ComputeTextsChecksum(defaults.get()));
    EXPECT_EQ(Slot(defaults->pieceWords[0]), u"шт");
    EXPECT_EQ(Slot(defaults->pieceWords[1]), u"pcs");
    // A slot the defaults leave unused must be empty; the same goes for the other empty texts
    // checked below.
    EXPECT_EQ(Slot(defaults->pieceWords[2]), u"");
    EXPECT_EQ(Slot(defaults->currencies[0]), u"руб");
    EXPECT_EQ(Slot(defaults->currencies[2]), u"$");
    EXPECT_EQ(Slot(defaults->currencies[3]), u"");
    EXPECT_EQ(Slot(defaults->units[0][1]), u"100г");
    EXPECT_EQ(Slot(defaults->units[1][2]), u"g");
    EXPECT_EQ(Slot(defaults->units[1][3]), u"");
    EXPECT_EQ(Slot(defaults->captions[0][2]), u"СТОИМОСТЬ");
    EXPECT_EQ(Slot(defaults->captions[1][2]), u"TOTAL");
    EXPECT_EQ(Slot(defaults->captions[1][5]), u"Max %s%s  Min %g%s  e=%s%s  Т=-%g%s");
    EXPECT_EQ(Slot(defaults->captions[0][6]), u"Сертификаты: %s, %s, %s, %s, %s, %s, %s");
    EXPECT_EQ(Slot(defaults->captions[1][7]), u"%s");
    EXPECT_EQ(Slot(defaults->captions[2][0]), u"");
    EXPECT_EQ(defaults->separators[0], u'.');
    EXPECT_EQ(defaults->separators[1], u',');
    EXPECT_EQ(defaults->weightDecimals, 3u);
    EXPECT_EQ(Slot(defaults->fontFaces[1]), u"a_GroticCnDemi");
    EXPECT_EQ(defaults->fontWeights[2], 700);

    const auto s = ReadAs<DisplaySettings>(kTypeDisplaySettings);
    EXPECT_EQ(s.language, 0u);
    EXPECT_EQ(s.priceDecimals, 2u);
    EXPECT_EQ(s.priceDigits, 4u);
    EXPECT_EQ(s.weightDigits, 2u);
    EXPECT_EQ(Slot(s.logPath), u"\\Storage Card\\LMRDLog.txt");
    EXPECT_EQ(ReadAs<PollPeriod>(kTypeKVPollPeriod).periodMs, 0u);
    EXPECT_EQ(ReadAs<PollPeriod>(kTypePLPollPeriod).periodMs, 0u);
    EXPECT_EQ(ReadAs<WeighingState>(kTypeWeighingState).error, kErrorNone);
}

TEST(DispObjectDefaultWindow, FourByThreeOnALandscapeScreenElseTheScreenWidth) {
    struct Case {
        platform::RECT screen;
        std::int32_t windowWidth;
    };
    // On a landscape screen the width is 4/3 of the height: 768 gives 1024 and 1080 gives 1440. On
    // a portrait or square screen that would exceed the screen, as 700 would give 933, so the
    // screen width is taken instead.
    const Case cases[] = {
        {{0, 0, 1024, 768}, 1024},
        {{0, 0, 1920, 1080}, 1440},
        {{0, 0, 600, 800}, 600},
        {{0, 0, 700, 700}, 700},
    };
    for (const Case& c : cases) {
        // The screen is set before the dispatcher is created and initialised, because the default
        // width is derived from it then.
        platform::testing::SetMonitors({c.screen});
        CDispatcher dispatcher;
        ASSERT_EQ(dispatcher.Create(nullptr), 1);
        DispatcherControl init{kControlInit};
        ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof init, &init), kResultOk);
        DisplaySettings settings;
        ASSERT_EQ(DispatcherGet(kTypeDisplaySettings, sizeof settings, &settings), kResultOk);
        EXPECT_EQ(settings.windowWidth, c.windowWidth) << c.screen.right << "x" << c.screen.bottom;
        EXPECT_EQ(settings.screenWidth, c.screen.right);
        EXPECT_EQ(settings.screenHeight, c.screen.bottom);
        // Each row uses a dispatcher of its own, so this one is stopped before the next is created
        // and the exported functions reach the right one.
        dispatcher.Stop();
    }
    // The simulated monitors belong to the process and not to this test, so they are put back for
    // the tests that follow.
    platform::testing::SetMonitors({});
}

// ---- cost and rounding ----

TEST_F(DispObjectTest, CostIsPriceTimesWeightOrQuantityRounded) {
    Init();
    struct Case {
        const char* name;
        std::uint32_t priceDecimals;
        std::uint32_t weightDecimals;
        double price;
        double liveWeight;
        std::uint32_t pieceGoods;
        std::uint32_t quantity;
        double roundedPrice;
        double weight;
        double cost;
    };
    // Price and weight are rounded before they are multiplied, and the product is rounded again.
    // With one weight decimal 1.26 becomes 1.3, so the cost is 2.6 and not 2.52; 3.33 times 0.333
    // is 1.10889 and becomes 1.11. Piece goods use the quantity instead of the weight: 3 pieces at
    // 3.5 cost 10.5 although 5.0 lies on the scale. Negative values keep their sign.
    const Case cases[] = {
        {"by weight", 2, 3, 12.34, 0.5, 0, 0, 12.34, 0.5, 6.17},
        {"price rounded", 2, 3, 12.346, 2.0, 0, 0, 12.35, 2.0, 24.7},
        {"weight rounded", 2, 3, 10.0, 1.23456, 0, 0, 10.0, 1.235, 12.35},
        {"cost rounded", 2, 3, 3.33, 0.333, 0, 0, 3.33, 0.333, 1.11},
        {"whole price", 0, 3, 99.6, 1.5, 0, 0, 100.0, 1.5, 150.0},
        {"three price decimals", 3, 3, 1.23456, 2.0, 0, 0, 1.235, 2.0, 2.47},
        {"one weight decimal", 2, 1, 2.0, 1.26, 0, 0, 2.0, 1.3, 2.6},
        {"whole weight", 2, 0, 2.0, 1.6, 0, 0, 2.0, 2.0, 4.0},
        {"piece goods", 2, 3, 3.5, 5.0, 1, 3, 3.5, 5.0, 10.5},
        {"no pieces", 2, 3, 3.5, 5.0, 1, 0, 3.5, 5.0, 0.0},
        {"negative weight", 2, 3, 2.0, -0.5, 0, 0, 2.0, -0.5, -1.0},
        {"negative price", 2, 3, -2.0, 1.5, 0, 0, -2.0, 1.5, -3.0},
    };
    for (const Case& c : cases) {
        // Settings and texts are written before the goods, so that the goods and the weight are
        // worked out with this row's numbers of decimals.
        auto settings = ReadAs<DisplaySettings>(kTypeDisplaySettings);
        settings.priceDecimals = c.priceDecimals;
        ASSERT_EQ(WriteAs(kTypeDisplaySettings, settings), kResultOk) << c.name;
        Bytes texts = Read(kTypeDisplayTexts);
        Put(texts, offsetof(DisplayTexts, weightDecimals), c.weightDecimals);
        // The weight decimals belong to the texts record, so changing them requires a new checksum
        // before the record is written.
        RenewChecksum(texts);
        ASSERT_EQ(Write(kTypeDisplayTexts, texts), kResultOk) << c.name;
        ASSERT_EQ(WriteAs(kTypeGoodsData, GoodsData{c.price, 0, c.pieceGoods, c.quantity, 0}),
                  kResultOk) << c.name;
        // Planted in the live state as if the scale had reported it. The rounding shows in the
        // record that Get returns.
        dispatcher_.m_state.weight = c.liveWeight;

        const auto state = ReadAs<WeighingState>(kTypeWeighingState);
        // Compared within a few units in the last place, since values such as 24.7 or 1.235 have
        // no exact binary form.
        EXPECT_DOUBLE_EQ(state.weight, c.weight) << c.name;
        EXPECT_DOUBLE_EQ(state.cost, c.cost) << c.name;
        // The price is read back rounded too, so a host sees the price the cost was worked out
        // with: 12.346 comes back as 12.35.
        EXPECT_DOUBLE_EQ(ReadAs<GoodsData>(kTypeGoodsData).price, c.roundedPrice) << c.name;
    }
}

// ---- readiness bits of a read state ----

TEST_F(DispObjectTest, PrintingAllowedOnlyAfterASuccessfulLastPrintWithAllValuesShown) {
    Init();
    struct Case {
        std::uint32_t printerState;
        std::uint32_t readiness;
        double price;  // of piece goods: a negative price shows "---"
        std::uint32_t expected;
    };
    // Bit 0 survives only if bit 3 is set, the printer state is kDeviceWorking and the price can
    // be shown. So 0x7, which lacks bit 3, becomes 0x6, and 0xF becomes 0xE with a printer error
    // or a negative price. The other bits are left alone, and 0x2 has nothing to clear.
    const Case cases[] = {
        {kDeviceWorking, 0xF, 1.0, 0xF},
        {kDeviceWorking, 0x7, 1.0, 0x6},
        {kDevicePLError, 0xF, 1.0, 0xE},
        {kDeviceNotConnected, 0x9, 1.0, 0x8},
        {kDeviceWorking, 0x2, 1.0, 0x2},
        {kDeviceWorking, 0xF, -1.0, 0xE},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WriteAs(kTypeGoodsData, GoodsData{c.price, 0, 1, 1, 0}), kResultOk);
        // Planted after the goods have been written and right before the read, so that the read
        // works on exactly these bits.
        dispatcher_.m_state.plState = c.printerState;
        dispatcher_.m_state.readiness = c.readiness;
        EXPECT_EQ(ReadAs<WeighingState>(kTypeWeighingState).readiness, c.expected)
            << c.printerState << "/" << c.readiness << "/" << c.price;
        // The clearing acts on the live bits.
        EXPECT_EQ(dispatcher_.m_state.readiness, c.expected);
    }
}

// ---- warm-up ----

TEST_F(DispObjectTest, WarmUpShowsFifteenStepsOnePerRefreshThenEnds) {
    Init();
    ASSERT_EQ(Control(kControlStartWarmUp), kResultOk);  // its refresh shows step 0
    EXPECT_TRUE(dispatcher_.IsWarmUp());
    WeighingState state;
    // The code differs from kResultOk, but the record is filled all the same; a host must not
    // treat this answer as a failure.
    ASSERT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultWarmUpState);
    EXPECT_EQ(state.error, kErrorWarmUp);
    // The start has shown step 0 and these 13 refreshes show steps 1 to 13. With step 14 below
    // that makes fifteen, and the warm-up must still be on until that last one.
    for (int step = 1; step < 14; ++step) {
        ASSERT_EQ(Refresh(), kResultOk);
        EXPECT_TRUE(dispatcher_.IsWarmUp()) << "after step " << step;
    }
    ASSERT_EQ(Refresh(), kResultOk);  // step 14
    EXPECT_FALSE(dispatcher_.IsWarmUp());
    ASSERT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultOk);
    // The warm-up marks itself through the error field, so ending it has to clear that mark as
    // well.
    EXPECT_EQ(state.error, kErrorNone);
}

TEST_F(DispObjectTest, DuringTheWarmUpTheStateIsSynthesisedAndRecordsAreNotApplied) {
    Init();
    // Stored before the warm-up, so that the end of the test can tell this price from the 9.0 sent
    // in the middle of it.
    ASSERT_EQ(WriteAs(kTypeGoodsData, GoodsData{2.0, 0, 0, 0, 0}), kResultOk);
    ASSERT_EQ(Control(kControlStartWarmUp), kResultOk);
    // Live values are planted after the start, because the start refreshes the dispatcher itself.
    // All of them differ from 0, so each zero in the answer must come from the warm-up.
    dispatcher_.m_state.weight = 1.5;
    dispatcher_.m_state.tare = 0.25;
    dispatcher_.m_state.cost = 3.0;
    dispatcher_.m_state.kvStatus = 0x5;
    dispatcher_.m_state.kvState = kDeviceKVError;
    dispatcher_.m_state.kvError = -7;
    dispatcher_.m_state.plFlags = 0x25;
    dispatcher_.m_state.plError = 4;
    dispatcher_.m_state.readiness = 0xF;

    WeighingState state;
    ASSERT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultWarmUpState);
    // Weight, tare and cost are hidden as 0 and the error is replaced, while the device states,
    // flags and error numbers pass through as they are.
    EXPECT_EQ(state.weight, 0.0);
    EXPECT_EQ(state.tare, 0.0);
    EXPECT_EQ(state.cost, 0.0);
    EXPECT_EQ(state.error, kErrorWarmUp);
    EXPECT_EQ(state.kvStatus, 0x5u);
    EXPECT_EQ(state.kvState, kDeviceKVError);
    EXPECT_EQ(state.kvError, -7);
    EXPECT_EQ(state.plFlags, 0x25u);
    EXPECT_EQ(state.plError, 4);
    // The readiness bits are the exception to leaving live values alone: 0xF is reduced to 0x8 in
    // the answer and in the live state.
    EXPECT_EQ(state.readiness, 0x8u);
    EXPECT_EQ(dispatcher_.m_state.readiness, 0x8u);
    EXPECT_EQ(dispatcher_.m_state.weight, 1.5) << "the live weight stays";

    // Valid records are taken but neither stored nor executed.
    ASSERT_EQ(WriteAs(kTypeGoodsData, GoodsData{9.0, 3, 0, 0, 0}), kResultOk);
    // Accepted with kResultOk although it has no effect, so the code alone does not tell a host
    // that its record was dropped.
    ASSERT_EQ(WriteAs(kTypeKVPollPeriod, PollPeriod{100}), kResultOk);
    KVCommand command{};
    command.command = 6;
    // A value other than 0, so the check below shows that the result is set to 0 even though the
    // command is not executed.
    command.result = 777;
    ASSERT_EQ(DispatcherSet(kTypeKVCommand, sizeof command, &command), kResultOk);
    EXPECT_EQ(command.result, 0);
    PLCommand print{};
    print.command = 1;
    print.result = 777;
    ASSERT_EQ(DispatcherSet(kTypePLCommand, sizeof print, &print), kResultOk);
    EXPECT_EQ(print.result, 0);
    // Invalid ones are still refused.
    EXPECT_EQ(WriteAs(kTypeGoodsData, GoodsData{9.0, 10, 0, 0, 0}), kResultBadUnit);
    // A stop is not applied either: the warm-up runs to its end.
    ASSERT_EQ(Control(kControlStop), kResultOk);
    EXPECT_TRUE(dispatcher_.IsInitialised());
    // Each refresh shows one step, so the loop ends after at most the remaining fourteen; a
    // refresh that fails leaves the test at once.
    while (dispatcher_.IsWarmUp()) {
        ASSERT_EQ(Refresh(), kResultOk);
    }
    EXPECT_TRUE(dispatcher_.IsInitialised());
    // The price from before the warm-up is still there, and the period of 100 ms was not kept for
    // later either.
    EXPECT_EQ(ReadAs<GoodsData>(kTypeGoodsData).price, 2.0);
    EXPECT_EQ(ReadAs<PollPeriod>(kTypeKVPollPeriod).periodMs, 0u);
}

TEST_F(DispObjectTest, AnEarlierErrorEndsTheWarmUpAtItsFirstRefresh) {
    Init();
    // (A drawing error, 22, is cleared by the display's update that comes before the step.)
    for (std::uint32_t error : {kErrorNoCustomerWindow}) {
        // Planted before the start, whose own refresh then finds it. The warm-up is over by the
        // time the call returns, and the earlier error is still reported instead of being replaced
        // by the warm-up's mark.
        dispatcher_.m_state.error = error;
        ASSERT_EQ(Control(kControlStartWarmUp), kResultOk);
        EXPECT_FALSE(dispatcher_.IsWarmUp()) << error;
        EXPECT_EQ(ReadAs<WeighingState>(kTypeWeighingState).error, error);
    }
}

// The redraw timer runs only from the first warm-up on: every 500 ms during it, driving its
// steps, and every 5000 ms after it.
TEST_F(DispObjectTest, TheRedrawTimerStartsWithTheWarmUpAndSlowsDownAfterIt) {
    // Counts timer messages of the dispatcher's window only, through the hook below, which sees
    // each message before it is dispatched.
    int ticks = 0;
    const platform::HWND window = dispatcher_.Window();
    const auto previous = platform::SetPreTranslateHook([&](platform::MSG& msg) {
        if (msg.hwnd == window && msg.message == platform::WM_TIMER) ++ticks;
        // Returning false lets the message continue to the window, so counting the ticks does not
        // keep them from driving the warm-up.
        return false;
    });
    Init();
    // Longer than one period of 500 ms, so a timer that was already running would have ticked at
    // least once.
    platform::testing::PumpMessages(700);
    EXPECT_EQ(ticks, 0) << "before the first warm-up";

    ASSERT_EQ(Control(kControlStartWarmUp), kResultOk);
    // Its ticks advance the warm-up without the host.
    const int counter = dispatcher_.m_warmUpCounter;
    // Both conditions are needed: the counter must move on, and a tick must have arrived, while
    // this test makes no call of its own. The 1500 ms leave room for about three periods.
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0 && dispatcher_.m_warmUpCounter > counter; }, 1500))
        << "during the warm-up";
    // Finishes the remaining steps by hand; waiting for the timer alone would take up to seven
    // seconds.
    while (dispatcher_.IsWarmUp()) {
        ASSERT_EQ(Refresh(), kResultOk);
    }
    ticks = 0;
    // More than two periods of 500 ms but far less than 5000 ms, so no tick at all means that the
    // timer has slowed down.
    platform::testing::PumpMessages(1200);
    EXPECT_EQ(ticks, 0) << "after the warm-up";
    // The hook refers to local variables of this test, so it has to be replaced before they go out
    // of scope.
    platform::SetPreTranslateHook(previous);
}

TEST_F(DispObjectTest, StopDuringTheRunKillsTheTimersAndLeavesNoMessageBehind) {
    Init();
    ASSERT_EQ(Control(kControlStartWarmUp), kResultOk);
    // Posted rather than sent, so it waits in the queue like the message of a poll thread and may
    // still be there when the dispatcher stops.
    ASSERT_EQ(platform::PostMessage(dispatcher_.Window(), WM_DISPATCHER_KV_CHANGED), platform::TRUE);
    // A stop is not applied during a warm-up, so the warm-up has to be over before the command
    // below can take effect.
    while (dispatcher_.IsWarmUp()) {
        ASSERT_EQ(Refresh(), kResultOk);
    }
    ASSERT_EQ(Control(kControlStop), kResultOk);
    EXPECT_TRUE(WaitIdle(2000));
}

// The poll threads' messages: a weight message is not taken during the warm-up or while
// weight polling is paused, a printer message not during the warm-up. A message that is
// taken replaces the marked live values with what the devices report.
TEST_F(DispObjectTest, PollMessagesAreTakenOnlyOutsideTheWarmUp) {
    Init();
    // A message counts as taken when the weight no longer equals this value, so it has to be one
    // that the devices would not report.
    constexpr double kMarkedWeight = 7.777;
    struct Case {
        const char* name;
        bool warmUp;
        bool paused;
        platform::UINT message;
        bool taken;
    };
    // The pause concerns weight messages only: a printer message is still taken while weight
    // polling is paused. The warm-up holds back both kinds.
    const Case cases[] = {
        {"weight", false, false, WM_DISPATCHER_KV_CHANGED, true},
        {"weight in warm-up", true, false, WM_DISPATCHER_KV_CHANGED, false},
        {"weight while paused", false, true, WM_DISPATCHER_KV_CHANGED, false},
        {"printer", false, false, WM_DISPATCHER_PL_CHANGED, true},
        {"printer in warm-up", true, false, WM_DISPATCHER_PL_CHANGED, false},
        {"printer while weight paused", false, true, WM_DISPATCHER_PL_CHANGED, true},
    };
    for (const Case& c : cases) {
        // Lets everything pending settle first, so that no earlier message can overwrite the
        // values planted below.
        ASSERT_TRUE(WaitIdle(2000));
        if (c.warmUp) {
            ASSERT_EQ(Control(kControlStartWarmUp), kResultOk);
        }
        dispatcher_.m_kvPollingPaused = c.paused;
        // Planted only after the warm-up has started, because starting it refreshes the dispatcher
        // and could change them.
        dispatcher_.m_state.kvState = kDeviceWorking;
        dispatcher_.m_state.weight = kMarkedWeight;
        dispatcher_.m_state.plState = kDevicePLNotReady;
        // Sent rather than posted: only this message, without the redraw timer's ticks.
        platform::SendMessage(dispatcher_.Window(), c.message);
        const bool weightTaken = dispatcher_.m_state.weight != kMarkedWeight;
        const bool printerTaken = dispatcher_.m_state.plState != kDevicePLNotReady;
        if (c.message == WM_DISPATCHER_KV_CHANGED) {
            EXPECT_EQ(weightTaken, c.taken) << c.name;
        } else {
            EXPECT_EQ(printerTaken, c.taken) << c.name;
            // A printer message must leave the weight alone in every case, whether it is taken or
            // not.
            EXPECT_FALSE(weightTaken) << c.name;
        }
        // Ends a warm-up this row has started, since the next row may need the dispatcher outside
        // of it.
        while (dispatcher_.IsWarmUp()) {
            ASSERT_EQ(Refresh(), kResultOk);
        }
        // The flag was set directly on the dispatcher that all rows share, so it is reset here and
        // not left to the next row.
        dispatcher_.m_kvPollingPaused = false;
    }
}

// ---- notification of the host ----

TEST_F(DispObjectTest, NotificationsReachTheHostsTopLevelWindows) {
    // Declared before the window, because the window's procedure writes into it by reference and
    // must not outlive it.
    std::vector<std::pair<platform::WPARAM, platform::LPARAM>> received;
    const platform::HWND host = platform::CreatePopupWindow(
        platform::RECT{0, 0, 10, 10},
        [&](platform::HWND hwnd, platform::UINT msg, platform::WPARAM w, platform::LPARAM l) {
            // Other messages reach a top-level window as well, so only notifications are recorded;
            // everything still goes on to the default procedure.
            if (msg == WM_DISPATCHER_NOTIFY) received.emplace_back(w, l);
            return platform::DefWindowProc(hwnd, msg, w, l);
        });
    ASSERT_NE(host, nullptr);
    // Not initialised: no device thread posts anything of its own meanwhile.
    dispatcher_.NotifyHost(kNotifyWeighing);
    dispatcher_.NotifyHost(kNotifyPrinter);
    // The notifications arrive only while messages are pumped, so the test pumps until both are
    // there, for two seconds at most.
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }, 2000));
    // The kind of notification travels in the second parameter while the first is 0, and the two
    // arrive in the order they were sent.
    EXPECT_EQ(received[0], std::make_pair(platform::WPARAM{0}, kNotifyWeighing));
    EXPECT_EQ(received[1], std::make_pair(platform::WPARAM{0}, kNotifyPrinter));
    // Destroyed while the list is still alive, so a late message cannot write into a list that no
    // longer exists.
    platform::DestroyWindow(host);
}

}  // namespace
