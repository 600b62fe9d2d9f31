// Touches: the window and then its objects from the top down, push and toggle buttons,
// stuck buttons, suspended input; and the keypad typing into a linked text or posting keys.
#include "GOLTestFixture.h"

namespace {
// The window sits at (100, 100) and is 400 pixels square. The button covers x and y from 10 to 59
// inside it, so a touch at (20, 20) hits both. SetUp ends with Take(), so that a test's first
// check sees only what the test itself caused.
class GOLTouchTest : public GOLTest {
protected:
    void SetUp() override {
        GOLTest::SetUp();
        font = Font();
        wnd = gol->NewWindow(0, 100, 100, 400, 400, "back.bmp");
        btn = gol->NewButton(wnd, 10, 10, 50, 50, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0);
        Take();
    }
    // x and y count from the window's own corner, as the button's place does. The wait lets the
    // messages of the click be handled before the caller looks at events or status.
    void Click(int x, int y) {
        platform::testing::Click(WindowOf(wnd), x, y);
        platform::testing::WaitIdle();
    }
    std::uint16_t font = 0, wnd = 0, btn = 0;
};
}  // namespace

TEST_F(GOLTouchTest, ReleaseOnAButtonGivesWindowThenButton) {
    Click(20, 20);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, btn}));
    EXPECT_EQ(gol->GetStatus(btn), 0);
}

TEST_F(GOLTouchTest, ReleaseOutsideStillReleasesThePushButtonOnce) {
    platform::testing::MouseDown(WindowOf(wnd), 20, 20);
    platform::testing::WaitIdle();
    EXPECT_EQ(gol->GetStatus(btn), 1);
    // This window starts at x = 600, past the first one's right edge at 500, so the release below
    // lands outside the window that holds the pressed button. The button must still come up, and
    // its event precedes that of the window touched.
    std::uint16_t other = gol->NewWindow(0, 600, 100, 100, 100, "back.bmp");
    Take();
    platform::testing::MouseUp(WindowOf(other), 50, 50);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{btn, other}));
    EXPECT_EQ(gol->GetStatus(btn), 0);
}

// The last argument, 1, makes a toggle, where the fixture's 0 makes a push button. A full click
// flips the status from 0 to 1 and it stays there. A press inside that is released at (300, 300)
// gives the window's event alone and leaves the status at 1.
TEST_F(GOLTouchTest, ToggleActsOnReleaseInsideOnly) {
    std::uint16_t toggle =
        gol->NewButton(wnd, 100, 10, 50, 50, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 1);
    Click(110, 20);
    EXPECT_EQ(gol->GetStatus(toggle), 1);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, toggle}));
    platform::testing::MouseDown(WindowOf(wnd), 110, 20);
    platform::testing::MouseUp(WindowOf(wnd), 300, 300);
    platform::testing::WaitIdle();
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd}));
    EXPECT_EQ(gol->GetStatus(toggle), 1);
}

// With a left edge of 10 and a width of 50 the last column that hits is 59, as 10 + 50 = 60
// already lies outside. The same holds for the rows.
TEST_F(GOLTouchTest, AnObjectsAreaTakesItsLeftAndTopEdgesButNotItsRightAndBottom) {
    const struct {
        int x, y;
        bool hit;
    } kCases[] = {{10, 10, true}, {59, 59, true}, {60, 20, false}, {20, 60, false}, {9, 20, false}, {20, 9, false}};
    for (const auto& c : kCases) {
        Click(c.x, c.y);
        EXPECT_EQ(Events(), c.hit ? (std::vector<WPARAM>{wnd, btn}) : (std::vector<WPARAM>{wnd})) << c.x << "," << c.y;
    }
}

TEST_F(GOLTouchTest, HiddenOrDisabledObjectsTakeNoTouch) {
    gol->SetEnable(btn, FALSE);
    Click(20, 20);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd}));
    // Enabled again first, so that the second click tests hiding alone.
    gol->SetEnable(btn, TRUE);
    gol->SetShow(btn, FALSE);
    Click(20, 20);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd}));
}

// A button disabled or hidden while pressed stays down through the release, as it takes no
// touch then; it must not keep the next tap from giving its one event.
TEST_F(GOLTouchTest, AButtonDisabledOrHiddenWhilePressedWorksAgainLater) {
    // Lambdas without captures convert to plain function pointers, which is why the GOL and the
    // button's number are passed in as arguments.
    const struct {
        const char* name;
        void (*away)(CGOL&, std::uint16_t);
        void (*back)(CGOL&, std::uint16_t);
    } kCases[] = {
        {"disabled", [](CGOL& g, std::uint16_t b) { g.SetEnable(b, FALSE); },
         [](CGOL& g, std::uint16_t b) { g.SetEnable(b, TRUE); }},
        {"hidden", [](CGOL& g, std::uint16_t b) { g.SetShow(b, FALSE); },
         [](CGOL& g, std::uint16_t b) { g.SetShow(b, TRUE); }},
    };
    for (const auto& c : kCases) {
        platform::testing::MouseDown(WindowOf(wnd), 20, 20);
        platform::testing::WaitIdle();
        c.away(*gol, btn);
        platform::testing::MouseUp(WindowOf(wnd), 20, 20);
        EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd})) << c.name;
        c.back(*gol, btn);
        Click(20, 20);
        EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, btn})) << c.name;
        EXPECT_EQ(gol->GetStatus(btn), 0) << c.name;
    }
}

// The second button covers the same rectangle and, being created later, lies on top. While
// m_bMouseToAll is set the touch goes on to the button beneath; once it is FALSE the first object
// hit ends the search. The window reports first either way.
TEST_F(GOLTouchTest, TopmostFirstAndMouseToAll) {
    std::uint16_t over = gol->NewButton(wnd, 10, 10, 50, 50, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0);
    Take();
    Click(20, 20);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, over, btn}));
    gol->m_bMouseToAll = FALSE;
    Click(20, 20);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, over}));
}

// Not even the window's own event comes, unlike a touch on a disabled button.
TEST_F(GOLTouchTest, SuspendedInputDropsTouches) {
    gol->m_bInputSuspended = TRUE;
    Click(20, 20);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(gol->GetStatus(btn), 0);
}

namespace {
class GOLKeypadTest : public GOLTouchTest {
protected:
    void SetUp() override {
        GOLTouchTest::SetUp();
        kpd = gol->NewKeyboard(wnd, 10, 20, 2, 0);
        ASSERT_NE(kpd, 0);
        keys.clear();
        // Records the key messages that reach the keypad's window, then hands every message on to
        // the usual procedure, without which the keypad would stop working.
        platform::SetWindowProc(WindowOf(kpd), [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == platform::WM_CHAR || m == platform::WM_KEYDOWN) keys.push_back({m, w});
            return CGOL::WindowProc(h, m, w, l);
        });
        Take();
    }
    // Touches key k of the keypad (64-pixel keys).
    void Press(int k) {
        // Aims inside the key, counting four to a row: key 18 is column 2, row 4, so the touch
        // falls at (158, 286). Layer 2 is only three keys wide, so these sums don't suit it.
        platform::testing::Click(WindowOf(kpd), (k % 4) * 64 + 30, (k / 4) * 64 + 30);
        platform::testing::WaitIdle();
    }
    // Returns a value, so it can't use ASSERT_TRUE, which needs a void function; a failed Bind is
    // reported but the test runs on.
    std::uint16_t Input() {
        std::uint16_t t = gol->NewText(wnd, 300, 10, 90, 30, font, "", 0, 0, 0, 0xFFFFFF, 1, 1);
        EXPECT_TRUE(gol->Bind(kpd, t));
        return t;
    }
    std::uint16_t kpd = 0;
    std::vector<GOLPosted> keys;
};
}  // namespace

TEST_F(GOLKeypadTest, SizeAndLayers) {
    EXPECT_EQ(gol->GetWidth(kpd), 256);
    EXPECT_EQ(gol->GetHeight(kpd), 320);
    EXPECT_EQ(gol->GetX(kpd), 10);
    // The status selects the layer: 4 x 5 keys of 64 pixels give 256 x 320, and layer 2 with 3 x 4
    // gives 192 x 256.
    gol->SetStatus(kpd, 2);
    EXPECT_EQ(gol->GetWidth(kpd), 192);
    EXPECT_EQ(gol->GetHeight(kpd), 256);
    gol->SetStatus(kpd, 0);
    EXPECT_EQ(gol->GetWidth(kpd), 256);
    EXPECT_EQ(gol->GetHeight(kpd), 320);
    // Switching back and forth does not move it.
    for (int i = 0; i < 3; ++i) {
        gol->SetStatus(kpd, 2);
        gol->SetStatus(kpd, 0);
    }
    EXPECT_EQ(gol->GetX(kpd), 10);
    EXPECT_EQ(gol->GetY(kpd), 20);
    RECT r;
    platform::GetWindowRect(WindowOf(kpd), &r);
    // The window's 100 plus the keypad's 10 across, and 100 plus 20 down: the real window must
    // agree with the stored position.
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 120);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLKeypadTest, TypingIntoALinkedText) {
    std::uint16_t t = Input();
    Take();
    Press(4);   // "7"
    Press(18);  // "."
    Press(17);  // "0"
    EXPECT_STREQ(gol->GetText(t), "7.0");
    EXPECT_DOUBLE_EQ(gol->GetValue(t), 7.0);
    Press(16);  // backspace
    EXPECT_STREQ(gol->GetText(t), "7.");
    // One event of the keypad for each of the four presses, backspace included.
    EXPECT_EQ(Events(), (std::vector<WPARAM>{kpd, kpd, kpd, kpd}));
    EXPECT_TRUE(keys.empty());
}

TEST_F(GOLKeypadTest, WithoutALinkedTextKeysArePosted) {
    Press(4);   // "7" as a character
    Press(16);  // backspace as a key
    Press(19);  // Enter
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].msg, platform::WM_CHAR);
    EXPECT_EQ(keys[0].w, static_cast<WPARAM>('7'));
    EXPECT_EQ(keys[1].msg, platform::WM_KEYDOWN);
    EXPECT_EQ(keys[1].w, 8u);
    EXPECT_EQ(keys[2].w, 13u);
    EXPECT_TRUE(Events().empty());
}

// Key 0 both changes the layer and posts its own code, 144, so keys is emptied before the blank
// key is tried.
TEST_F(GOLKeypadTest, NumLockSwitchesLayersAndBlankKeysSendNothing) {
    Press(0);
    EXPECT_EQ(gol->GetStatus(kpd), 1);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].w, 144u);
    keys.clear();
    Press(1);  // a blank key of layer 1
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(static_cast<CGOLKeyboard*>(gol->pObject(kpd))->KeyButton(1)->GetStatus(), 0);
    Press(5);  // up arrow
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].w, 38u);
    Press(0);
    EXPECT_EQ(gol->GetStatus(kpd), 0);
}

TEST_F(GOLKeypadTest, DeletingTheLinkedTextUnlinksTheKeypad) {
    std::uint16_t t = Input();
    gol->DeleteObject(t);
    EXPECT_EQ(gol->pObject(kpd)->Descriptor().backLink, 0);
    Press(4);
    gol->Draw(kpd);  // the dot rule looks for the linked text
    platform::testing::WaitIdle();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].msg, platform::WM_CHAR);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLKeypadTest, KeysAreIgnoredWhileTheTextsWindowIsHidden) {
    std::uint16_t inner = gol->NewWindow(wnd, 0, 0, 50, 50, "back.bmp");
    std::uint16_t t = gol->NewText(inner, 0, 0, 50, 30, font, "", 0, 0, 0, 0xFFFFFF, 1, 1);
    ASSERT_TRUE(gol->Bind(kpd, t));
    // Only the window around the text is hidden, not the text itself, and that is enough to make
    // it refuse keys.
    gol->SetShow(inner, FALSE);
    Take();
    Press(4);
    EXPECT_STREQ(gol->GetText(t), "");
    ASSERT_EQ(keys.size(), 1u);  // not taken: posted instead
    EXPECT_EQ(keys[0].msg, platform::WM_CHAR);
}

// Drawing the keypad tidies the linked text: of "1..5." the first point stays and the later two
// go, leaving "1.5".
TEST_F(GOLKeypadTest, DotRuleKeepsTheFirstPoint) {
    std::uint16_t t = Input();
    gol->SetText(t, "1..5.");
    platform::UpdateWindow(WindowOf(kpd));
    gol->Draw(kpd);
    platform::testing::WaitIdle();
    EXPECT_STREQ(gol->GetText(t), "1.5");
}

TEST_F(GOLKeypadTest, FullTextDropsWhatDoesNotFit) {
    std::uint16_t t = gol->NewText(wnd, 300, 10, 40, 30, font, "", 1, 0, 0, 0xFFFFFF, 1, 1);
    ASSERT_TRUE(gol->Bind(kpd, t));
    for (int i = 0; i < 12; ++i) {
        Press(4);
        platform::testing::WaitIdle();
    }
    std::string s = gol->GetText(t);
    // How many sevens fit in 40 pixels depends on the font, so only the bounds are checked: some
    // were taken, but not all twelve.
    EXPECT_GT(s.size(), 0u);
    EXPECT_LT(s.size(), 12u);
    EXPECT_EQ(s, std::string(s.size(), '7'));
}
