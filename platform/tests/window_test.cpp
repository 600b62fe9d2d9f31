// Windows: geometry and coordinate mapping, z-order and where mouse input goes, disabled
// windows, key translation and screen metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Checks window geometry, stacking, input routing and lifetime through the public window calls and
// simulated input. Windows made with the fixture's Recorder append their mouse and key messages to
// one shared list as these records, in order of arrival, and pass every message on to
// DefWindowProc. Tests post clicks or keys, drain the queue with WaitIdle, then read the list;
// stacking tests ask WindowFromPoint instead. Top-level windows are kept in a list that TearDown
// destroys, and children go with their parents.
struct Input {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    int x, y;
};

// Windows that record their input messages.
class PlatformWindowTest : public ::testing::Test {
protected:
    // The proc captures the fixture, so a window that uses it must be destroyed before the fixture
    // is.
    WNDPROC Recorder() {
        return [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // Only these messages are kept, so paints and other traffic do not disturb tests that
            // expect an exact or empty list.
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_MOUSEMOVE || m == WM_KEYDOWN ||
                m == WM_CHAR || m == WM_SYSKEYDOWN)
                input.push_back({h, m, w, GET_X_LPARAM(l), GET_Y_LPARAM(l)});
            return DefWindowProc(h, m, w, l);
        };
    }
    HWND Popup(RECT r, DWORD style = WS_VISIBLE) {
        HWND h = CreatePopupWindow(r, Recorder(), style);
        owned.push_back(h);
        return h;
    }
    // Every child made here gets the id 7, which is what GetDlgItem looks up. It is not added to
    // owned, because its parent's destruction takes it along.
    HWND Child(HWND parent, RECT r) { return CreateChildWindow(parent, r, Recorder(), WS_VISIBLE, 7); }
    void TearDown() override {
        // The list may hold windows that a test has destroyed already; DestroyWindow on such a
        // handle just returns FALSE.
        for (HWND h : owned) DestroyWindow(h);
        // Drops any monitors a test has set up, so the next test finds the default screen.
        platform::testing::SetMonitors({});
        platform::testing::WaitIdle();
    }
    std::vector<Input> Of(UINT msg) const {
        std::vector<Input> out;
        std::copy_if(input.begin(), input.end(), std::back_inserter(out), [msg](const Input& i) { return i.msg == msg; });
        return out;
    }

    std::vector<Input> input;
    std::vector<HWND> owned;
};

TEST_F(PlatformWindowTest, ChildCoordinatesAreRelativeToTheParentClient) {
    HWND top = Popup({100, 50, 500, 450});
    HWND child = Child(top, {20, 30, 120, 80});
    HWND grandchild = Child(child, {5, 5, 25, 25});
    RECT wr;
    ASSERT_TRUE(GetWindowRect(grandchild, &wr));
    // Offsets add up along the chain: 100 + 20 + 5 across and 50 + 30 + 5 down.
    EXPECT_EQ(wr.left, 125);
    EXPECT_EQ(wr.top, 85);
    RECT cr;
    GetClientRect(child, &cr);
    // A client rectangle starts at 0, so right and bottom are the size: 120 - 20 and 80 - 30.
    EXPECT_EQ(cr.right, 100);
    EXPECT_EQ(cr.bottom, 50);
    POINT p{130, 90};
    // The grandchild's origin is (125, 85) on the screen, which leaves (5, 5).
    ScreenToClient(grandchild, &p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    ClientToScreen(grandchild, &p);
    EXPECT_EQ(p.x, 130);
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    MoveWindow(child, 0, 0, 10, 10);
    GetWindowRect(grandchild, &wr);
    // Only the child's own offset changed, from 20 to 0, so the grandchild is now at 100 + 0 + 5.
    EXPECT_EQ(wr.left, 105) << "children move with their parent";
}

TEST_F(PlatformWindowTest, NewestAndJustShownWindowsAreOnTop) {
    HWND a = Popup({0, 0, 200, 200});
    HWND b = Popup({100, 100, 300, 300});
    // The windows overlap from 100 to 200, so (150, 150) tells which is on top, while (50, 50)
    // below belongs to a alone.
    EXPECT_EQ(WindowFromPoint({150, 150}), b) << "newest on top";
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(WindowFromPoint({50, 50}), nullptr);
    ShowWindow(a, SW_SHOW);
    EXPECT_EQ(WindowFromPoint({150, 150}), a) << "just shown on top";
    BringWindowToTop(b);
    EXPECT_EQ(WindowFromPoint({150, 150}), b);
    // The parent starts at (100, 100), so on the screen the children cover 100 to 200 and 150 to
    // 250 in both directions; (160, 160) is in both and (110, 110) only in the first.
    HWND c1 = Child(b, {0, 0, 100, 100});
    HWND c2 = Child(b, {50, 50, 150, 150});
    EXPECT_EQ(WindowFromPoint({160, 160}), c2) << "newest child on top of its sibling";
    EXPECT_EQ(WindowFromPoint({110, 110}), c1);
    EXPECT_EQ(WindowFromPoint({290, 110}), b) << "outside the children: the parent";
}

// Screens owned by a main window, a dialog owned by one of them and a status window: what
// each step raises, the touch at the shared point finds (the order the display stacks).
TEST_F(PlatformWindowTest, OwnedWindowsStayAboveTheirOwnerAndTopMostAboveAll) {
    HWND main = Popup({0, 0, 400, 400});
    HWND screen1 = CreatePopupWindow({0, 0, 400, 400}, Recorder(), WS_VISIBLE, "", main);
    // The owner passed here is a child of main; ownership must settle on its top-level window,
    // which is checked below.
    HWND screen2 = CreatePopupWindow({100, 100, 300, 300}, Recorder(), WS_VISIBLE, "", Child(main, {0, 0, 9, 9}));
    HWND dialog = CreatePopupWindow({150, 150, 250, 250}, Recorder(), WS_VISIBLE, "", screen2);
    HWND status = Popup({190, 190, 210, 210});
    // These were made without Popup, so they are added by hand for TearDown to destroy.
    owned.insert(owned.end(), {screen1, screen2, dialog});
    // The status window covers only 190 to 210, so the probes at (160, 160) miss it and those at
    // (200, 200) hit it.
    SetWindowTopMost(status, TRUE);
    EXPECT_EQ(GetWindowOwner(screen2), main) << "a child's top-level window owns";

    // The steps share one set of windows and run in order; each starts from the stacking the one
    // before it left, so moving or removing a step changes what the later ones must find.
    struct Step {
        const char* what;
        std::function<void()> act;
        POINT at;
        // The window made last does not exist yet when the table is built, so its handle is looked
        // up in owned when the step is checked.
        HWND found;  // nullptr: the window made last
    };
    const Step steps[] = {
        {"created in order", [] {}, {160, 160}, dialog},
        {"the owner raised: its screens above it", [&] { ShowWindow(main, SW_SHOW); }, {160, 160}, dialog},
        {"the owner brought to top", [&] { BringWindowToTop(main); }, {50, 50}, screen1},
        {"a screen raised over its sibling", [&] { ShowWindow(screen1, SW_SHOW); }, {160, 160}, screen1},
        {"the sibling again, with its dialog", [&] { BringWindowToTop(screen2); }, {160, 160}, dialog},
        {"a new window: below the top-most one", [&] { owned.push_back(Popup({0, 0, 400, 400})); }, {200, 200}, status},
        {"no longer top-most: a window raised goes over it",
         [&] { SetWindowTopMost(status, FALSE); BringWindowToTop(owned.back()); }, {200, 200}, nullptr},
        {"a hidden owner hides nothing it owns", [&] { BringWindowToTop(main); ShowWindow(main, SW_HIDE); }, {160, 160}, dialog},
        {"the owner gone: its windows stay", [&] { DestroyWindow(main); BringWindowToTop(screen1); }, {160, 160}, screen1},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(WindowFromPoint(step.at), step.found ? step.found : owned.back()) << step.what;
    }
    // Destroying the owner cuts the link but leaves the owned window alive.
    EXPECT_EQ(GetWindowOwner(screen1), nullptr);
    DestroyWindow(status);
}

TEST_F(PlatformWindowTest, ReleaseGoesToTheWindowUnderThePointWithClientCoordinates) {
    HWND a = Popup({0, 0, 200, 200});
    HWND b = Popup({300, 0, 500, 200});
    HWND child = Child(b, {50, 60, 150, 160});
    platform::testing::MouseDown(a, 10, 20);
    // Window a sits at the screen origin, so its client point is also the screen point: 360 - 300
    // - 50 gives 10 across and 70 - 0 - 60 gives 10 down in the child.
    platform::testing::MouseMove(a, 360, 70);  // a's client point over b's child
    platform::testing::MouseUp(a, 360, 70);
    platform::testing::WaitIdle();
    auto downs = Of(WM_LBUTTONDOWN), ups = Of(WM_LBUTTONUP), moves = Of(WM_MOUSEMOVE);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, a);
    EXPECT_EQ(downs[0].x, 10);
    EXPECT_EQ(downs[0].y, 20);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].hwnd, child) << "no capture: the release goes where it happens";
    EXPECT_EQ(ups[0].x, 10);
    EXPECT_EQ(ups[0].y, 10);
    ASSERT_EQ(moves.size(), 1u);
    // The move, like the release, is routed by position and not by the window named in the call.
    EXPECT_EQ(moves[0].hwnd, child);
}

TEST_F(PlatformWindowTest, DisabledPopupAndItsChildrenGetNoMouseInput) {
    HWND back = Popup({0, 0, 400, 400});
    HWND popup = Popup({100, 100, 300, 300}, WS_VISIBLE | WS_DISABLED);
    HWND child = Child(popup, {10, 10, 60, 60});
    platform::testing::Click(popup, 50, 50);
    // The child itself is enabled; it is the disabled popup above it that keeps the click away.
    platform::testing::Click(child, 5, 5);
    platform::testing::WaitIdle();
    EXPECT_TRUE(input.empty()) << "nor does the window behind it get the click";
    EnableWindow(popup, TRUE);
    platform::testing::Click(child, 5, 5);
    platform::testing::WaitIdle();
    ASSERT_EQ(Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(Of(WM_LBUTTONUP)[0].hwnd, child);
    // EnableWindow reports whether the window was disabled before the call, so FALSE means it was
    // enabled.
    EXPECT_FALSE(EnableWindow(child, FALSE)) << "it was enabled before";
    // Removes the messages of the click that did arrive, so the check below sees only the next
    // one.
    input.clear();
    platform::testing::Click(child, 5, 5);
    platform::testing::WaitIdle();
    EXPECT_TRUE(input.empty());
    (void)back;
}

TEST_F(PlatformWindowTest, KeysBecomeVirtualKeysAndCp1251Characters) {
    HWND h = Popup({0, 0, 100, 100});
    // Each case lists message and wParam in order: the virtual key for a key message, the CP1251
    // byte for a character. A Cyrillic letter carries the virtual key of the place it has on a
    // Russian keyboard, so 0xFF comes with 'Z'. Enter, F5, Escape and Alt+X are expected to give
    // no WM_CHAR.
    struct Case {
        const char* name;
        std::function<void()> press;
        std::vector<std::pair<UINT, WPARAM>> expected;
    } cases[] = {
        {"Enter", [&] { platform::testing::KeyPress(h, VK_RETURN); }, {{WM_KEYDOWN, VK_RETURN}}},
        {"F5", [&] { platform::testing::KeyPress(h, VK_F5); }, {{WM_KEYDOWN, VK_F5}}},
        {"Escape", [&] { platform::testing::KeyPress(h, VK_ESCAPE); }, {{WM_KEYDOWN, VK_ESCAPE}}},
        {"letter", [&] { platform::testing::TypeText(h, "q"); }, {{WM_KEYDOWN, 'Q'}, {WM_CHAR, 'q'}}},
        {"digit", [&] { platform::testing::TypeText(h, "7"); }, {{WM_KEYDOWN, '7'}, {WM_CHAR, '7'}}},
        {"space", [&] { platform::testing::TypeText(h, " "); }, {{WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '}}},
        {"Cyrillic ya", [&] { platform::testing::TypeText(h, "\xFF"); }, {{WM_KEYDOWN, 'Z'}, {WM_CHAR, 0xFF}}},
        {"Cyrillic YO", [&] { platform::testing::TypeText(h, "\xA8"); }, {{WM_KEYDOWN, 0xC0}, {WM_CHAR, 0xA8}}},
        {"Alt+X", [&] { platform::testing::KeyPress(h, 'X', true); }, {{WM_SYSKEYDOWN, 'X'}}},
    };
    for (const Case& c : cases) {
        input.clear();
        c.press();
        platform::testing::WaitIdle();
        // Only message and wParam are compared; the comparison also fails on an extra message or a
        // changed order.
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const Input& i : input) got.emplace_back(i.msg, i.wp);
        EXPECT_EQ(got, c.expected) << c.name;
    }
    EXPECT_EQ(GetFocus(), h);
}

TEST_F(PlatformWindowTest, ScreenMetricsDefaultAndConfiguredSecondMonitor) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    // The monitors stand side by side, the second lower than the first: the virtual screen is 1824
    // wide, the right edge of the second, and 768 high, the height of the taller one.
    platform::testing::SetMonitors({{0, 0, 1024, 768}, {1024, 0, 1824, 600}});
    EXPECT_EQ(GetMonitorCount(), 2);
    RECT second = GetMonitorRect(1);
    EXPECT_EQ(second.left, 1024);
    EXPECT_EQ(second.Width(), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1824);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 768);
    // Indexes start at 0, so 2 is past the end of two monitors and gives an empty rectangle.
    EXPECT_EQ(GetMonitorRect(2).Width(), 0);
}

TEST_F(PlatformWindowTest, DestroyNotifiesParentFirstAndKillsTheWholeTree) {
    std::vector<HWND> destroyed;
    // A proc of its own, because Recorder does not keep WM_DESTROY. It refers to the local list,
    // so the windows must be gone before the test returns.
    auto proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_DESTROY) destroyed.push_back(h);
        return DefWindowProc(h, m, w, l);
    };
    HWND top = CreatePopupWindow({0, 0, 100, 100}, proc, WS_VISIBLE);
    HWND child = CreateChildWindow(top, {0, 0, 50, 50}, proc);
    HWND grandchild = CreateChildWindow(child, {0, 0, 10, 10}, proc);
    EXPECT_TRUE(DestroyWindow(top));
    // WM_DESTROY runs from the top down, so a parent's handler comes before those of its children.
    EXPECT_EQ(destroyed, (std::vector<HWND>{top, child, grandchild}));
    for (HWND h : {top, child, grandchild}) EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(CreateChildWindow(top, {0, 0, 1, 1}, proc), nullptr) << "no child of a dead parent";
}

// What the display shows follows the window's flag: a child made without WS_VISIBLE stays off
// the display when its parent is shown, before or after it was made, until ShowWindow shows it;
// a visible grandchild shows only with it.
TEST_F(PlatformWindowTest, ChildrenAreOnTheDisplayExactlyWhenTheirFlagSaysSo) {
    namespace pt = platform::testing;
    // The cases cross the child's initial flag with whether the parent was shown before or after
    // the child was made; the outcome must depend on the flag alone.
    struct Case {
        const char* what;
        bool parentShownFirst;
        DWORD style;
    };
    const Case cases[] = {
        {"hidden child, parent shown after", false, 0},
        {"hidden child, parent shown before", true, 0},
        {"visible child, parent shown after", false, WS_VISIBLE},
        {"visible child, parent shown before", true, WS_VISIBLE},
    };
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    for (const Case& c : cases) {
        HWND top = Popup({0, 0, 200, 100}, c.parentShownFirst ? DWORD{WS_VISIBLE} : DWORD{0});
        HWND child = CreateChildWindow(top, {10, 10, 110, 60}, Recorder(), c.style, 1);
        // The grandchild always has the visible flag, so whether it reaches the display depends
        // only on the windows above it.
        HWND grandchild = CreateChildWindow(child, {0, 0, 20, 20}, Recorder(), WS_VISIBLE, 2);
        SetWindowBackground(top, blue);
        SetWindowBackground(child, red);
        if (!c.parentShownFirst) ShowWindow(top, SW_SHOW);
        auto check = [&](bool shown, const char* step) {
            // Lets pending shows and paints finish before the state and the pixels are read.
            pt::WaitIdle();
            EXPECT_EQ(IsWindowVisible(child) != FALSE, shown) << c.what << ", " << step;
            EXPECT_EQ(pt::ShownOnDisplay(child), shown) << c.what << ", " << step;
            EXPECT_EQ(pt::ShownOnDisplay(grandchild), shown) << c.what << ", " << step;
            // Parent point (80, 40) lies inside the child, which spans 10 to 110 by 10 to 60, but
            // outside the grandchild's corner, so it is red with the child shown and the parent's
            // blue without it.
            EXPECT_EQ(pt::GrabWindow(top).GetPixel(80, 40), shown ? red : blue) << c.what << ", " << step;
        };
        const bool visible = (c.style & WS_VISIBLE) != 0;
        check(visible, "made");
        // Flips the child to the opposite of how it was made, so both directions are covered.
        ShowWindow(child, visible ? SW_HIDE : SW_SHOW);
        check(!visible, "switched");
        ShowWindow(top, SW_HIDE);
        EXPECT_FALSE(pt::ShownOnDisplay(child)) << c.what << ", parent hidden";
        ShowWindow(top, SW_SHOW);
        // Hiding and showing the parent must keep the child's flag as the switch left it, not as
        // it was made.
        check(!visible, "parent shown again");
    }
}

TEST_F(PlatformWindowTest, UserDataTextAndCursorCounter) {
    HWND h = Popup({0, 0, 10, 10});
    EXPECT_EQ(GetWindowUserData(h), 0u);
    SetWindowUserData(h, 0x1234);
    EXPECT_EQ(GetWindowUserData(h), 0x1234u);
    SetWindowText(h, " Orvin version 1.0.0");
    // The leading space has to survive, so the text is stored without trimming.
    EXPECT_EQ(GetWindowText(h), " Orvin version 1.0.0");
    // ShowCursor returns the new count, which starts at 0; the second call also brings it back to
    // 0 for later tests.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

}  // namespace
