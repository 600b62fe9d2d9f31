// Repainting against the oracle: long random sequences of the changes that screens go
// through (texts, numbers, colours, showing and hiding, moves, pictures, lists, sliders, the
// keypad, windows and modes), each followed by dispatching until idle and a comparison of every shown GOL
// window with a full repaint of it. The first difference fails with the seed and the
// sequence, cut down to the operations that still show it.
#include "GOLTestFixture.h"

#include <random>
#include <sstream>

namespace {

// A sequence is a vector of Step, drawn by RandomSteps from a seeded generator and played by Run,
// which builds a fresh scene, applies one step at a time and compares the windows after each.
// Steps name their targets and values by index into the scene's objects and the tables below, not
// by id, so the same steps can be played again on a new scene. Shorten and Report rely on that:
// both call Run repeatedly with a failing sequence. Build must have filled the objects before
// RandomSteps, Describe or Apply looks anything up.
constexpr COLORREF kPalette[] = {platform::RGB(0, 0, 0), platform::RGB(255, 255, 255), platform::RGB(220, 30, 30),
                                 platform::RGB(250, 230, 40), platform::RGB(20, 120, 220)};
// Chosen for the layout: nothing at all, words that can wrap, one long word without a blank, and
// given line breaks.
const char* const kTexts[] = {"", "1", "159.00", "0.000", "abc def ghi jkl mno", "WWWWWWWWWWWWWWWWWWWW",
                              "x", "12 345,67", "Line one\r\nLine two\r\nLine three"};
// SetUp writes no missing.bmp, so a step can also ask for a picture without a file, or for an
// empty name.
const char* const kPictures[] = {"red.bmp", "stripes.bmp", "back.bmp", "missing.bmp", ""};
const struct {
    char c;
    int code;
} kKeys[] = {{'7', 0}, {'.', 0}, {'W', 0}, {' ', 9}, {0, 8}, {'1', 0}};

// Of() selects by kind, so the kind recorded in Add decides which operations an object can be
// drawn for.
enum class Kind { Window, Picture, Text, List, Button, Keypad, Slider };

// The id belongs to the latest Build only; what stays the same from scene to scene is the position
// in the table.
struct Object {
    Kind kind;
    std::uint16_t id;
    int window;  // index of its window, -1 for windows
    std::string name;
};

// Mode must stay last: RandomSteps draws from 0 up to Mode, so an operation placed after it would
// not be drawn. A new entry also changes the sequence that each seed gives.
enum class Op {
    Text, Value, Color, BackColor, Show, Area, Picture, Fill, Shorten, Select, Sort, Enable, Press,
    Redraw, Raise, Type, Layer, Link, Subtype, Move, Mode
};

// What a to d hold depends on the operation: for Area and Move they are x, y, width and height,
// for Link a is the index of a text, for Color an index into the palette. Mode has no target and
// leaves it at 0, which is still a valid index for the lookup in Apply.
struct Step {
    Op op;
    int target;  // index into the scene's objects
    int a = 0, b = 0, c = 0, d = 0;
};

class GOLRepaintTest : public GOLTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        GOLTest::SetUp();
        WriteBmp("red.bmp", 16, 16, platform::RGB(200, 20, 20));
        platform::CBitmap stripes(24, 24, platform::RGB(255, 255, 255));
        // Every third column is green, so a background drawn one or two pixels off to the side
        // differs from the right one; a plain colour would hide that.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; x += 3) stripes.SetPixel(x, y, platform::RGB(0, 90, 0));
        ASSERT_TRUE(stripes.SaveBmp(folder + "stripes.bmp"));
        // One reference each held for the whole test: the scenes made again and again take
        // their pictures from the cache instead of reading the files each time.
        for (const char* name : {"red.bmp", "stripes.bmp", "back.bmp", "GOLEmpty.bmp", "up.bmp", "down.bmp", "dup.bmp",
                                 "ddown.bmp", "GOLSliderBackV.bmp", "GOLSliderV.bmp", "GOLButtonUU.bmp",
                                 "GOLButtonUD.bmp", "GOLButtonDU.bmp", "GOLButtonDD.bmp"})
            CGOLImageCache::Load((folder + name).c_str());
    }

    // Two overlapping windows of the first mode and one of the second, each with pictures,
    // filled and transparent texts over them and one another, a list and a button; in the
    // second a keypad that types into its filled text.
    void Build() {
        // The indexes start again at 0 with each scene, as the steps expect.
        objects.clear();
        font = Font(14);
        // The windows go in first and so are objects 0 to 2; Apply and FirstDifference count on
        // that. The first two overlap from 90,50 to 150,110.
        AddWindow(gol->NewWindow(0, 0, 0, 150, 110, "back.bmp"), "w0");
        AddWindow(gol->NewWindow(0, 90, 50, 120, 90, "stripes.bmp"), "w1");
        AddWindow(gol->NewWindow(0, 0, 0, 230, 180, "stripes.bmp"), "w2");
        // The scene starts in mode 0, with the third window hidden until a Mode or Show step shows
        // it.
        gol->SetShow(objects[2].id, FALSE);
        for (int w = 0; w < 3; ++w) {
            std::uint16_t p = objects[static_cast<std::size_t>(w)].id;
            Add(Kind::Picture, gol->NewPicture(p, 10, 10, 50, 40, "red.bmp"), w, "pic");
            Add(Kind::Text, gol->NewText(p, 5, 5, 90, 30, font, "159.00", 0, 2, kPalette[0], kPalette[1], 2, 0), w,
                "filled");
            // The transparent texts pass one colour as both text and background colour, the filled
            // one two different colours. Color and BackColor steps can make the two equal or
            // unequal later.
            Add(Kind::Text, gol->NewText(p, 20, 30, 100, 40, font, "abc def", 0, 0, kPalette[4], kPalette[4], 0, 1),
                w, "clear");
            Add(Kind::Text, gol->NewText(p, 30, 20, 60, 30, font, "x", 0, 0, kPalette[3], kPalette[3], 1, 2), w,
                "clear2");
            Add(Kind::Button, gol->NewButton(p, 70, 60, 30, 30, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0), w,
                "button");
        }
        Add(Kind::List, gol->NewList(objects[0].id, 10, 40, 120, 60, font, 2, kPalette[0], kPalette[1], 1), 0,
            "list");
        Add(Kind::List, gol->NewList(objects[1].id, 0, 0, 80, 70, font, 0, kPalette[4], kPalette[3], 0), 1,
            "list");
        Add(Kind::Slider, gol->NewSlider(objects[1].id, 85, 0, 30, 88, 5), 1, "slider");
        // The keypad has to be the last object added, because the Bind below finds it with
        // objects.back().
        Add(Kind::Keypad, gol->NewKeyboard(objects[2].id, 100, 20, 1, 0), 2, "keypad");
        // Of() keeps the order of the table, so texts 0 to 2 belong to w0, 3 to 5 to w1, and
        // number 6 is the first of w2.
        const int w2Filled = Of({Kind::Text})[6];  // three texts a window, the filled one first
        gol->Bind(objects.back().id, objects[static_cast<std::size_t>(w2Filled)].id);
    }

    void AddWindow(std::uint16_t id, const char* name) { Add(Kind::Window, id, -1, name); }
    // Returns nothing because ASSERT_NE can only be used in a void function.
    void Add(Kind kind, std::uint16_t id, int window, const char* name) {
        ASSERT_NE(id, 0);
        // Objects inside a window get its name in front, as in "w1.list", which tells the
        // like-named ones apart in a report.
        std::string full = window < 0 ? name : objects[static_cast<std::size_t>(window)].name + "." + name;
        objects.push_back({kind, id, window, full});
    }

    // The indexes come in table order whatever the order of the kinds. A kind given twice would
    // list its objects twice.
    std::vector<int> Of(std::initializer_list<Kind> kinds) const {
        std::vector<int> out;
        for (std::size_t i = 0; i < objects.size(); ++i)
            for (Kind k : kinds)
                if (objects[i].kind == k) out.push_back(static_cast<int>(i));
        return out;
    }

    // The steps depend on the order and the ranges of the draws: a changed table size or an extra
    // draw gives every seed another sequence. The generator's numbers are fixed by the standard
    // but those of the distributions are not, so another standard library may turn the same seed
    // into other steps.
    std::vector<Step> RandomSteps(std::mt19937& rng, int count) {
        // The vector must not be empty, as size() - 1 would wrap round to a huge upper bound.
        auto pick = [&rng](const std::vector<int>& from) {
            return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
        };
        // Gives 0 to below - 1, so below must be at least 1.
        auto n = [&rng](int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); };
        const std::vector<int> texts = Of({Kind::Text}), lists = Of({Kind::List}), windows = Of({Kind::Window}),
                               pictures = Of({Kind::Picture, Kind::Window}), buttons = Of({Kind::Button}),
                               coloured = Of({Kind::Text, Kind::List}), keypads = Of({Kind::Keypad}),
                               all = Of({Kind::Window, Kind::Picture, Kind::Text, Kind::List, Kind::Button,
                                         Kind::Keypad, Kind::Slider}),
                               placed = Of({Kind::Picture, Kind::Text, Kind::List, Kind::Button, Kind::Slider});
        std::vector<Step> steps;
        for (int i = 0; i < count; ++i) {
            Step s{static_cast<Op>(n(static_cast<int>(Op::Mode) + 1)), 0};
            switch (s.op) {
            case Op::Text: s.target = pick(texts); s.a = n(std::size(kTexts)); break;
            // a is in hundredths, from -200.00 to 799.99, and b is the number of decimals, 0 to 3.
            case Op::Value: s.target = pick(texts); s.a = n(100000) - 20000; s.b = n(4); break;
            case Op::Color:
            case Op::BackColor: s.target = pick(coloured); s.a = n(std::size(kPalette)); break;
            // Windows can be drawn too, so a sequence may also show all three at once or none.
            case Op::Show: s.target = pick(all); s.a = n(2); break;
            // x and y start at -10 and can lie near or past the far edges, so objects are cut off
            // by their window. Width and height are at least 1, so no area is empty.
            case Op::Area: s.target = pick(placed); s.a = n(120) - 10; s.b = n(90) - 10; s.c = n(110) + 1; s.d = n(70) + 1; break;
            case Op::Picture: s.target = pick(pictures); s.a = n(std::size(kPictures)); break;
            case Op::Fill: s.target = pick(lists); s.a = n(12); s.b = n(1000); break;
            case Op::Shorten: s.target = pick(Of({Kind::List, Kind::Slider})); s.a = n(5); break;
            // Up to 13, often past the last row of a list or the slider's maximum, so that the
            // limiting of a selection is repainted as well.
            case Op::Select: s.target = pick(Of({Kind::List, Kind::Slider})); s.a = n(14); break;
            case Op::Sort: s.target = pick(lists); s.a = n(1000); break;
            case Op::Enable: s.target = pick(buttons); s.a = n(2); break;
            case Op::Press: s.target = pick(buttons); s.a = n(2); break;
            case Op::Redraw: s.target = pick(all); break;
            case Op::Raise: s.target = pick(windows); break;
            case Op::Type: s.target = pick(keypads); s.a = n(static_cast<int>(std::size(kKeys))); break;
            case Op::Layer: s.target = pick(keypads); s.a = n(3); break;
            // The text may lie in another window than the keypad, even in a hidden one.
            case Op::Link: s.target = pick(keypads); s.a = pick(texts); break;
            case Op::Subtype: s.target = pick(Of({Kind::Picture, Kind::Text})); s.a = n(2); break;
            // A window stays at least 60 x 40 and starts within 59,39, so windows keep overlapping
            // after a move.
            case Op::Move: s.target = pick(windows); s.a = n(60); s.b = n(40); s.c = n(100) + 60; s.d = n(80) + 40; break;
            case Op::Mode: s.a = n(2); break;
            }
            steps.push_back(s);
        }
        return steps;
    }

    // The text depends on nothing but the two numbers, so a replay fills the list with the same
    // rows. Seed 1 gives "7919 | Banana" for row 0 and 112648 % 100000 = "12648" for row 1. With
    // seeds below 1000 and at most 11 rows the sum stays far inside an int.
    static std::string RowText(int seed, int i) {
        std::string t = std::to_string((seed * 7919 + i * 104729) % 100000);
        if (i % 3 == 0) t += " | Banana";
        return t;
    }

    // Has to be kept in step with Apply: the report is read as the list of calls that lead to the
    // difference.
    std::string Describe(const Step& s) const {
        const std::string& name = s.op == Op::Mode ? std::string() : objects[static_cast<std::size_t>(s.target)].name;
        std::ostringstream out;
        switch (s.op) {
        case Op::Text: out << "SetText(" << name << ", \"" << kTexts[s.a] << "\")"; break;
        case Op::Value: out << "SetStatus(" << name << ", " << s.b << "); SetValue(" << name << ", " << s.a / 100.0 << ")"; break;
        case Op::Color: out << "SetColor(" << name << ", palette " << s.a << ")"; break;
        case Op::BackColor: out << "SetBackColor(" << name << ", palette " << s.a << ")"; break;
        case Op::Show: out << "SetShow(" << name << ", " << s.a << ")"; break;
        case Op::Area: out << "SetArea(" << name << ", " << s.a << ", " << s.b << ", " << s.c << ", " << s.d << ")"; break;
        case Op::Picture: out << "SetPicture(" << name << ", \"" << kPictures[s.a] << "\")"; break;
        case Op::Fill: out << "fill " << name << " with " << s.a << " rows (seed " << s.b << ")"; break;
        case Op::Shorten: out << "SetSize(" << name << ", " << s.a << ")"; break;
        case Op::Select: out << "SetStatus(" << name << ", " << s.a << ")"; break;
        case Op::Sort: out << "sort " << name << " (refilled in reverse)"; break;
        case Op::Enable: out << "SetEnable(" << name << ", " << s.a << ")"; break;
        case Op::Press: out << "SetStatus(" << name << ", " << s.a << ")"; break;
        case Op::Redraw: out << "Draw(" << name << ")"; break;
        case Op::Raise: out << "raise " << name; break;
        case Op::Type: out << "type '" << kKeys[s.a].c << "' (code " << kKeys[s.a].code << ") on " << name; break;
        case Op::Layer: out << "SetStatus(" << name << ", " << s.a << ")"; break;
        case Op::Link: out << "Bind(" << name << ", " << objects[static_cast<std::size_t>(s.a)].name << ")"; break;
        case Op::Subtype: out << "SetSubtype(" << name << ", " << s.a << ")"; break;
        case Op::Move: out << "SetArea(" << name << ", " << s.a << ", " << s.b << ", " << s.c << ", " << s.d << ")"; break;
        case Op::Mode: out << "mode " << s.a << " (" << (s.a ? "w2 shown, w0 w1 hidden" : "w0 w1 shown, w2 hidden") << ")"; break;
        }
        return out.str();
    }

    // Only makes the changes and does not wait or paint; FirstDifference does the waiting, so all
    // the calls of one step come before the same repaint.
    void Apply(const Step& s) {
        const Object& o = objects[static_cast<std::size_t>(s.target)];
        switch (s.op) {
        case Op::Text: gol->SetText(o.id, kTexts[s.a]); break;
        // The decimals come first, as the value is written with the number of decimals in force.
        case Op::Value: gol->SetStatus(o.id, s.b); gol->SetValue(o.id, s.a / 100.0); break;
        case Op::Color: gol->SetColor(o.id, kPalette[s.a]); break;
        case Op::BackColor: gol->SetBackColor(o.id, kPalette[s.a]); break;
        case Op::Show: gol->SetShow(o.id, s.a); break;
        case Op::Area: gol->SetArea(o.id, s.a, s.b, s.c, s.d); break;
        case Op::Picture: gol->SetPicture(o.id, kPictures[s.a], TRUE); break;
        case Op::Fill:
            // The rows are added after those already there, so repeated fills make the list
            // longer.
            for (int i = 0; i < s.a; ++i) gol->SetText(o.id, RowText(s.b, i).c_str());
            break;
        case Op::Shorten: gol->SetSize(o.id, s.a); break;
        case Op::Select: gol->SetStatus(o.id, s.a); break;
        case Op::Sort: {
            auto* list = static_cast<CGOLList*>(gol->pObject(o.id));
            std::vector<std::string> rows;
            // The texts are copied out before the list is emptied, since the refill below needs
            // them after the rows are gone.
            for (int i = 0; i < list->RowCount(); ++i) rows.emplace_back(list->RowText(i));
            gol->SetSize(o.id, 0);
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) gol->SetText(o.id, it->c_str());
            // 0 to 6, which may lie past the end of a short list.
            gol->SetStatus(o.id, s.a % 7);
            break;
        }
        case Op::Enable: gol->SetEnable(o.id, s.a); break;
        case Op::Press: gol->SetStatus(o.id, s.a); break;
        case Op::Redraw: gol->Draw(o.id); break;
        case Op::Raise: platform::BringWindowToTop(WindowOf(o.id)); break;
        case Op::Type: {
            // The key goes straight to the object the keypad is bound to, without a touch on the
            // keypad; with no link, 0, the step does nothing.
            auto linked = static_cast<std::uint16_t>(gol->pObject(o.id)->Descriptor().backLink);
            if (linked != 0) gol->pObject(linked)->OnKey(kKeys[s.a].c, kKeys[s.a].code);
            break;
        }
        case Op::Layer: gol->SetStatus(o.id, s.a); break;
        case Op::Link: gol->Bind(o.id, objects[static_cast<std::size_t>(s.a)].id); break;
        case Op::Subtype: gol->SetSubtype(o.id, s.a); break;
        case Op::Move: gol->SetArea(o.id, s.a, s.b, s.c, s.d); break;
        case Op::Mode:
            gol->SetShow(objects[0].id, !s.a);
            gol->SetShow(objects[1].id, !s.a);
            gol->SetShow(objects[2].id, s.a);
            break;
        }
    }

    // The first window whose screen differs from a full repaint, with the check; -1 when none.
    int FirstDifference(platform::testing::RepaintCheck& check, bool presentation) {
        // Paints still waiting must be done first, or the comparison would report areas that were
        // merely not painted yet.
        platform::testing::WaitIdle();
        for (int w = 0; w < 3; ++w) {
            HWND h = WindowOf(objects[static_cast<std::size_t>(w)].id);
            // A hidden window has no screen to compare; its changes are checked once a later step
            // shows it.
            if (!platform::IsWindowVisible(h)) continue;
            check = presentation ? platform::testing::CheckPresentation(h) : platform::testing::CheckRepaint(h);
            if (check.pixels > 0) return w;
        }
        return -1;
    }

    // Builds the scene and runs the steps; the index of the step after which a window first
    // differs (-1: none), with that window and the check.
    int Run(const std::vector<Step>& steps, int* window, platform::testing::RepaintCheck* check) {
        // Each run starts from an empty table, so nothing an earlier sequence left behind can
        // cause or hide a difference.
        gol->DeleteAll();
        Build();
        *window = FirstDifference(*check, false);
        // 0 means that the scene differs before any step. For eight steps the other results are 1
        // to 8 for the step, 9 for the presentation check and -1 for no difference.
        if (*window >= 0) return 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Apply(steps[i]);
            *window = FirstDifference(*check, false);
            if (*window >= 0) return static_cast<int>(i) + 1;
        }
        *window = FirstDifference(*check, true);
        // The presentation is compared only once, after the last step, and gets a number of its
        // own, one past the count of steps, by which Report recognises it.
        return *window >= 0 ? static_cast<int>(steps.size()) + 1 : -1;
    }

    // Leaves out each step in turn while the difference still shows.
    std::vector<Step> Shorten(std::vector<Step> steps) {
        int window = 0;
        platform::testing::RepaintCheck check;
        // Goes from the last step to the first, so that an erase does not move the steps still to
        // be tried.
        for (std::size_t i = steps.size(); i-- > 0;) {
            std::vector<Step> fewer = steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            int at = Run(fewer, &window, &check);
            // Any difference counts, even in another window than before; when none shows, the step
            // is needed and stays.
            if (at >= 0) {
                // Steps after the first difference are dropped too. The limit is for the
                // presentation result, which is one more than there are steps.
                fewer.resize(std::min(fewer.size(), static_cast<std::size_t>(at)));
                steps = fewer;
                // The cut may have removed more than the step at i. With i = 5 and a difference
                // after step 3, three steps remain and the search goes on at index 2; without this
                // the next erase would lie past the end.
                i = std::min(i, steps.size());
            }
        }
        return steps;
    }

    // The steps must still show a difference, because the window found by the run is used as an
    // index.
    std::string Report(unsigned seed, const std::vector<Step>& steps) {
        int window = 0;
        platform::testing::RepaintCheck check;
        // Run once more, since the last attempt in Shorten may have been one without a difference,
        // and the pictures and the box must belong to the steps listed.
        int at = Run(steps, &window, &check);
        std::ostringstream out;
        out << "seed " << seed << ": window " << objects[static_cast<std::size_t>(window)].name << " shows "
            << check.pixels << " pixels unlike a full repaint, in (" << check.box.left << "," << check.box.top
            << ")-(" << check.box.right << "," << check.box.bottom << ")"
            << (at == static_cast<int>(steps.size()) + 1 ? " (its widget unlike its buffers)" : "") << " after:\n";
        // Stops at the step that shows the difference. The second bound is for the presentation
        // result, which is one past the last step.
        for (int i = 0; i < at && i < static_cast<int>(steps.size()); ++i)
            out << "  " << i + 1 << ". " << Describe(steps[static_cast<std::size_t>(i)]) << "\n";
        // The seed in the name keeps tests that fail side by side from writing over each other's
        // pictures.
        const std::string base = (std::filesystem::temp_directory_path() / ("gol_repaint_" + std::to_string(seed))).string();
        // The paths are named only when both pictures could be written.
        if (check.shown.SavePng(base + "-shown.png") && check.repainted.SavePng(base + "-repainted.png"))
            out << "screens: " << base << "-shown.png, " << base << "-repainted.png\n";
        return out.str();
    }

    std::uint16_t font = 0;
    std::vector<Object> objects;
};

}  // namespace

// The sequences run in blocks, side by side as separate tests.
constexpr unsigned kBlocks = 8;
// Eight blocks of 250 cover the seeds 1 to 2000.
constexpr unsigned kSequencesPerBlock = 250;

TEST_P(GOLRepaintTest, RandomSequencesShowWhatAFullRepaintShows) {
    constexpr int kSteps = 8;
    // RandomSteps needs the table before the first Run has built one.
    Build();  // every scene has the same objects at the same places in the table
    // Block 0 takes the seeds 1 to 250, block 7 those from 1751 to 2000, without overlap.
    const unsigned first = GetParam() * kSequencesPerBlock + 1;
    for (unsigned seed = first; seed < first + kSequencesPerBlock; ++seed) {
        // A new generator for each seed, so a reported seed gives its steps without the ones
        // before it.
        std::mt19937 rng(seed);
        std::vector<Step> steps = RandomSteps(rng, kSteps);
        int window = 0;
        platform::testing::RepaintCheck check;
        if (Run(steps, &window, &check) < 0) continue;
        // Leaves the test at the first failing seed, so the rest of this block is not tried; the
        // other blocks still run.
        FAIL() << Report(seed, Shorten(steps));
    }
    EXPECT_TRUE(Codes().empty());
}

// Range leaves out its end, so the parameters are 0 to 7.
INSTANTIATE_TEST_SUITE_P(Seeds, GOLRepaintTest, ::testing::Range(0u, kBlocks));
