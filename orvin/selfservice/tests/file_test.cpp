// Reading and writing scenario files: which lines become elements, the fields they carry,
// where reading stops, and what a save writes back.
#include "ScenarioFixture.h"

namespace {

using ScenarioFile = ScenarioTest;

// Elements read from the file, without the built-in default font.
std::size_t Loaded(const CScenario& s) { return s.elements.size() - 1; }

// Each case is a file of its own: Make writes the one line, replaces the scenario of the case
// before and expects Load to succeed, so a rejected line has to be skipped without failing the
// whole load.
TEST_F(ScenarioFile, LinesThatAreAcceptedOrRejected) {
    // The cases sit on both sides of the limits: ids 1 and 999999 load while 0 and 1000000 do not,
    // action 9 loads and 10 does not, button style 5 loads and 6 does not. A missing number at the
    // end of a line rejects it, whereas a window without a text is accepted.
    struct Case {
        const char* line;
        bool accepted;
    } cases[] = {
        {"<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; Main", true},
        {"<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0", true},  // ends right after the value
        {"<B 999999; 1; 10; 10; 100; 50; 9; 0; 5; 0; x", true},
        {"<W 0; 0; 0; 0; 10; 10; 0; 0; 0; 0; id zero", false},
        {"<W 1000000; 0; 0; 0; 10; 10; 0; 0; 0; 0; too big", false},
        {"<W -5; 0; 0; 0; 10; 10; 0; 0; 0; 0; negative", false},
        {"<B 2; 1; 0; 0; 10; 10; 10; 0; 0; 0; action 10", false},
        {"<B 2; 1; 0; 0; 10; 10; -1; 0; 0; 0; action -1", false},
        {"<B 2; 1; 0; 0; 10; 10; 1; 0; 6; 0; style 6", false},
        {"<B 2; 1; 0; 0; 10; 10; 1; 0; 0", false},  // no value field
        {"<W 3; 0; 0; 0", false},
        {"<O 4; 0; 0; 0; 10; 10; 0; 0; 0; 0; reserved", false},
        {"<w 5; 0; 0; 0; 10; 10; 0; 0; 0; 0; lower case", false},
        {"W 6; 0; 0; 0; 10; 10; 0; 0; 0; 0; no mark", false},
        {"<", false},
        {"<T 7; 1; 0; 0; 10; 10; 0; 0; 2; 0; t; 0; 0; 3; 0; 1; 0", false},  // horizontal 3
        {"<T 7; 1; 0; 0; 10; 10; 0; 0; 2; 0; t; 0; 0; 0; 3; 1; 0", false},  // vertical 3
        {"<T 7; 1; 0; 0; 10; 10; 0; 0; 2; 0; t; 0; 0; 2; 2; 1", false},     // no font id
        {"<T 7; 1; 0; 0; 10; 10; 0; 0; 2; 0; t; 0; 0; 2; 2; 1; 0", true},
        {"<P 8; 1; 0; 0; 10; 10; 0; 0; 2; 0; p.bmp; 0; 1", false},
        {"<P 8; 1; 0; 0; 10; 10; 0; 0; 2; 0; p.bmp; 0; 1; 0", true},
        {"<F 9; 20", false},
        {"<F 9; 20; 1; Times New Roman", true},
        {"<F 0; 20; 1; Arial", false},
    };
    for (const Case& c : cases) {
        CScenario& s = Make(std::string(c.line) + "\r\n");
        EXPECT_EQ(Loaded(s), c.accepted ? 1u : 0u) << c.line;
    }
}

TEST_F(ScenarioFile, FieldsOfEachKind) {
    // The layout varies between the lines: blanks before and after the first, none behind the
    // separators of the second, a bare line feed at the end of the last. The trailing blanks must
    // not end up in the window text.
    CScenario& s = Make(
        "  <W 1; 0; 5; 6; 1024; 768; 0; 0; 0; 0; Главная  \r\n"
        "<B 2;1;10;20;300;80;1;4711;2;3;Apples\r\n"
        "<T 3; 2; 11; 21; 100; 30; 0; 0; 4; 4711; ; 255; 65280; 1; 2; 0; 9\r\n"
        "<F 9; 24; 3; Courier New\r\n"
        "<P 4; 2; 0; 0; 64; 64; 0; 0; 2; 7; pic.jpg; 1; 5; 4294967295\n");
    ASSERT_EQ(Loaded(s), 5u);
    ASSERT_EQ(s.windows.size(), 1u);
    EXPECT_EQ(s.windows[0]->text, "Главная");
    EXPECT_EQ(s.windows[0]->x, 5);
    EXPECT_EQ(s.windows[0]->y, 6);

    ASSERT_EQ(s.buttons.size(), 1u);
    // After id 2 and parent 1 come the area 10;20;300;80, action 1, param 4711, style 2 and value
    // 3. Neighbouring numbers differ, so a shift by one field fails here.
    const CScenarioButton& b = *s.buttons[0];
    EXPECT_EQ(b.parentId, 1);
    EXPECT_EQ(b.width, 300);
    EXPECT_EQ(b.height, 80);
    EXPECT_EQ(b.action, kActionProduct);
    EXPECT_EQ(b.param, 4711);
    EXPECT_EQ(b.style, 2);
    EXPECT_EQ(b.value, 3);
    EXPECT_EQ(b.text, "Apples");

    ASSERT_EQ(s.texts.size(), 1u);
    const CScenarioText& t = *s.texts[0];  // an empty text: the colour after it is still read
    EXPECT_EQ(t.text, "");
    EXPECT_EQ(t.color, 255u);
    EXPECT_EQ(t.backColor, 65280u);
    EXPECT_EQ(t.hAlign, 1);
    EXPECT_EQ(t.vAlign, 2);
    EXPECT_EQ(t.transparent, 0);
    EXPECT_EQ(t.fontId, 9);

    ASSERT_EQ(s.fonts.size(), 2u);  // the default font first
    EXPECT_EQ(s.fonts[0]->id, kScenarioDefaultFontId);
    EXPECT_EQ(s.fonts[1]->height, 24);
    EXPECT_EQ(s.fonts[1]->weight, 3);
    EXPECT_EQ(s.fonts[1]->text, "Courier New");

    ASSERT_EQ(s.pictures.size(), 1u);
    EXPECT_EQ(s.pictures[0]->text, "pic.jpg");
    EXPECT_EQ(s.pictures[0]->stretch, 1);
    EXPECT_EQ(s.pictures[0]->reserved1, 5);
    // The largest unsigned 32-bit number; read as a signed field it would saturate at 2147483647.
    EXPECT_EQ(s.pictures[0]->reserved2, 4294967295u);
    EXPECT_EQ(s.path, "test.ssc");
}

TEST_F(ScenarioFile, NumbersEndAtTheFirstNonDigitAndEmptyFieldsReadZero) {
    // Field by field: "12abc" gives 12, "x" has no digits and gives 0, "7px" gives 7, "+40" gives
    // 40, and the empty eighth field gives param 0.
    CScenario& s = Make("<W 12abc; x; 7px; -3; +40; 50; 0; ; 0; 0; t\r\n");
    ASSERT_EQ(Loaded(s), 1u);
    const CScenarioItem& w = *s.elements[1];
    EXPECT_EQ(w.id, 12);
    EXPECT_EQ(w.parentId, 0);
    EXPECT_EQ(w.x, 7);
    EXPECT_EQ(w.y, -3);
    EXPECT_EQ(w.width, 40);
    EXPECT_EQ(w.param, 0);
}

TEST_F(ScenarioFile, ReadingStopsAtTheFirstBlankLine) {
    // Two kinds of line are mixed here: the second is no element and is passed over, so window 2
    // still loads, while the line of three blanks ends the reading and window 3 is not loaded.
    CScenario& s = Make(
        "<W 1; 0; 0; 0; 10; 10; 0; 0; 0; 0; a\r\n"
        "not an element\r\n"
        "<W 2; 0; 0; 0; 10; 10; 0; 0; 0; 0; b\r\n"
        "   \r\n"
        "<W 3; 0; 0; 0; 10; 10; 0; 0; 0; 0; after the blank\r\n");
    ASSERT_EQ(Loaded(s), 2u);
    EXPECT_EQ(s.windows[1]->id, 2);
}

TEST_F(ScenarioFile, LongLinesAreReadIn255CharacterPieces) {
    std::string head = "<W 1; 0; 0; 0; 10; 10; 0; 0; 0; 0; ";
    std::string exact = head + std::string(255 - head.size(), 'a');
    // The head has 35 characters, so 220 'b' fill the first piece of 255 exactly and the second
    // piece begins with the "<" of window 3. With one 'b' more or less that piece would not start
    // with the mark and window 3 would be lost.
    std::string longer = "<W 2; 0; 0; 0; 10; 10; 0; 0; 0; 0; " + std::string(220, 'b') + "<W 3; 0; 0; 0; 1; 1; 0; 0; 0; 0; tail";
    ASSERT_GT(longer.size(), 255u);
    CScenario& s = Make(exact + "\r\n" + longer + "\r\n<W 4; 0; 0; 0; 10; 10; 0; 0; 0; 0; next\r\n");
    std::vector<int> ids;
    for (const CScenarioWindow* w : s.windows) ids.push_back(w->id);
    // A line of exactly 255 characters is one line; the rest of a longer one is a line of its own.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(s.windows[0]->text.size(), 255 - head.size());
    EXPECT_EQ(s.windows[2]->text, "tail");
}

TEST_F(ScenarioFile, DuplicateIdsAreBothLoaded) {
    CScenario& s = Make("<W 1; 0; 0; 0; 10; 10; 0; 0; 0; 0; a\r\n<W 1; 0; 0; 0; 10; 10; 0; 0; 0; 0; b\r\n");
    ASSERT_EQ(s.windows.size(), 2u);
    // FindById takes the first element with the id in file order.
    EXPECT_EQ(s.FindById(1)->text, "a");
}

TEST_F(ScenarioFile, AFileThatCannotBeOpenedLeavesThePathEmpty) {
    CScenario s(0, 1.0, FALSE, gol_);
    EXPECT_FALSE(s.Load("missing.ssc"));
    EXPECT_EQ(s.path, "");
    EXPECT_EQ(s.elements.size(), 1u);
    EXPECT_FALSE(s.Load(nullptr));
}

TEST_F(ScenarioFile, SavingNormalisesTheLinesAndLeavesOutWhatIsNotKept) {
    CScenario& s = Make(
        "<W 1;0;0;0;1024;768;0;0;0;0;Main\n"
        "<B 2; 1; 10; 20; 300; 80; 1; 4711; 0; 0\n"
        "<X rejected\n"
        "<T 3; 2; 0; 0; 100; 30; 0; 0; 4; 4711; Product name; 255; 0; 0; 0; 1; 0\n"
        "<T 5; 2; 0; 0; 100; 30; 0; 0; 2; 1; Title; 128; 0; 1; 1; 1; 9\n"
        "<P 4; 2; 0; 0; 64; 64; 0; 0; 4; 4711; product.jpg; 0; 1; 0\n"
        "<F 9; 24; 3; Courier New\n"
        "\n"
        "<W 8; 0; 0; 0; 10; 10; 0; 0; 0; 0; after the blank\n");
    ASSERT_TRUE(s.Save("out.ssc"));
    // Compared with the input, the button without a text gets an empty last field, the rejected
    // line is gone, and the text and the picture of style 4 lose their text, which a refresh fills
    // from the product. The title of style 2 keeps its own. Elements stay in file order, so the
    // font remains last.
    EXPECT_EQ(Get("out.ssc"),
              "<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; Main\r\n"
              "<B 2; 1; 10; 20; 300; 80; 1; 4711; 0; 0; \r\n"
              "<T 3; 2; 0; 0; 100; 30; 0; 0; 4; 4711; ; 255; 0; 0; 0; 1; 0\r\n"
              "<T 5; 2; 0; 0; 100; 30; 0; 0; 2; 1; Title; 128; 0; 1; 1; 1; 9\r\n"
              "<P 4; 2; 0; 0; 64; 64; 0; 0; 4; 4711; ; 0; 1; 0\r\n"
              "<F 9; 24; 3; Courier New\r\n");
    // What was written reads back into the same elements.
    CScenario again(0, 1.0, FALSE, gol_);
    ASSERT_TRUE(again.Load("out.ssc"));
    ASSERT_TRUE(again.Save("again.ssc"));
    EXPECT_EQ(Get("again.ssc"), Get("out.ssc"));
}

TEST_F(ScenarioFile, TextsThatWouldBreakTheirLineAreWrittenSoTheyReadBack) {
    CScenario s(0, 1.0, FALSE, gol_);
    auto text = std::make_unique<CScenarioText>();
    text->id = 3;
    text->style = 2;
    text->text = "Sale; today\r\nonly";
    text->fontId = 9;
    s.Add(std::move(text));
    auto window = std::make_unique<CScenarioWindow>();
    window->id = 1;
    window->text = std::string(400, 'w');
    s.Add(std::move(window));
    ASSERT_TRUE(s.Save("out.ssc"));

    CScenario back(0, 1.0, FALSE, gol_);
    ASSERT_TRUE(back.Load("out.ssc"));
    ASSERT_EQ(back.texts.size(), 1u);
    // Each character that would break the line becomes one blank, so "; " and "\r\n" both turn
    // into two blanks.
    EXPECT_EQ(back.texts[0]->text, "Sale  today  only");
    // The font id is the last field of the line, so its value shows that nothing behind the text
    // has shifted.
    EXPECT_EQ(back.texts[0]->fontId, 9);
    ASSERT_EQ(back.windows.size(), 1u);
    const std::string head = "<W 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; ";
    // The head has 33 characters, which leaves room for 222 of the 400 'w' in a line of 255.
    EXPECT_EQ(back.windows[0]->text, std::string(255 - head.size(), 'w'));
}

TEST_F(ScenarioFile, SaveFailsWhenTheFileCannotBeCreated) {
    CScenario s(0, 1.0, FALSE, gol_);
    EXPECT_FALSE(s.Save("no such folder/out.ssc"));
    EXPECT_FALSE(std::filesystem::exists("no such folder"));
}

TEST_F(ScenarioFile, ClearDeletesEveryElementWithItsObject) {
    CScenario& s = Make("<W 1; 0; 0; 0; 100; 100; 0; 0; 0; 0; a\r\n<B 2; 1; 0; 0; 10; 10; 7; 0; 0; 0; b\r\n");
    ASSERT_TRUE(s.CreateAll());
    const std::size_t before = gol_->Objects().size();
    ASSERT_EQ(before, 3u);  // the default font, the screen and the button
    s.Clear();
    // Clear removes the default font too, so Loaded cannot be used here: it would subtract 1 from
    // 0 and wrap around to a huge number.
    EXPECT_TRUE(s.elements.empty());
    EXPECT_TRUE(s.fonts.empty());
    // The lists by kind hold bare pointers to the elements, so an entry left behind by Clear would
    // dangle.
    EXPECT_TRUE(s.windows.empty());
    EXPECT_TRUE(s.buttons.empty());
    EXPECT_TRUE(gol_->Objects().empty());
}

}  // namespace
