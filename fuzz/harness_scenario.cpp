// Scenario files of self-service (from the back office or a USB stick): loaded at scale 1 or
// scaled down, every element built on a CGOL, every screen shown and painted, the texts,
// buttons and pictures refreshed, touches resolved, saved and loaded again.
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "gol/gol.h"
#include "platform/app.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "selfservice/CScenario.h"
#include "uikit/ReportErrorCode.h"

namespace {

CGOL& Gol() {
    static CGOL* gol = [] {
        fuzzworld::Application();
        const std::string pictures = fuzzworld::WorkingFolder() + "/pics/";
        fuzzworld::Put("pics/.folder", "");
        for (const char* name : {"GOLEmpty.bmp", "c_dgray.bmp", "c_lgray.bmp", "SRD.bmp", "SRU.bmp", "SEBU.bmp"})
            platform::CBitmap(8, 8, platform::RGB(100, 100, 100)).SaveBmp(pictures + name);
        const platform::HWND owner = platform::CreatePopupWindow(
            platform::RECT{0, 0, 10, 10},
            [](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                return platform::DefWindowProc(h, m, w, l);
            },
            0);
        g_hMainWindow = owner;
        auto* g = new CGOL();  // kept for the whole run
        g->m_bShowErrorBoxes = FALSE;
        g->Init(owner, pictures.c_str());
        return g;
    }();
    return *gol;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CGOL& gol = Gol();
    FuzzInput in(data, size);
    const double scale = (in.U8() & 1) ? 2.0 : 1.0;
    fuzzworld::Put("fuzz.ssc", in.Rest());
    auto scenario = std::make_unique<CScenario>(0, scale, platform::FALSE, &gol);
    if (!scenario->Load("fuzz.ssc")) return 0;
    scenario->CreateAll();
    scenario->ShowFirstScreen();
    platform::PumpWaitingMessages();
    for (const auto& window : scenario->windows) {
        scenario->ShowScreen(window->id);
        platform::PumpWaitingMessages();
    }
    scenario->RefreshButtons();
    scenario->RefreshTexts();
    scenario->RefreshPictures();
    scenario->SetScreenTitle("title");
    for (const auto& button : scenario->buttons) {
        int action = 0, param = 0;
        scenario->ResolveTouch(button->golId, &action, &param);
    }
    platform::PumpWaitingMessages();
    scenario->Save("again.ssc");
    scenario = std::make_unique<CScenario>(0, 1.0, platform::FALSE, &gol);
    scenario->Load("again.ssc");
    return 0;
}
