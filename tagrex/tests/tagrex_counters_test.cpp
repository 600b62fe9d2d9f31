// The service counters in the usage-counter record shared with the scale program: kept only
// on a scale, the identity copied in, the scale program's words left as it wrote them, and
// the record written whole with its checksum.
#include "TagrexTestSupport.h"

#include <array>
#include <string>

#include <platform/files.h>

#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;
using namespace tagrex_test;
using W = CServiceWizardDlg;

namespace {

class TagrexCountersTest : public TWizardTest {
protected:
    static std::string Record() {
        std::string data;
        ReadWholeFile(CZRUsageCounters::kCounterFile, data);
        return data;
    }
    static bool RecordIsValid() {
        const std::string data = Record();
        return CZRUsageCounters::IsValidRecord(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
};

TEST_F(TagrexCountersTest, WithoutTheProductFolderTestsRunAndNothingIsWritten) {
    makeProductFolder = false;
    OpenWizard();
    Click(W::kLinkStep, CLinkTestPage::kTestId);
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kResultId), std::string(kNoErrorsText));
    wizard.reset();
    EXPECT_FALSE(CounterFileExists());
}

TEST_F(TagrexCountersTest, FirstStartWritesAValidRecordWithTheIdentity) {
    std::string identity;
    for (int i = 0; i < 16; ++i) identity += static_cast<char>(0x11 * (i + 1));
    CreateFolder("c:\\Windows");
    ASSERT_TRUE(WriteFileDurable(CZRUsageCounters::kIdentityFile, identity));
    OpenWizard();
    ASSERT_TRUE(CounterFileExists());
    const std::string record = Record();
    ASSERT_EQ(record.size(), CZRUsageCounters::kRecordSize);
    EXPECT_EQ(record.substr(0, 8), identity.substr(0, 8));
    EXPECT_EQ(record.substr(8, 44), std::string(44, '\0'));
    EXPECT_TRUE(RecordIsValid());
}

TEST_F(TagrexCountersTest, ScaleProgramCountsWrittenMeanwhileAreKept) {
    auto scale = std::make_unique<CZRUsageCounters>();  // the scale program runs
    OpenWizard();
    Click(W::kLinkStep, CLinkTestPage::kTestId);
    scale.reset();  // it shuts down, writing its words
    scale = std::make_unique<CZRUsageCounters>();  // and starts again
    Click(W::kSramStep, CSramTestPage::kTestId);
    EXPECT_EQ(FileWord(CZRUsageCounters::kStarts), 2u);
    EXPECT_EQ(FileWord(CZRUsageCounters::kRunning), 1u);
    EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), 1u);
    EXPECT_EQ(FileWord(CServiceCounters::kMemoryTests), 1u);
    EXPECT_TRUE(RecordIsValid());
    // The scale program keeps the service counters too.
    scale.reset();
    wizard.reset();
    EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), 1u);
    EXPECT_EQ(FileWord(CZRUsageCounters::kRunning), 0u);
}

TEST_F(TagrexCountersTest, CountsGoOnFromTheRecordOfTheLastRun) {
    OpenWizard();
    Click(W::kSramStep, CSramTestPage::kTestId);
    wizard.reset();
    OpenWizard();
    Click(W::kSramStep, CSramTestPage::kTestId);
    EXPECT_EQ(FileWord(CServiceCounters::kMemoryTests), 2u);
}

// The checksum is not checked when reading: a whole record with a wrong one keeps every
// count and gets a correct checksum at the next write; a short one starts from zero.
TEST_F(TagrexCountersTest, ADamagedChecksumKeepsTheCountsAShortRecordStartsFromZero) {
    struct Case {
        const char* what;
        std::size_t length;
        std::uint32_t memoryTests;
    };
    const Case cases[] = {{"damaged checksum", CZRUsageCounters::kRecordSize, 0x7F7F7F80u},
                          {"short record", CZRUsageCounters::kRecordSize - 1, 1u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreateFolder("c:\\Windows");
        const std::string damaged(c.length, '\x7F');
        ASSERT_TRUE(WriteFileDurable(CZRUsageCounters::kCounterFile, damaged));
        OpenWizard();
        Click(W::kSramStep, CSramTestPage::kTestId);
        EXPECT_EQ(FileWord(CServiceCounters::kMemoryTests), c.memoryTests);
        EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), c.memoryTests == 1 ? 0u : 0x7F7F7F7Fu);
        EXPECT_EQ(FileWord(CZRUsageCounters::kStarts), c.memoryTests == 1 ? 0u : 0x7F7F7F7Fu);
        EXPECT_TRUE(RecordIsValid());
        wizard.reset();
    }
}

}  // namespace
