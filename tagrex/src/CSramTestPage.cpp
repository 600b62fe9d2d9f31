// Step 1: the memory test. A failing test reports the address, the value read and the value
// expected, which its reply carries in the status, version and sensor fields.
#include "CServiceCounters.h"
#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;

namespace {
constexpr std::uint32_t kTestFoundError = 0x10001;
}  // namespace

void CSramTestPage::OnButton(int id) {
    if (id == kTestId) RunMemoryTest();
}

void CSramTestPage::RunMemoryTest() {
    ShowText(kResultId, "Подождите, идет проверка.."_cp1251);
    if (Label().MemoryTest() != 0) {
        SetDlgItemText(kResultId, kNoLinkText);
        return;
    }
    std::uint32_t counted = 1;
    if (Label().GetaResultCode() != 0) {
        const auto address = static_cast<std::uint32_t>(Label().GetaStatus()) +
                             (static_cast<std::uint32_t>(Label().GetMinorVersion()) << 24) +
                             (static_cast<std::uint32_t>(Label().GetMajorVersion()) << 16);
        SetDlgItemText(kResultId,
                       FormatText("Ошибка! Адрес: 0x%x, прочитали 0x%x, ожидали 0x%x"_cp1251.data(), address,
                                  static_cast<unsigned>(Label().GetaSnsrPE()),
                                  static_cast<unsigned>(Label().GetaSnsrLAB())));
        counted = kTestFoundError;
    } else {
        SetDlgItemText(kResultId, kNoErrorsText);
    }
    if (g_pServiceCounters != nullptr) {
        g_pServiceCounters->Add(CServiceCounters::kMemoryTests, counted);
        g_pServiceCounters->Write();
    }
}
