// The scenario runtime on a CGOL: building the objects in their screens, scaling, switching
// screens, resolving touches, screen titles and assigning product codes.
#include "ScenarioFixture.h"
#include "selfservice/CScenarioGenerator.h"

namespace {

using ScenarioRuntime = ScenarioTest;

// Two screens; a product button with a text and a picture on it; a button that switches to
// screen 20; a button that switches to a screen that does not exist; a title of screen 10.
const char* const kShop =
    "<W 10; 0; 0; 0; 1024; 768; 0; 0; 0; 0; Fruit\r\n"
    "<W 20; 0; 0; 0; 1024; 768; 0; 0; 0; 0; Vegetables\r\n"
    "<F 5; 30; 0; Times New Roman\r\n"
    "<B 11; 10; 100; 200; 300; 100; 1; 4711; 0; 0; Apples\r\n"
    "<T 12; 11; 110; 210; 280; 40; 0; 0; 4; 4711; ; 255; 0; 0; 0; 1; 5\r\n"
    "<P 13; 11; 110; 250; 60; 40; 0; 0; 2; 0; ; 0; 1; 0\r\n"
    "<B 14; 10; 500; 600; 100; 100; 2; 20; 2; 0; Next\r\n"
    "<B 15; 10; 700; 600; 100; 100; 2; 99; 0; 0; Nowhere\r\n"
    "<T 16; 10; 0; 0; 1024; 60; 0; 0; 2; 10; Fruit title; 0; 0; 0; 0; 1; 77\r\n";

TEST_F(ScenarioRuntime, ObjectsAreCreatedInTheScreenThatHoldsThemWithTheirFonts) {
    CScenario& s = Make(kShop);
    ASSERT_TRUE(s.CreateAll());
    const CScenarioItem* screen = s.FindById(10);
    const CScenarioItem* button = s.FindById(11);
    ASSERT_NE(screen->golId, 0);
    EXPECT_EQ(screen->parentGolId, 0);  // the base window of this scenario
    EXPECT_EQ(button->parentGolId, screen->golId);
    // The text and the picture on the button lie in the button's screen, not in the button.
    EXPECT_EQ(s.FindById(12)->parentGolId, screen->golId);
    EXPECT_EQ(s.FindById(13)->parentGolId, screen->golId);
    EXPECT_EQ(gol_->GetX(s.FindById(12)->golId), 110);
    // A text takes its own font when one precedes it, else (an unknown id) the default font.
    EXPECT_EQ(s.texts[0]->golFont, s.FindById(5)->golId);
    EXPECT_EQ(s.texts[1]->golFont, s.fonts[0]->golId);
    EXPECT_EQ(gol_->pObject(s.fonts[0]->golId)->GetKind(), GOL_FONT);
}

TEST_F(ScenarioRuntime, ElementsWhoseParentOrFontComesLaterGetNone) {
    CScenario& s = Make(
        "<T 3; 2; 0; 0; 10; 10; 0; 0; 2; 0; early; 0; 0; 0; 0; 1; 9\r\n"
        "<W 2; 0; 0; 0; 100; 100; 0; 0; 0; 0; screen\r\n"
        "<F 9; 30; 0; Arial\r\n");
    ASSERT_TRUE(s.CreateAll());
    EXPECT_EQ(s.texts[0]->parentGolId, s.FindById(2)->golId);  // linked when its screen was created
    // Its font came after it: the text was made with the default font (a GOL text needs one).
    EXPECT_NE(s.texts[0]->golId, 0);
}

TEST_F(ScenarioRuntime, ATransparentTextTakesItsTextColourAsBackground) {
    CScenario& s = Make(
        "<W 1; 0; 0; 0; 100; 100; 0; 0; 0; 0; s\r\n"
        "<T 2; 1; 0; 0; 10; 10; 0; 0; 2; 0; a; 255; 65280; 0; 0; 1; 0\r\n"
        "<T 3; 1; 0; 0; 10; 10; 0; 0; 2; 0; b; 255; 65280; 0; 0; 0; 0\r\n");
    ASSERT_TRUE(s.CreateAll());
    EXPECT_EQ(s.texts[0]->backColor, 255u);
    EXPECT_EQ(gol_->pObject(s.texts[0]->golId)->Descriptor().backColor, 255u);
    EXPECT_EQ(gol_->pObject(s.texts[1]->golId)->Descriptor().backColor, 65280u);
}

TEST_F(ScenarioRuntime, AScaleAboveOneDividesAreasAndTheDefaultFont) {
    CScenario& s = Make(
        "<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; s\r\n"
        "<B 2; 1; 100; 51; 201; 99; 9; 0; 0; 0; b\r\n",
        2.0);
    EXPECT_EQ(s.fonts[0]->height, 8);
    ASSERT_TRUE(s.CreateAll());
    const CScenarioItem& b = *s.FindById(2);
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(b.y, 25);
    EXPECT_EQ(b.width, 100);
    EXPECT_EQ(b.height, 49);
    EXPECT_EQ(gol_->GetWidth(b.golId), 100);
    EXPECT_EQ(s.fonts[0]->height, 8);  // scaled once, by the constructor
}

TEST_F(ScenarioRuntime, ANegativeScaleMarksAnEditorScenario) {
    CScenario s(0, -2.0, TRUE, gol_);
    EXPECT_TRUE(s.editorMode);
    EXPECT_EQ(s.scale, 2.0);
    CScenario plain(0, 1.0, TRUE, gol_);
    EXPECT_FALSE(plain.editorMode);
    EXPECT_EQ(plain.fonts[0]->height, 16);
}

TEST_F(ScenarioRuntime, ShowScreenSwitchesBetweenScreens) {
    CScenario& s = Make(kShop +
                        std::string("<W 20; 0; 0; 0; 1024; 768; 0; 0; 0; 0; Second with the same id\r\n"));
    ASSERT_TRUE(s.CreateAll());
    const CScenarioItem* fruit = s.windows[0];
    const CScenarioItem* vegetables = s.windows[1];
    const CScenarioItem* twin = s.windows[2];
    struct Case {
        int id;
        BOOL result;
        int current;
        bool fruit, vegetables, twin;
    } cases[] = {
        {20, TRUE, 20, false, true, false},  // the first screen with the id
        {0, TRUE, 10, true, false, false},
        {-1, TRUE, -1, false, false, false},
        {20, TRUE, 20, false, true, false},
        {99, FALSE, 0, false, true, false},  // no such screen: nothing changes on the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.ShowScreen(c.id), c.result) << c.id;
        EXPECT_EQ(s.currentScreen, c.current) << c.id;
        EXPECT_EQ(Shown(fruit), c.fruit) << c.id;
        EXPECT_EQ(Shown(vegetables), c.vegetables) << c.id;
        EXPECT_EQ(Shown(twin), c.twin) << c.id;
    }
}

TEST_F(ScenarioRuntime, AScenarioWithoutScreensShowsNothing) {
    CScenario& s = Make("<F 5; 30; 0; Arial\r\n");
    EXPECT_TRUE(s.CreateAll());
    EXPECT_EQ(s.currentScreen, 0);
    s.ShowFirstScreen();
    EXPECT_EQ(s.currentScreen, 0);
}

// Places, sizes and font heights beyond what a screen shows are bounded where the toolkit
// takes them: no overflow in an area, no back buffer larger than the screens, no endless
// search for a font size.
TEST_F(ScenarioRuntime, ElementsBeyondTheScreenAreBounded) {
    CScenario& s = Make(
        "<W 1; 0; 0; 0; 1000000; 768; 0; 0; 0; 0; wide\r\n"
        "<F 5; 20360; 0; Arial\r\n"
        "<B 2; 1; 2147483647; -2147483647; 10; 2147483647; 9; 0; 0; 0; far\r\n"
        "<T 3; 1; 0; 0; 100; 50; 0; 0; 2; 0; tall; 0; 0; 0; 0; 1; 5\r\n");
    ASSERT_TRUE(s.CreateAll());
    const int screens = platform::GetSystemMetrics(platform::SM_CXVIRTUALSCREEN);
    EXPECT_EQ(gol_->GetWidth(s.FindById(1)->golId), screens);
    EXPECT_EQ(gol_->GetHeight(s.FindById(1)->golId), 768);
    EXPECT_EQ(gol_->GetX(s.FindById(2)->golId), kGOLMaxCoordinate);
    EXPECT_EQ(gol_->GetY(s.FindById(2)->golId), -kGOLMaxCoordinate);
    EXPECT_EQ(gol_->GetWidth(s.FindById(2)->golId), 10);
    EXPECT_EQ(gol_->pObject(s.FindById(5)->golId)->GetSize(), platform::kMaxFontHeight);
    s.ShowFirstScreen();
    platform::testing::WaitIdle(2000);
}

TEST_F(ScenarioRuntime, TouchesGiveTheActionOfTheElementOrOfWhatHoldsIt) {
    CScenario& s = Make(kShop);
    ASSERT_TRUE(s.CreateAll());
    struct Case {
        int element;
        BOOL result;
        int action, param, reported;
        int currentAfter;
    } cases[] = {
        {11, TRUE, kActionProduct, 4711, 11, 10},  // the product button itself
        {12, FALSE, -1, -1, -1, 10},               // a text on it: action 0, and so is its screen
        {13, FALSE, -1, -1, -1, 10},
        {10, FALSE, -1, -1, -1, 10},
        {15, FALSE, kActionScreen, 99, 15, 0},      // no such screen: the old one stays visible
        {14, FALSE, kActionScreen, 20, 14, 20},     // switched here, nothing for the caller
    };
    for (const Case& c : cases) {
        int action = -1, param = -1, reported = -1;
        EXPECT_EQ(s.ResolveTouch(s.FindById(c.element)->golId, &action, &param, &reported), c.result) << c.element;
        EXPECT_EQ(action, c.action) << c.element;
        EXPECT_EQ(param, c.param) << c.element;
        EXPECT_EQ(reported, c.reported) << c.element;
        EXPECT_EQ(s.currentScreen, c.currentAfter) << c.element;
    }
    EXPECT_TRUE(Shown(s.FindById(20)));
    EXPECT_FALSE(s.ResolveTouch(60000, nullptr, nullptr));
    int action = 0, param = 0;
    EXPECT_TRUE(s.ResolveTouch(s.FindById(11)->golId, &action, &param));  // element id left out
}

TEST_F(ScenarioRuntime, ParentCyclesEndTheWalk) {
    // 1 and 2 are each other's parent; 3 is its own.
    CScenario& s = Make(
        "<B 1; 2; 0; 0; 10; 10; 0; 0; 0; 0; a\r\n"
        "<B 2; 1; 0; 0; 10; 10; 0; 0; 0; 0; b\r\n"
        "<B 3; 3; 0; 0; 10; 10; 0; 0; 0; 0; c\r\n");
    EXPECT_EQ(s.FindScreenHandle(1), 0);
    EXPECT_EQ(s.FindScreenHandle(3), 0);
    s.CreateAll();
    // Created in the owner window (their parents had no GOL id yet): touches end there.
    for (int id : {1, 2, 3}) EXPECT_FALSE(s.ResolveTouch(s.FindById(id)->golId, nullptr, nullptr)) << id;
    s.FindById(1)->parentGolId = s.FindById(2)->golId;
    s.FindById(2)->parentGolId = s.FindById(1)->golId;
    EXPECT_FALSE(s.ResolveTouch(s.FindById(1)->golId, nullptr, nullptr));
}

TEST_F(ScenarioRuntime, ScreenTitlesOfTheCurrentScreen) {
    CScenario& s = Make(kShop);
    ASSERT_TRUE(s.CreateAll());
    std::string title;
    ASSERT_TRUE(s.GetScreenTitle(title));
    EXPECT_EQ(title, "Fruit title");
    EXPECT_TRUE(s.SetScreenTitle("Фрукты"));
    EXPECT_STREQ(gol_->GetText(s.FindById(16)->golId), "Фрукты");
    ASSERT_TRUE(s.GetScreenTitle(title));
    EXPECT_EQ(title, "Фрукты");
    s.ShowScreen(20);
    EXPECT_FALSE(s.GetScreenTitle(title));
    EXPECT_FALSE(s.SetScreenTitle("none"));
}

TEST_F(ScenarioRuntime, AssigningACodeChangesTheButtonAndItsProductTexts) {
    const std::string withPlu = std::string(kShop) + "<T 17; 11; 110; 290; 280; 40; 0; 0; 1; 4711; ; 0; 0; 0; 0; 1; 5\r\n";
    CScenario& s = Make(withPlu);
    ASSERT_TRUE(s.CreateAll());
    EXPECT_FALSE(s.AssignCode(11, kActionProduct, 4711));  // the code it already has
    EXPECT_FALSE(s.AssignCode(999, kActionProduct, 1));
    EXPECT_TRUE(s.AssignCode(11, kActionProduct, 815));
    EXPECT_EQ(s.FindById(11)->param, 815);
    EXPECT_EQ(s.FindById(12)->value, 815);  // a text of style 4 (the name) on it
    EXPECT_EQ(s.FindById(17)->value, 815);  // a text of style 1 (the PLU) on it
    EXPECT_EQ(s.FindById(13)->value, 0);    // a picture of style 2 keeps its value
    int action = 0, param = 0;
    EXPECT_TRUE(s.ResolveTouch(s.FindById(11)->golId, &action, &param));
    EXPECT_EQ(param, 815);
    int member = 0;
    EXPECT_FALSE(s.GetMember(3, 0, &member, &param));
}

TEST_F(ScenarioRuntime, AGeneratedCodeTextShowsTheCodeAssignedLater) {
    CScenarioWizardData wizard;
    wizard.numberField = 2;
    scenario_ = std::make_unique<CScenario>(0, 1.0, FALSE, gol_);
    ASSERT_TRUE(scenario_->Generate(wizard));
    ASSERT_TRUE(scenario_->CreateAll());
    scenario_->RefreshTexts();
    const CScenarioButton* first = scenario_->buttons.at(0);
    const CScenarioItem* number = scenario_->FindById(first->id + 3);
    ASSERT_NE(number, nullptr);
    EXPECT_STREQ(gol_->GetText(number->golId), "1");
    ASSERT_TRUE(scenario_->AssignCode(first->id, kActionProduct, 4711));
    EXPECT_STREQ(gol_->GetText(number->golId), "4711");
}

TEST_F(ScenarioRuntime, DeletingTheScenarioDeletesItsObjects) {
    const std::size_t before = gol_->Objects().size();
    Make(kShop).CreateAll();
    EXPECT_GT(gol_->Objects().size(), before);
    scenario_.reset();
    EXPECT_EQ(gol_->Objects().size(), before);
}

}  // namespace
