// CGOL's ids, deletion, lookups, Bind, the instance registry and the error codes that a
// caller can reach.
#include "GOLTestFixture.h"

#include <cstring>
#include <functional>

using GOLCoreTest = GOLTest;

// Drives a CGOL through its public calls and checks return values, the object list and the error
// codes that reach the owner window. Each test starts with a fresh CGOL, so expected ids follow
// from the order of creation inside the test. Codes, Events and Take dispatch the queue and empty
// the record, so a call between two steps also keeps their reports apart. Later tests add a second
// instance, window messages and timers, where the order of pumping and checking matters.
TEST_F(GOLCoreTest, IdsFollowCreationOrderAndRestartAfterDeleteAll) {
    std::uint16_t f1 = Font(), f2 = Font(), f3 = Font();
    EXPECT_EQ(f1, 1);
    EXPECT_EQ(f2, 2);
    EXPECT_EQ(f3, 3);
    // A deleted id is not handed out again at once: with 2 gone, the next font still gets 4. The
    // list closes the gap and keeps the order of creation.
    EXPECT_TRUE(gol->DeleteObject(2));
    EXPECT_EQ(Font(), 4);
    ASSERT_EQ(gol->Objects().size(), 3u);
    EXPECT_EQ(gol->Objects()[0]->GetID(), 1);
    EXPECT_EQ(gol->Objects()[1]->GetID(), 3);
    EXPECT_EQ(gol->Objects()[2]->GetID(), 4);
    // DeleteAll also resets the numbering, so ids kept from before may then name different
    // objects.
    gol->DeleteAll();
    EXPECT_EQ(Font(), 1);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLCoreTest, IdsWrapWithoutDuplicatingLiveObjects) {
    std::uint16_t keep = Font();  // id 1 stays alive throughout
    // The loop uses up ids 2 to 65534, deleting each font at once, so the next one gets 65535, the
    // highest value of 16 bits.
    for (int i = 0; i < 65533; ++i) {
        std::uint16_t id = Font();
        ASSERT_NE(id, 0);
        gol->DeleteObject(id);
    }
    std::uint16_t last = Font();
    EXPECT_EQ(last, 65535);
    std::uint16_t wrapped = Font();
    EXPECT_EQ(wrapped, 2);  // skips 0 and the live id 1
    EXPECT_NE(wrapped, keep);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLCoreTest, DeleteObjectRules) {
    std::uint16_t font = Font();
    EXPECT_TRUE(gol->DeleteObject(999));  // unknown: nothing, TRUE, no report
    EXPECT_TRUE(Codes().empty());
    // Id 0 stands for no object; asking to delete it is an error with its own code, unlike an
    // unknown id.
    EXPECT_FALSE(gol->DeleteObject(0));
    EXPECT_EQ(Codes(), std::vector<unsigned>{1003});
    // Neither of the failed calls may touch the one object that exists.
    EXPECT_EQ(gol->pObject(font)->GetKind(), GOL_FONT);
}

TEST_F(GOLCoreTest, DeletingAWindowDeletesItsObjectsFirst) {
    std::uint16_t font = Font();
    std::uint16_t outer = gol->NewWindow(0, 100, 50, 300, 200, "back.bmp");
    std::uint16_t inner = gol->NewWindow(outer, 10, 10, 100, 100, "back.bmp");
    std::uint16_t innerText = gol->NewText(inner, 0, 0, 50, 20, font, "x", 0, 0, 0, 0xFFFFFF, 1, 1);
    std::uint16_t outerPic = gol->NewPicture(outer, 0, 0, 20, 20, "up.bmp");
    ASSERT_NE(innerText, 0);
    ASSERT_NE(outerPic, 0);
    // One call removes four objects on two levels: the inner window with its text, the picture and
    // the outer window. The font has no parent and stays.
    EXPECT_TRUE(gol->DeleteObject(outer));
    ASSERT_EQ(gol->Objects().size(), 1u);
    EXPECT_EQ(gol->Objects()[0]->GetID(), font);
    // An empty list shows that the cascade did not look up an id that it had already deleted.
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLCoreTest, NewGOLDChecksTheParent) {
    std::uint16_t font = Font();
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    // Empties the record, so that the checks below see reports of NewGOLD alone.
    Codes();
    EXPECT_EQ(gol->NewGOLD(wnd).parent, wnd);
    EXPECT_TRUE(Codes().empty());
    // The parent is stored even when it is refused; the refusal shows in the codes. An existing
    // object of the wrong kind gives 1007 alone, while an unknown id gives 1037 from the lookup
    // first.
    EXPECT_EQ(gol->NewGOLD(font).parent, font);
    EXPECT_EQ(Codes(), std::vector<unsigned>{1007});
    EXPECT_EQ(gol->NewGOLD(77).parent, 77);
    EXPECT_EQ(Codes(), (std::vector<unsigned>{1037, 1007}));
}

TEST_F(GOLCoreTest, UnknownIdsReportTheOperationsCode) {
    // The lambdas capture nothing and so convert to plain function pointers; the CGOL and the id
    // come in as arguments. The getters also check the neutral result, such as 0, null or FALSE.
    // SetSize and SetRectangle share code 1034.
    const struct {
        const char* name;
        void (*call)(CGOL&, std::uint16_t);
        unsigned code;
    } kCases[] = {
        {"GetShow", [](CGOL& g, std::uint16_t id) { EXPECT_FALSE(g.GetShow(id)); }, 1013},
        {"GetX", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetX(id), 0); }, 1015},
        {"GetY", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetY(id), 0); }, 1016},
        {"GetWidth", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetWidth(id), 0); }, 1017},
        {"GetHeight", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetHeight(id), 0); }, 1018},
        {"GetHFont", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetHFont(id), nullptr); }, 1020},
        {"GetValue", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetValue(id), 0.0); }, 1021},
        {"GetStatus", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetStatus(id), 0); }, 1022},
        {"GetText", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetText(id), nullptr); }, 1023},
        {"GetSize", [](CGOL& g, std::uint16_t id) { EXPECT_EQ(g.GetSize(id), 0); }, 1024},
        {"SetShow", [](CGOL& g, std::uint16_t id) { g.SetShow(id, TRUE); }, 1025},
        {"SetEnable", [](CGOL& g, std::uint16_t id) { g.SetEnable(id, TRUE); }, 1026},
        {"SetTimer", [](CGOL& g, std::uint16_t id) { g.SetTimer(id, 10); }, 1027},
        {"SetArea", [](CGOL& g, std::uint16_t id) { g.SetArea(id, 0, 0, 1, 1); }, 1028},
        {"SetColor", [](CGOL& g, std::uint16_t id) { g.SetColor(id, 1); }, 1029},
        {"SetBackColor", [](CGOL& g, std::uint16_t id) { g.SetBackColor(id, 1); }, 1030},
        {"SetPicture", [](CGOL& g, std::uint16_t id) { g.SetPicture(id, "a.bmp", TRUE); }, 1031},
        {"SetText", [](CGOL& g, std::uint16_t id) { g.SetText(id, "a"); }, 1032},
        {"SetStatus", [](CGOL& g, std::uint16_t id) { g.SetStatus(id, 1); }, 1033},
        {"SetSize", [](CGOL& g, std::uint16_t id) { g.SetSize(id, 1); }, 1034},
        {"SetRectangle", [](CGOL& g, std::uint16_t id) { g.SetRectangle(id, RECT{0, 0, 1, 1}); }, 1034},
        {"Draw", [](CGOL& g, std::uint16_t id) { EXPECT_FALSE(g.Draw(id)); }, 1035},
        {"SetValue", [](CGOL& g, std::uint16_t id) { g.SetValue(id, 1.0); }, 1036},
        {"SetSubtype", [](CGOL& g, std::uint16_t id) { g.SetSubtype(id, 1); }, 1037},
    };
    // A stale id: its object was deleted.
    std::uint16_t stale = Font();
    // A second font stays alive, so the lookup runs over a list that is not empty and still has to
    // miss the stale id.
    Font();
    gol->DeleteObject(stale);
    for (const auto& c : kCases) {
        c.call(*gol, stale);
        // The failed lookup reports 1037 before the operation adds its own code. For SetSubtype
        // both are 1037, so that code is expected twice.
        EXPECT_EQ(Codes(), (std::vector<unsigned>{1037, c.code})) << c.name;
    }
}

TEST_F(GOLCoreTest, CoreFailuresReportTheirCodes) {
    gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    // Drops whatever the new window has sent, so that the first case starts with an empty record.
    Take();
    // These lambdas capture gol and owner, which a plain function pointer cannot hold, hence
    // std::function.
    const struct {
        const char* name;
        std::function<void()> call;
        std::vector<unsigned> codes;
    } kCases[] = {
        {"AddObject(null)", [&] { EXPECT_EQ(gol->AddObject(nullptr), 0); }, {1002}},
        {"hWnd(unknown)", [&] { EXPECT_EQ(gol->hWnd(77), nullptr); }, {1006}},
        {"touch on a window not of the instance",
         [&] { EXPECT_EQ(gol->MouseEvent(TRUE, TRUE, owner, 1, 1), 0); }, {1037}},
    };
    for (const auto& c : kCases) {
        c.call();
        EXPECT_EQ(Codes(), c.codes) << c.name;
    }
}

TEST_F(GOLCoreTest, ErrorBoxesOffAndInputResumedAfterAReport) {
    // Input is suspended first, so the test can see that a report switches it on again.
    gol->m_bInputSuspended = TRUE;
    gol->Error("CGOL::Test", 1001);
    EXPECT_FALSE(gol->m_bInputSuspended);
    EXPECT_EQ(Codes(), std::vector<unsigned>{1001});
}

TEST_F(GOLCoreTest, GOLMessageWithoutOwnerReports1001) {
    // With no owner the message cannot be delivered and the call returns 0. The report still
    // arrives at the fixture's window, which is read after the owner has been set again.
    gol->Init(nullptr, nullptr);
    EXPECT_EQ(gol->GOLMessage(WM_GOL_EVENT, 1, 0), 0);
    gol->Init(owner, nullptr);
    EXPECT_EQ(Codes(), std::vector<unsigned>{1001});
    EXPECT_STREQ(gol->PictureFolder(), folder.c_str());  // a null folder keeps the old one
}

TEST_F(GOLCoreTest, NewFontRaisesSmallHeightsTo10) {
    std::uint16_t f = gol->NewFont("Arial", 8, 0);
    // The raised height appears both in the stored size and in the font that was made; a null font
    // measures 0.
    EXPECT_EQ(gol->GetSize(f), 10);
    EXPECT_NE(gol->GetHFont(f), nullptr);
    EXPECT_EQ(gol->GetFontHeight(gol->GetHFont(f)), 10);
    EXPECT_EQ(gol->GetFontHeight(CGOL::KeypadFont(3)), 20);
    EXPECT_EQ(gol->GetFontHeight(nullptr), 0);
}

TEST_F(GOLCoreTest, TextOrListWithoutFontFailsAndLosesItsId) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    // Font 99 does not exist, and the list below names font 0. Both calls return 0 but use up an
    // id each.
    EXPECT_EQ(gol->NewText(wnd, 0, 0, 10, 10, 99, "x", 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(gol->NewList(wnd, 0, 0, 10, 10, 0, 0, 0, 0, 0), 0);
    // With the window at id n, the two failures took n + 1 and n + 2, so this font gets n + 3.
    EXPECT_EQ(Font(), wnd + 3);
    // Only the window and the font are listed; the failed objects left nothing behind.
    EXPECT_EQ(gol->Objects().size(), 2u);
}

TEST_F(GOLCoreTest, NewVideoWithoutParentReturns0Silently) {
    EXPECT_EQ(gol->NewVideo(0, 0, 0, 10, 10, 0), 0);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLCoreTest, PicturePathAndSetPictureTrimming) {
    EXPECT_EQ(std::string(gol->PicturePath("a.bmp")), folder + "a.bmp");
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t pic = gol->NewPicture(wnd, 0, 0, 10, 10, "up.bmp");
    // Blanks at both ends are removed before the folder is put in front, which the last argument
    // asks for.
    gol->SetPicture(pic, "  Title.bmp  ", TRUE);
    EXPECT_EQ(std::string(gol->pObject(pic)->GetPicture()), folder + "Title.bmp");
    // Without the folder, a name of blanks trims to nothing.
    gol->SetPicture(pic, "   ", FALSE);
    EXPECT_STREQ(gol->pObject(pic)->GetPicture(), "");
    gol->SetPicture(pic, "", TRUE);
    EXPECT_EQ(std::string(gol->pObject(pic)->GetPicture()), folder);
}

TEST_F(GOLCoreTest, BindAreasAndLinks) {
    std::uint16_t font = Font();
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 400, 400, "back.bmp");
    std::uint16_t btn = gol->NewButton(wnd, 10, 20, 100, 40, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0);
    // The caption is created with an empty area and takes over the button's: left edge 10 and
    // width 100.
    std::uint16_t caption = gol->NewText(wnd, 0, 0, 0, 0, font, "OK", 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(gol->Bind(btn, caption));
    EXPECT_EQ(gol->GetX(caption), 10);
    EXPECT_EQ(gol->GetWidth(caption), 100);

    std::uint16_t kpd = gol->NewKeyboard(wnd, 0, 0, 2, 0);
    std::uint16_t input = gol->NewText(wnd, 300, 0, 90, 30, font, "", 0, 0, 0, 0xFFFFFF, 1, 1);
    // The order of the arguments matters: the keypad comes first and the text second. The reverse
    // is refused and leaves the text unlinked.
    EXPECT_FALSE(gol->Bind(input, kpd));
    EXPECT_EQ(gol->pObject(input)->Descriptor().link, 0);
    EXPECT_TRUE(gol->Bind(kpd, input));
    // The link is kept on both sides and must agree: the text's link names the keypad, and the
    // keypad's backLink names the text.
    EXPECT_EQ(gol->pObject(input)->Descriptor().link, kpd);
    EXPECT_EQ(gol->pObject(kpd)->Descriptor().backLink, input);

    // A second text linked to the keypad unlinks the first.
    std::uint16_t other = gol->NewText(wnd, 300, 40, 90, 30, font, "", 0, 0, 0, 0xFFFFFF, 1, 1);
    EXPECT_TRUE(gol->Bind(kpd, other));
    // The keypad has room for one backLink, so the earlier text has to lose its link or it would
    // point to a keypad that serves another.
    EXPECT_EQ(gol->pObject(input)->Descriptor().link, 0);
    EXPECT_EQ(gol->pObject(kpd)->Descriptor().backLink, other);

    // Id 0 and an object bound to itself are refused without a report; an unknown id is refused
    // with 1037.
    EXPECT_FALSE(gol->Bind(0, other));
    EXPECT_FALSE(gol->Bind(other, other));
    EXPECT_TRUE(Codes().empty());
    EXPECT_FALSE(gol->Bind(other, 999));
    EXPECT_EQ(Codes(), std::vector<unsigned>{1037});
}

TEST_F(GOLCoreTest, SecondInstanceOwnsNewObjects) {
    EXPECT_EQ(CGOL::Newest(), gol);
    {
        // The inner scope ends this instance, after which Second is null again and Newest falls
        // back to the main one.
        CGOL second;
        EXPECT_EQ(CGOL::Main(), gol);
        EXPECT_EQ(CGOL::Second(), &second);
        EXPECT_EQ(CGOL::Newest(), &second);
        second.m_bShowErrorBoxes = FALSE;
        second.Init(owner, folder.c_str());
        std::uint16_t id = second.NewFont("Arial", 12, 0);
        // Numbering is kept per instance, so an id alone does not identify an object across two
        // instances.
        EXPECT_EQ(id, 1);
        EXPECT_EQ(second.pObject(id)->Owner(), &second);
    }
    EXPECT_EQ(CGOL::Second(), nullptr);
    EXPECT_EQ(CGOL::Newest(), gol);
}

// While an editor's instance lives, the main screens behind it stay drawn and their
// objects' events still reach the main owner, but they take no touches or ticks.
TEST_F(GOLCoreTest, MainWindowsBehindASecondInstance) {
    // Red differs from the green of up.bmp, so the pixel check below can tell that the main window
    // was repainted.
    WriteBmp("red.bmp", 10, 10, platform::RGB(255, 0, 0));
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t btn = gol->NewButton(wnd, 0, 0, 50, 50, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0);
    std::uint16_t pic = gol->NewPicture(wnd, 60, 60, 30, 30, "up.bmp");
    HWND mainWnd = WindowOf(wnd);
    Take();
    {
        std::vector<WPARAM> dialogEvents;
        // The handler writes to dialogEvents by reference, so the dialog is destroyed at the end
        // of this block, before the vector goes.
        HWND dialog = platform::CreatePopupWindow(
            RECT{0, 0, 10, 10},
            [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                if (m == WM_GOL_EVENT) dialogEvents.push_back(w);
                return platform::DefWindowProc(h, m, w, l);
            },
            0);
        CGOL second;
        second.m_bShowErrorBoxes = FALSE;
        second.Init(dialog, folder.c_str());
        // Placed at x 200, clear of the main window, which covers 0 to 100.
        std::uint16_t own = second.NewWindow(0, 200, 0, 100, 100, "back.bmp");
        std::uint16_t ownBtn = second.NewButton(own, 0, 0, 50, 50, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0);
        Take();

        // The newest instance does not know this window, so WindowProc has to hand the paint to
        // the main one. The point 70, 70 lies inside the picture at 60, 60.
        gol->SetPicture(pic, "red.bmp", TRUE);
        platform::testing::WaitIdle();
        EXPECT_EQ(platform::testing::GrabWindow(mainWnd).GetPixel(70, 70), platform::RGB(255, 0, 0));

        // A 10 ms timer pumped for 60 ms would give several ticks, and the click lands on the
        // button; both are to be dropped.
        gol->SetTimer(wnd, 10);
        platform::testing::Click(mainWnd, 20, 20);
        platform::testing::PumpMessages(60);
        EXPECT_EQ(gol->GetStatus(btn), 0);
        EXPECT_TRUE(Take().empty());  // no events, no ticks, no error codes
        // Stopped here so that no tick is reported once the second instance has gone.
        gol->SetTimer(wnd, 0);

        // A posted notification is still served for a window behind: it reaches the main owner,
        // while the click on the second instance's window goes to the dialog.
        platform::PostMessage(mainWnd, GOLM_NOTIFY, btn);
        platform::testing::Click(second.hWnd(own), 20, 20);
        EXPECT_EQ(Events(), std::vector<WPARAM>{btn});
        // One click gives two events, the window's first and then the button's.
        EXPECT_EQ(dialogEvents, (std::vector<WPARAM>{own, ownBtn}));
        // The second instance's windows go while their owner, the dialog, still exists.
        second.DeleteAll();
        platform::DestroyWindow(dialog);
    }
    // The same click as before is now reported, so the main instance took up input again without
    // any call.
    platform::testing::Click(mainWnd, 20, 20);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, btn}));
}

TEST_F(GOLCoreTest, ObjectDefaultsAndRedrawRules) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t pic = gol->NewPicture(wnd, 0, 0, 10, 10, "up.bmp");
    CGOLObject* o = gol->pObject(pic);
    EXPECT_STREQ(o->GetText(), "");
    // Values are kept to six decimals with halves going away from zero: 0.1234565 becomes
    // 0.123457, and -2.5000004 becomes -2.5.
    o->SetValue(0.1234565);
    EXPECT_DOUBLE_EQ(o->GetValue(), 0.123457);
    o->SetValue(-2.5000004);
    EXPECT_DOUBLE_EQ(o->GetValue(), -2.5);
    std::string longName(300, 'n');
    // The qualified call runs the base version even if the picture class overrides it. Of 300
    // characters, 259 are kept.
    o->CGOLObject::SetPicture(longName.c_str());
    EXPECT_EQ(std::strlen(o->GetPicture()), 259u);
}

TEST_F(GOLCoreTest, WindowPlacementAndClassNames) {
    std::uint16_t parent = gol->NewWindow(0, 100, 50, 400, 300, "back.bmp");
    std::uint16_t child = gol->NewWindow(parent, 10, 20, 50, 40, "back.bmp");
    RECT r;
    // The inner window is placed relative to its parent: 100 + 10 and 50 + 20 give 110, 70 on the
    // screen.
    platform::GetWindowRect(WindowOf(child), &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    auto* w1 = static_cast<CGOLWindow*>(gol->pObject(parent));
    auto* w2 = static_cast<CGOLWindow*>(gol->pObject(child));
    std::string n1 = w1->ClassName(), n2 = w2->ClassName();
    EXPECT_EQ(n1.rfind("GOLWNDCLASS", 0), 0u);
    // The prefix has 11 characters, so the number starts at index 11. The counter runs on across
    // tests, so only the step of one can be checked.
    EXPECT_EQ(std::stoul(n2.substr(11)), std::stoul(n1.substr(11)) + 1);
    // Moving the inner window keeps its area in screen coordinates.
    gol->SetArea(child, 30, 40, 50, 40);
    // The new position is again relative to the parent: 100 + 30 is 130 and 50 + 40 is 90.
    EXPECT_EQ(gol->GetX(child), 130);
    EXPECT_EQ(gol->GetY(child), 90);
}

TEST_F(GOLCoreTest, TimerTicksReachTheOwnerUnlessSuspended) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    gol->SetTimer(wnd, 0);  // no timer running: nothing
    EXPECT_FALSE(static_cast<CGOLWindow*>(gol->pObject(wnd))->TimerRunning());
    gol->SetTimer(wnd, 20);
    // Pumps until the first tick that carries this window's id has been recorded.
    EXPECT_TRUE(platform::testing::PumpUntil([&] {
        for (const GOLPosted& p : posted)
            if (p.msg == WM_GOL_TIMER && p.w == wnd) return true;
        return false;
    }));
    // The message is posted, so it takes effect when the queue is dispatched. The record is
    // cleared after that, as ticks from before the suspension would spoil the check.
    platform::PostMessage(WindowOf(wnd), GOLM_SUSPEND);
    platform::testing::WaitIdle();
    posted.clear();
    // At 20 ms per tick, 120 ms leaves room for about six, none of which may arrive.
    platform::testing::PumpMessages(120);
    EXPECT_TRUE(Events(WM_GOL_TIMER).empty());
    // Suspending drops ticks without stopping the timer, so they come again with no new SetTimer.
    platform::PostMessage(WindowOf(wnd), GOLM_RESUME);
    platform::testing::PumpMessages(120);
    EXPECT_FALSE(Events(WM_GOL_TIMER).empty());
    gol->SetTimer(wnd, 0);
}

TEST_F(GOLCoreTest, ModalDisablesOtherWindowsAndUnmodalRestores) {
    std::uint16_t a = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t b = gol->NewWindow(0, 100, 0, 100, 100, "back.bmp");
    std::uint16_t c = gol->NewWindow(0, 200, 0, 100, 100, "back.bmp");
    // One window is disabled beforehand, so that restoring can be told apart from simply enabling
    // everything.
    gol->SetEnable(c, FALSE);
    // SendMessage returns after the message was handled, so the states can be read without
    // pumping. The window that receives it stays enabled.
    platform::SendMessage(WindowOf(a), GOLM_MODAL);
    EXPECT_TRUE(gol->pObject(a)->GetEnable());
    EXPECT_FALSE(gol->pObject(b)->GetEnable());
    // The native window has to be disabled too, not just the flag in the descriptor.
    EXPECT_FALSE(platform::IsWindowEnabled(WindowOf(b)));
    platform::SendMessage(WindowOf(a), GOLM_UNMODAL);
    EXPECT_TRUE(gol->pObject(b)->GetEnable());
    EXPECT_FALSE(gol->pObject(c)->GetEnable());
}

TEST_F(GOLCoreTest, DeleteMessageDeletesTheObject) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t pic = gol->NewPicture(wnd, 0, 0, 10, 10, "up.bmp");
    // The message carries the id in its first parameter, and the picture is gone when SendMessage
    // returns; the window that received it remains.
    platform::SendMessage(WindowOf(wnd), GOLM_DELETE, pic);
    EXPECT_EQ(gol->Objects().size(), 1u);
}
