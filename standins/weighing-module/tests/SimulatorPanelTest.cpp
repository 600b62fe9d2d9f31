// The simulator panel as a person uses it: the load typed in, the check boxes for stability,
// overload and faults, the readings it shows, the four keys reaching the keyboard stand-in,
// the title bar that drags it and the button that folds it (both kept for the next start),
// and the panel opened by the first control when the environment asks for it.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "KlavrinSim.h"
#include "ModuleFixture.h"
#include "SimulatorPanel.h"

#include "platform/dialog.h"
#include "platform/registry.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace standins::weighing {
namespace {

using namespace platform::literals;


// Each test gets the panel opened over a freshly set up module. The helpers drive it by item id
// through its window handle, so a test checks either the module state behind the panel or the text
// the panel shows.
class StandinsSimulatorPanelTest : public StandinsModuleTest {
protected:
    void SetUp() override {
        StandinsModuleTest::SetUp();
        // A fatal failure in these steps keeps the test body from running, so the helpers can use
        // the handle and its dialog without checking them again.
        panel_ = OpenSimulatorPanel();
        ASSERT_NE(panel_, nullptr);
        ASSERT_NE(Dialog::FromHandle(panel_), nullptr);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the panel goes first, while the module fixture it was opened
        // over is still up.
        CloseSimulatorPanel();
        StandinsModuleTest::TearDown();
    }

    // Types through the edit field as a person would, then waits for the message queue to run dry,
    // so the panel has handled the input before the caller looks at the module state.
    void TypeLoad(const std::string& text) {
        Dialog::FromHandle(panel_)->SetDlgItemText(kPanelLoad, "");
        platform::testing::TypeItemText(panel_, kPanelLoad, text);
        platform::testing::WaitIdle();
    }
    void Click(int id) {
        platform::testing::ClickItem(panel_, id);
        platform::testing::WaitIdle();
    }
    std::string Readings() { return Dialog::FromHandle(panel_)->GetDlgItemText(kPanelReadings); }
    // Waits for the panel's refresh to show a text containing part.
    bool ShowsSoon(const std::string& part) {
        // Keeps messages flowing while it polls, since the refresh needs them. Gives up at the
        // limit of 2000 and answers false, so the caller can print the readings it saw last.
        return platform::testing::PumpUntil([&] { return Readings().find(part) != std::string::npos; }, 2000);
    }

    HWND panel_ = nullptr;
};

TEST_F(StandinsSimulatorPanelTest, TypedLoadGoesOnThePan) {
    struct Case {
        const char* typed;
        double load;   // on the pan afterwards; a text that is no number leaves 2.5
    };
    // A comma serves as the decimal sign as well as a point, blanks around the number are ignored
    // and a negative load is taken. The last four texts are refused and must not touch the load.
    const Case cases[] = {{"1.25", 1.25}, {"0,75", 0.75}, {" 3 ", 3},  {"-0.1", -0.1},
                          {"abc", 2.5},   {"1.2.3", 2.5}, {"1e9", 2.5}, {"-", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Puts 2.5 on the pan before each row. A refused text then shows as an unchanged 2.5, and
        // no row depends on the one before.
        UpdateModule([](ModuleState& s) { s.load = 2.5; });
        TypeLoad(c.typed);
        EXPECT_DOUBLE_EQ(GetModuleState().load, c.load);
    }
    // A refused text is also reported to the user: the readings then say that it is not a number.
    TypeLoad("x");
    EXPECT_NE(Readings().find("не число"_cp1251.data()), std::string::npos);
}

TEST_F(StandinsSimulatorPanelTest, CheckBoxesSetStabilityOverloadAndFaults) {
    struct Case {
        int id;
        const char* name;
        // Reads the state a box controls, so that one loop can serve a plain flag, a bit of
        // forcedStatus and the silent box, which is the inverse of answering.
        bool (*on)(const ModuleState&);
    };
    const Case cases[] = {
        {kPanelStable, "stable", [](const ModuleState& s) { return s.stable; }},
        {kPanelOverload, "overload", [](const ModuleState& s) { return ((s.forcedStatus >> kBitOverload) & 1) != 0; }},
        {kPanelZeroFault, "zero fault", [](const ModuleState& s) { return ((s.forcedStatus >> kBitZeroFault) & 1) != 0; }},
        {kPanelMeasureFault, "measurement fault",
         [](const ModuleState& s) { return ((s.forcedStatus >> kBitMeasureFault) & 1) != 0; }},
        {kPanelSilent, "silent", [](const ModuleState& s) { return !s.answering; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes start from different states, so the test compares with the value found here.
        // The first click must flip it and the second must bring it back, which also leaves the
        // module unchanged for the next row.
        const bool before = c.on(GetModuleState());
        Click(c.id);
        EXPECT_NE(c.on(GetModuleState()), before);
        Click(c.id);
        EXPECT_EQ(c.on(GetModuleState()), before);
    }
}

TEST_F(StandinsSimulatorPanelTest, ShowsWhatTheModuleReports) {
    // The link has to be up for the readings to say so below.
    ASSERT_EQ(module_.ConnectAt(1, 6), kDone);
    // The panel shows the net weight: 1.5 - 0.25 = 1.250. A stable, weighable load with a tare
    // sets three status bits, listed as 0 3 4.
    UpdateModule([](ModuleState& s) {
        s.load = 1.5;
        s.tare = 0.25;
    });
    EXPECT_TRUE(ShowsSoon("1.250")) << Readings();
    EXPECT_TRUE(ShowsSoon("связь есть"_cp1251.data())) << Readings();
    EXPECT_TRUE(ShowsSoon("Биты состояния: 0 3 4"_cp1251.data())) << Readings();
    // A load of 20 is beyond both the maximum and the overload point, which leaves bits 6 and 8.
    // The bits for a weighable load, a tare and stability go out with this change.
    UpdateModule([](ModuleState& s) {
        s.load = 20;
        s.tare = 0;
        s.stable = false;
    });
    EXPECT_TRUE(ShowsSoon("Биты состояния: 6 8"_cp1251.data())) << Readings();
}

// The keyboard takes a plain function pointer, which cannot carry captures, so the recorded keys
// live at namespace scope. The mutex covers delivery on another thread than the test's.
std::mutex g_keysMutex;
std::vector<int> g_keys;

void RecordKey(int keyFunction) {
    std::lock_guard<std::mutex> lock(g_keysMutex);
    g_keys.push_back(keyFunction);
}

TEST_F(StandinsSimulatorPanelTest, KeysReachTheKeyboardOnlyWhenItIsStarted) {
    HMODULE keyboard = LoadLibrary(keyboard::kLibraryName);
    ASSERT_NE(keyboard, nullptr) << LibraryLastError();
    auto setFunction = GetProc<void (*)(void (*)(int))>(keyboard, "SetKBFunction");
    auto start = GetProc<int (*)(int)>(keyboard, "Start");
    ASSERT_TRUE(setFunction && start);
    // Puts the keyboard back to its unstarted state, which the first click below relies on.
    keyboard::ResetKeyboard();

    Click(kPanelKeyZero);
    EXPECT_NE(Readings().find("Клавиатура не запущена"_cp1251.data()), std::string::npos);

    // Cleared without the lock, which works because RecordKey is registered only on the next line.
    // The list outlives a single run of the test, so it must be emptied here.
    g_keys.clear();
    setFunction(RecordKey);
    ASSERT_EQ(start(keyboard::kDefaultPort), 1);
    for (int id : {kPanelKeyZero, kPanelKeyTare, kPanelKeyFeed, kPanelKeyPrint}) Click(id);
    // Keys are delivered asynchronously; without this wait the comparison could run before the
    // last one arrives.
    ASSERT_TRUE(keyboard::WaitKeysDelivered());
    {
        std::lock_guard<std::mutex> lock(g_keysMutex);
        // Order matters as well as content: zero arrives as 1, tare as 2, feed as 4 and print as
        // 5.
        EXPECT_EQ(g_keys, (std::vector<int>{1, 2, 4, 5}));
    }
    EXPECT_EQ(Readings().find("Клавиатура"_cp1251.data()), std::string::npos);
    keyboard::ResetKeyboard();
    FreeLibrary(keyboard);
}

RECT PanelRect(HWND panel) {
    RECT r{};
    GetWindowRect(panel, &r);
    return r;
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

std::optional<std::uint32_t> Kept(const char* name) {
    return RegGetDword(HKEY_CURRENT_USER, "\\Software\\Standins\\SimulatorPanel", name);
}

// A press on the title bar and a release elsewhere move the panel by the pointer's way, and
// the place is kept; a press anywhere else on the panel moves nothing.
TEST_F(StandinsSimulatorPanelTest, TheTitleBarDragsThePanelToAPlaceThatIsKept) {
    const RECT before = PanelRect(panel_);
    platform::testing::MouseDownAt(ScreenPoint(panel_, 60, 40 + 180));   // on the readings
    platform::testing::MouseUpAt(ScreenPoint(panel_, 160, 40 + 250));
    platform::testing::WaitIdle();
    EXPECT_EQ(PanelRect(panel_).left, before.left);
    EXPECT_EQ(PanelRect(panel_).top, before.top);

    platform::testing::MouseDownAt(ScreenPoint(panel_, 50, 10));         // on the title bar
    platform::testing::WaitIdle();
    platform::testing::MouseUpAt(ScreenPoint(panel_, 150, 200));
    platform::testing::WaitIdle();
    const RECT after = PanelRect(panel_);
    EXPECT_EQ(after.left, before.left + 100);
    EXPECT_EQ(after.top, before.top + 190);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(Kept("Left"), static_cast<std::uint32_t>(after.left));
    EXPECT_EQ(Kept("Top"), static_cast<std::uint32_t>(after.top));

    // The drag is over: the pointer's next ways move nothing.
    platform::testing::MouseMove(panel_, 20, 20);
    platform::testing::MouseUpAt(ScreenPoint(panel_, 120, 120));
    platform::testing::WaitIdle();
    EXPECT_EQ(PanelRect(panel_).left, after.left);

    CloseSimulatorPanel();
    panel_ = OpenSimulatorPanel();
    ASSERT_NE(panel_, nullptr);
    EXPECT_EQ(PanelRect(panel_).left, after.left);
    EXPECT_EQ(PanelRect(panel_).top, after.top);
}

// The fold button leaves only the title bar; the panel opens again folded until it is
// unfolded.
TEST_F(StandinsSimulatorPanelTest, TheFoldButtonLeavesOnlyTheTitleBar) {
    const RECT full = PanelRect(panel_);
    Click(kPanelFold);
    EXPECT_EQ(PanelRect(panel_).bottom - PanelRect(panel_).top, kPanelTitleHeight);
    EXPECT_EQ(PanelRect(panel_).left, full.left);
    EXPECT_EQ(Dialog::FromHandle(panel_)->GetDlgItemText(kPanelFold), "+");
    EXPECT_EQ(Kept("Folded"), 1u);

    CloseSimulatorPanel();
    panel_ = OpenSimulatorPanel();
    ASSERT_NE(panel_, nullptr);
    EXPECT_EQ(PanelRect(panel_).bottom - PanelRect(panel_).top, kPanelTitleHeight);
    Click(kPanelFold);
    EXPECT_EQ(PanelRect(panel_).bottom - PanelRect(panel_).top, full.bottom - full.top);
    EXPECT_EQ(Kept("Folded"), 0u);
}

// A kept place is taken only while the title bar stays on the screen: a smaller screen, or a
// place dragged nearly off it, gives the first place at the right edge again.
TEST_F(StandinsModuleTest, AKeptPlaceIsTakenOnlyWhereTheTitleBarCanBeReached) {
    module_.Destroy();
    HWND panel = OpenSimulatorPanel();
    ASSERT_NE(panel, nullptr);
    const RECT first = PanelRect(panel);
    const int width = first.right - first.left;
    CloseSimulatorPanel();
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int left, top;
        bool taken;
    };
    const Case cases[] = {
        {20, 30, true},
        {40 - width, 30, true},             // 40 pixels of the bar stay on the screen
        {39 - width, 30, false},
        {screenW - 40, 30, true},
        {screenW - 39, 30, false},
        {20, -1, false},
        {20, screenH - kPanelTitleHeight, true},
        {20, screenH - kPanelTitleHeight + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "\\Software\\Standins\\SimulatorPanel", "Left",
                                static_cast<std::uint32_t>(c.left)));
        ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "\\Software\\Standins\\SimulatorPanel", "Top",
                                static_cast<std::uint32_t>(c.top)));
        panel = OpenSimulatorPanel();
        ASSERT_NE(panel, nullptr);
        const RECT r = PanelRect(panel);
        EXPECT_EQ(r.left, c.taken ? c.left : first.left);
        EXPECT_EQ(r.top, c.taken ? c.top : first.top);
        CloseSimulatorPanel();
    }
}

// The panel of a host: opened by the first control when SCALE_SIMULATOR_PANEL asks.
TEST_F(StandinsModuleTest, PanelOpensWithTheFirstControlWhenAsked) {
    // The fixture already holds a live control. It has to go, or the one created in the loop would
    // not be the first.
    module_.Destroy();
    struct Case {
        const char* value;   // null: unset
        bool opens;
    };
    const Case cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) {
            ::setenv("SCALE_SIMULATOR_PANEL", c.value, 1);
        } else {
            ::unsetenv("SCALE_SIMULATOR_PANEL");
        }
        // Both are made anew for each row, so every row starts with no live control and the
        // variable is looked at again.
        HostedModule first, second;
        ASSERT_TRUE(first.Create(parent_)) << first.Error();
        const HWND panel = SimulatorPanelWindow();
        EXPECT_EQ(panel != nullptr, c.opens);
        ASSERT_TRUE(second.Create(parent_)) << second.Error();
        // The second control neither opens a panel of its own nor replaces the first one's. In the
        // rows that open nothing, both sides are null.
        EXPECT_EQ(SimulatorPanelWindow(), panel);
        first.Destroy();
        EXPECT_EQ(SimulatorPanelWindow(), panel);   // open while a control lives
        second.Destroy();
        EXPECT_EQ(SimulatorPanelWindow(), nullptr);
        // The old handle is kept to prove that the window itself was destroyed and not merely
        // forgotten. Rows without a panel have no handle to test.
        if (panel) {
            EXPECT_FALSE(IsWindow(panel));
        }
    }
    ::unsetenv("SCALE_SIMULATOR_PANEL");
}

}  // namespace
}  // namespace standins::weighing
