// The main window's event pump: every message of the pump table becomes one ExecuteZREvent
// call with its type, kind, argument and busy check; keys arrive once, as key code or as
// character; Alt combinations do nothing.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include <platform/testing.h>
#include <platform/window.h>

#include <uikit/RefreshMainWindow.h>

#include "core/manager.h"
#include "core_test_support.h"

namespace {

// The tests post messages and key presses to a main window whose manager is replaced by a
// recorder. When the window starts, it calls NewManager, and RecordingMainWindow hands back a
// RecordingManager that writes into two vectors the window owns. After each input the message loop
// must run until idle, because only then has the pump made its calls. The recorded Event values
// are then compared field by field, order included.
struct Event {
    int type, kind, argument, checkBusy;
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os) {
    *os << "E(" << e.type << ", " << e.kind << ", " << e.argument << ", " << e.checkBusy << ")";
}

// A manager that only records what the pump hands it.
class RecordingManager : public CZRManager {
public:
    explicit RecordingManager(std::vector<Event>* events, std::vector<unsigned>* codes)
        : events_(events), codes_(codes) {}
    ~RecordingManager() override = default;
    platform::BOOL Create() override { return platform::TRUE; }
    // Nothing is dropped or carried out here, so each call of the pump leaves one entry with its
    // arguments unchanged.
    platform::BOOL ExecuteZREvent(int type, int kind, int argument, platform::BOOL checkBusy) override {
        events_->push_back({type, kind, argument, checkBusy});
        return platform::TRUE;
    }
    void ShowErrorCode(unsigned code) override { codes_->push_back(code); }

private:
    // Not owned: the vectors belong to RecordingMainWindow, so the records stay when the window
    // replaces or deletes its manager.
    std::vector<Event>* events_;
    std::vector<unsigned>* codes_;
};

class RecordingMainWindow : public CLumeraDlg {
public:
    std::vector<Event> events;
    std::vector<unsigned> codes;
    int managersMade = 0;

protected:
    std::unique_ptr<CZRManager> NewManager() override {
        ++managersMade;
        return std::make_unique<RecordingManager>(&events, &codes);
    }
};

class CorePump : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create(nullptr));
        hwnd = window.GetSafeHwnd();
        ASSERT_TRUE(platform::testing::WaitIdle());
        ASSERT_EQ(window.managersMade, 1);  // WM_SCALE_START made it
        window.events.clear();
    }
    // Ends the window, and with it the manager, while the vectors that the manager points to still
    // exist.
    void TearDown() override { window.DestroyWindow(); }

    // Posting only queues the message, so the events are read after WaitIdle. The caller gets a
    // copy; the window's own list stays filled until the next clear.
    std::vector<Event> EventsOfPost(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) {
        window.events.clear();
        platform::PostMessage(hwnd, msg, w, l);
        platform::testing::WaitIdle();
        return window.events;
    }

    core_test::WorkFolder folder;
    RecordingMainWindow window;
    platform::HWND hwnd = nullptr;
};

TEST_F(CorePump, PrivateMessagesBecomeOneEventEach) {
    struct Case {
        platform::UINT msg;
        platform::WPARAM w;
        platform::LPARAM l;
        Event expected;
    };
    // The expected fields are type, kind, argument and busy check. A keyboard message with wParam
    // 5 gives {7, 5, 0, 1}; the three socket messages share type 8, differ by kinds 0, 1 and 2,
    // and take the argument from lParam.
    const Case cases[] = {
        {WM_GOL_EVENT, 17, 0, {2, 17, 0, 1}},
        {WM_GOL_TIMER, 5, 0, {1, 5, 0, 1}},
        {WM_SCALE_STOP, 1, 0, {4, 1, 0, 1}},
        {WM_SCALE_EVENT, 4, 99, {4, 0, 0, 1}},  // wParam is the type, lParam is not read
        {WM_SCALE_EVENT, 2, 0, {2, 0, 0, 1}},
        {WM_SCALE_COMMAND, 1, 1, {6, 1, 1, 0}},  // commands skip the busy check
        {WM_SCALE_COMMAND, 4, 3, {6, 4, 3, 0}},
        {WM_SCALE_KEYBOARD, 5, 0, {7, 5, 0, 1}},
        {WM_SOCKET_ACCEPT, 10061, 0, {8, 0, 0, 1}},  // the socket error is not passed on
        {WM_SOCKET_RECEIVE, 0, 1, {8, 1, 1, 1}},
        {WM_SOCKET_CLOSE, 0, 1, {8, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        EXPECT_EQ(EventsOfPost(c.msg, c.w, c.l), std::vector<Event>{c.expected});
    }
}

TEST_F(CorePump, ErrorCodesGoToTheManagersLog) {
    EXPECT_TRUE(EventsOfPost(WM_SCALE_ERRORCODE, 4003, 0).empty());
    EXPECT_EQ(window.codes, std::vector<unsigned>{4003});
}

// RefreshMainWindow sends WM_SCALE_RAISE past the pump: the main window shows itself.
TEST_F(CorePump, RaiseShowsTheMainWindow) {
    // Hidden first, so that being visible afterwards shows that the raise had an effect.
    platform::ShowWindow(hwnd, platform::SW_HIDE);
    RefreshMainWindow("Title.bmp");
    EXPECT_TRUE(platform::IsWindowVisible(hwnd));
    EXPECT_TRUE(window.events.empty());
}

TEST_F(CorePump, AnotherStartReplacesTheManager) {
    EventsOfPost(WM_SCALE_START, 0, 0);
    // One manager from SetUp plus one from this second start.
    EXPECT_EQ(window.managersMade, 2);
}

TEST_F(CorePump, KeysArriveOnceAsKeyCodeOrAsCharacter) {
    struct Case {
        platform::UINT vk;
        bool alt;
        std::vector<Event> expected;
    };
    // Argument 0 marks a key code and 1 a character. Enter, Escape and Backspace have a character
    // as well as a key code, and so do '7' and Space, so a pump that passed on both would record
    // two events for one press.
    const Case cases[] = {
        {platform::VK_RETURN, false, {{3, platform::VK_RETURN, 0, 1}}},
        {platform::VK_ESCAPE, false, {{3, platform::VK_ESCAPE, 0, 1}}},
        {platform::VK_BACK, false, {{3, platform::VK_BACK, 0, 1}}},
        {platform::VK_F5, false, {{3, platform::VK_F5, 0, 1}}},
        {platform::VK_LEFT, false, {{3, platform::VK_LEFT, 0, 1}}},
        {'7', false, {{3, '7', 1, 1}}},
        {platform::VK_SPACE, false, {{3, ' ', 1, 1}}},
        {platform::VK_F4, true, {}},  // Alt+F4 does nothing
        {'X', true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        window.events.clear();
        platform::testing::KeyPress(hwnd, c.vk, c.alt);
        platform::testing::WaitIdle();
        EXPECT_EQ(window.events, c.expected);
    }
}

TEST_F(CorePump, LettersArriveOnlyAsCharacters) {
    platform::testing::KeyPress(hwnd, 'K');
    platform::testing::WaitIdle();
    // A key code passed on beside the character would make this 2. The case of the letter is left
    // open below, since only the single character event matters.
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, 3);
    EXPECT_EQ(window.events[0].argument, 1);
    EXPECT_TRUE(window.events[0].kind == 'k' || window.events[0].kind == 'K');
}

// A box open over the main window takes its own keys; the core does not see them.
TEST_F(CorePump, KeysOfAnotherDialogAreThatDialogs) {
    CZRMessageDlg box("title", "text", CZRMessageDlg::kInformation, 0);
    ASSERT_TRUE(box.Create(hwnd));
    platform::testing::KeyPress(box.GetSafeHwnd(), platform::VK_F5);
    platform::testing::TypeText(box.GetSafeHwnd(), "12");
    platform::testing::WaitIdle();
    EXPECT_TRUE(window.events.empty());
}

}  // namespace
