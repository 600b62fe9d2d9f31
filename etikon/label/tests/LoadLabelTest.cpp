// LoadLabel: every result code, the header's sizes, the object records, the strings file,
// pictures, and what a failed load leaves behind.
#include "TCreateLabel.h"
#include "TemplateStrings.h"
#include "TemplateWriter.h"
#include "TempFolder.h"

#include "platform/paint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace etikon;
using etikon::test::TTempFolder;

namespace {

// Overwrites four bytes of b from offset at, lowest byte first, so 0x201 becomes 01 02 00 00. The
// string must already reach to at + 4, as nothing here extends it.
void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// The members are public because the changes in ResultCase are handed a plain LoadLabelTest& and
// call Lpr() and Par() through it; protected members could not be reached that way from a test
// body.
class LoadLabelTest : public ::testing::Test {
public:
    std::string Lpr() const { return tmp / "T.lpr"; }
    // The .par lies in the folder T.dat beside T.lpr, together with the description and the
    // pictures.
    std::string Par() const { return tmp / "T.dat/T.par"; }
    // Writes a template of one object, then lets the case change the files.
    void WriteOne() {
        // One object makes a .par of 64 bytes: a header of 9 and one record of 55. The tests that
        // patch bytes at 9 + n rely on this record being the first.
        TTemplateDescription d;
        d.description = "Ценник";
        TTemplateObject name;
        name.kind = fkName;
        name.width = 20;
        name.height = 5;
        name.text = "x";
        d.objects = {name};
        // A failed ASSERT leaves only this helper, so the calling test would still go on.
        ASSERT_TRUE(WriteTemplate(Lpr(), d));
    }
    TTempFolder tmp;
    TCreateLabel label{[] { return std::vector<std::string>{}; }};
};

// One damage to a sound template and the answer LoadLabel must give. The change gets the bytes of
// both files to edit; setting one to "\x01missing" tells the loop not to write that file back.
struct ResultCase {
    const char* name;
    std::function<void(LoadLabelTest&, std::string& par, std::string& lpr)> change;
    int res;
};

TEST_F(LoadLabelTest, ResultCodes) {
    // The header is a version byte, width at 1, height at 3 and the object count at 5. The cases
    // also fix the order of checks: version 1 with a wrong length answers resParVersion, and an
    // empty .par has a code of its own. A count of 0x7FFFFFFF times 55 bytes exceeds 32 bits, so
    // the expected length must not wrap round to one that seems to match.
    const ResultCase cases[] = {
        {"sound", [](auto&, auto&, auto&) {}, resOk},
        {"no objects, 9 bytes", [](auto&, std::string& par, auto&) { par.resize(9); PutU32(par, 5, 0); }, resOk},
        {"63 bytes", [](auto&, std::string& par, auto&) { par.pop_back(); }, resParLength},
        {"65 bytes", [](auto&, std::string& par, auto&) { par += '\0'; }, resParLength},
        {"version 1 and wrong length", [](auto&, std::string& par, auto&) { par[0] = 1; par += "x"; }, resParVersion},
        {"empty .par", [](auto&, std::string& par, auto&) { par.clear(); }, resParEmpty},
        {"shorter than the header", [](auto&, std::string& par, auto&) { par.resize(8); }, resParLength},
        {"negative count", [](auto&, std::string& par, auto&) { PutU32(par, 5, 0xFFFFFFFFu); }, resParLength},
        {"huge count", [](auto&, std::string& par, auto&) { PutU32(par, 5, 0x7FFFFFFFu); }, resParLength},
        {"width below 3 mm", [](auto&, std::string& par, auto&) { par[1] = 2; par[2] = 0; }, resParLength},
        {"height below 3 mm", [](auto&, std::string& par, auto&) { par[3] = 0; par[4] = 0; }, resParLength},
        {".lpr of 15 bytes", [](auto&, auto&, std::string& lpr) { lpr.resize(15); }, resLprLength},
        {".lpr of 17 bytes", [](auto&, auto&, std::string& lpr) { lpr.resize(17); }, resLprLength},
        {".lpr of 15 bytes, no .par", [](LoadLabelTest& t, std::string& par, std::string& lpr) {
             // Both files are wrong here, and the missing .par decides the answer, not the length
             // of the .lpr.
             lpr.resize(15); par = "\x01missing"; std::filesystem::remove(t.Par()); }, resParMissing},
        {"no .lpr", [](LoadLabelTest& t, auto&, std::string& lpr) {
             // The .par stays sound, so the answer comes from the missing .lpr alone.
             lpr = "\x01missing"; std::filesystem::remove(t.Lpr()); }, resFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the one before may have removed the .par that is read
        // next.
        WriteOne();
        std::string par, lpr;
        { std::ifstream f(Par(), std::ios::binary); par.assign(std::istreambuf_iterator<char>(f), {}); }
        // The .lpr is built here at the accepted length of 16 bytes, from which the cases of 15
        // and 17 bytes depart.
        lpr = std::string(16, '\0');
        ASSERT_EQ(par.size(), 64u);
        c.change(*this, par, lpr);
        // Without the marker test this would create again the file that the change has just
        // removed.
        if (par != "\x01missing") TTempFolder::Write(Par(), par);
        if (lpr != "\x01missing") TTempFolder::Write(Lpr(), lpr);
        EXPECT_EQ(label.LoadLabel(Lpr()), c.res);
        EXPECT_EQ(label.Loaded(), c.res == resOk);
        if (c.res != resOk) { EXPECT_TRUE(label.Objects().empty()); }
    }
}

TEST_F(LoadLabelTest, HeaderSizesAreTrimmed) {
    // Each size loses 3 mm and is then capped at 54 wide and 128 high: 70 gives 67 and so 54, 132
    // gives 129 and so 128, while 3 leaves a valid 0. The height 65535 must be read unsigned; as a
    // signed -1 it would count as below 3 mm.
    struct Case { std::uint16_t w, h; int keptW, keptH; };
    for (const Case c : {Case{70, 60, 54, 57}, Case{40, 60, 37, 57}, Case{3, 3, 0, 0}, Case{57, 131, 54, 128},
                         Case{57, 132, 54, 128}, Case{20, 9276, 17, 128}, Case{20, 65535, 17, 128}}) {
        TTemplateDescription d;
        d.widthMm = c.w;
        d.heightMm = c.h;
        ASSERT_TRUE(WriteTemplate(Lpr(), d));
        ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
        EXPECT_EQ(label.LabelWidth(), c.keptW) << c.w;
        EXPECT_EQ(label.LabelHeight(), c.keptH) << c.h;
    }
}

TEST_F(LoadLabelTest, ObjectRecordsAreRead) {
    TTemplateDescription d;
    TTemplateObject price;
    price.kind = fkPrice; price.left = 3; price.top = 4; price.width = 30; price.height = 8;
    price.align = 4; price.transparent = 1; price.frame = 1; price.frameMode = 1; price.frameShape = 1;
    price.text = "hidden"; price.fontName = "Times New Roman"; price.points = 18; price.bold = true;
    price.italic = true; price.underline = true; price.strikeOut = true;
    price.colour = 0x0000FF;
    TTemplateObject block;
    // The lines of a block are kept apart from Text, and byte10 of its record holds their number,
    // here 3.
    block.cls = ocTextBlock; block.kind = kKindTextBlock; block.lines = {"Состав:", "мука", "соль"};
    TTemplateObject hidden;
    // An invisible object is still loaded and keeps its place in Objects(); only its visible byte
    // tells the drawing to pass over it.
    hidden.kind = fkName; hidden.visible = 0;
    d.objects = {price, block, hidden};
    ASSERT_TRUE(WriteTemplate(Lpr(), d));
    ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
    const auto& o = label.Objects();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0].kind, fkPrice);
    EXPECT_EQ(o[0].left, 3);
    EXPECT_EQ(o[0].top, 4);
    EXPECT_EQ(o[0].width, 30);
    EXPECT_EQ(o[0].height, 8);
    EXPECT_EQ(o[0].align, 4);
    EXPECT_EQ(o[0].transparent, 1);
    EXPECT_EQ(o[0].frameShape, 1);
    EXPECT_EQ(o[0].Text, "hidden");
    EXPECT_EQ(o[0].Font.colour, 0x0000FFu);
    EXPECT_EQ(o[0].Font.font.GetLogFont().lfFaceName, "Times New Roman");
    EXPECT_EQ(o[0].Font.font.GetLogFont().lfHeight, -24);  // 18 pt at 96 dots per inch
    EXPECT_EQ(o[0].Font.font.GetLogFont().lfWeight, platform::FW_BOLD);
    EXPECT_EQ(o[0].Font.font.GetLogFont().lfItalic, 1);
    EXPECT_EQ(o[0].Font.font.GetLogFont().lfUnderline, 1);
    EXPECT_EQ(o[0].Font.font.GetLogFont().lfStrikeOut, 1);
    // The font flags of the first record must not carry over into a later one.
    EXPECT_EQ(o[2].Font.font.GetLogFont().lfStrikeOut, 0);
    EXPECT_EQ(o[1].byte10, 3);
    EXPECT_EQ(o[1].Lines, (std::vector<std::string>{"Состав:", "мука", "соль"}));
    EXPECT_EQ(o[2].visible, 0);
    // With no barcode among the objects the type is -1, because 0 is a barcode type itself.
    EXPECT_EQ(label.BarcodeType(), -1);
}

// Font sizes become character heights at 96 dots per inch (a negative size a cell height),
// bounded by the tallest label: a damaged size neither wraps nor stalls the drawing.
TEST_F(LoadLabelTest, FontSizesBecomeBoundedHeights) {
    // The height is points x 96 / 72 with the sign turned: 7 gives 9.33 and so -9. The bound 1024
    // is 128 mm at 8 dots each. The two extreme sizes would overflow 32 bits if multiplied before
    // being bounded.
    struct Case { std::int32_t points; int lfHeight; };
    for (const Case c : {Case{18, -24}, Case{7, -9}, Case{-18, 24}, Case{0, 0}, Case{2147483647, -1024},
                         Case{-2147483647, 1024}}) {
        TTemplateDescription d;
        TTemplateObject name;
        name.kind = fkName; name.width = 40; name.height = 30; name.points = c.points;
        d.objects = {name};
        ASSERT_TRUE(WriteTemplate(Lpr(), d));
        ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
        EXPECT_EQ(label.Objects()[0].Font.font.GetLogFont().lfHeight, c.lfHeight) << c.points;
        label.SetText(fkName, "Text");
        EXPECT_EQ(label.CreateImage(), resOk) << c.points;
    }
}

TEST_F(LoadLabelTest, BarcodeModuleWidthAndTheFirstBarcodeRules) {
    // The module widths 1 and 9 are kept as written, while 0 and 12 both fall back to 2.
    struct Case { int bits; int module; };
    for (const Case c : {Case{0, 2}, Case{12, 2}, Case{9, 9}, Case{1, 1}}) {
        TTemplateDescription d;
        TTemplateObject first;
        first.kind = kKindBarcode; first.align = 0; first.module = c.bits; first.frameMode = 3;
        first.frameShape = 0; first.option = true; first.showText = false;
        TTemplateObject second = first;
        // The second barcode differs from the first in every property checked below, so a value
        // that equals the first's can only have been taken over from it.
        second.align = 1; second.frameMode = 7; second.frameShape = 1; second.option = false; second.showText = true;
        d.objects = {first, second};
        ASSERT_TRUE(WriteTemplate(Lpr(), d));
        ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
        const auto& o = label.Objects();
        EXPECT_EQ(o[0].Module(), c.module) << c.bits;
        EXPECT_EQ(label.BarcodeType(), 0);
        // Written as 1 but read as 0: the first barcode sets the type, frameMode, frameShape and
        // option flag for those after it.
        EXPECT_EQ(o[1].align, 0);
        EXPECT_EQ(o[1].frameMode, 3);
        EXPECT_EQ(o[1].frameShape, 0);
        EXPECT_TRUE(o[1].Flags & kFlagOption);
        EXPECT_FALSE(o[0].Flags & kFlagShowText);
        EXPECT_TRUE(o[1].Flags & kFlagShowText);  // not fixed by the first
    }
}

// Positions and sizes stay on the printable label, 54 x 128 mm, whatever the record says: a
// barcode of 0 x -1 mm is no symbol of 65,528 dots but is bounded like any other object.
TEST_F(LoadLabelTest, ObjectPlacesAreBoundedToThePrintableLabel) {
    // Each value is bounded by itself, left and width to 0..54, top and height to 0..128. An
    // object at 54 that is 54 wide is therefore kept although it reaches past the label's edge.
    // Unbounded, the height -1 would be -8 dots, which is 65,528 in 16 unsigned bits.
    struct Box { std::int16_t left, top, width, height; };
    const struct { Box read, kept; } cases[] = {
        {{3, 4, 30, 8}, {3, 4, 30, 8}},
        {{54, 128, 54, 128}, {54, 128, 54, 128}},
        {{0, 0, 0, -1}, {0, 0, 0, 0}},
        {{-5, -1, -32768, 32767}, {0, 0, 0, 128}},
        {{55, 129, 55, 129}, {54, 128, 54, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.read.left << ", " << c.read.top << ", " << c.read.width << " x "
                                          << c.read.height);
        TTemplateDescription d;
        TTemplateObject code;
        code.kind = kKindBarcode; code.align = 1; code.module = 9;
        code.left = c.read.left; code.top = c.read.top; code.width = c.read.width; code.height = c.read.height;
        d.objects = {code};
        ASSERT_TRUE(WriteTemplate(Lpr(), d));
        ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
        const TLabelObject& o = label.Objects()[0];
        EXPECT_EQ((std::vector<int>{o.left, o.top, o.width, o.height}),
                  (std::vector<int>{c.kept.left, c.kept.top, c.kept.width, c.kept.height}));
        label.SetText(fkBarcode, std::string(60, '7'));
        // The answer is not checked, since a symbol that does not fit its field may be refused;
        // what counts is the height of the bitmap afterwards.
        label.CreateImage();
        EXPECT_LE(label.Objects()[0].Bitmap.Height(), 128 * 8);
    }
}

TEST_F(LoadLabelTest, ShowTextIsReadFromBitZeroAndFromBit7) {
    // 0x201 sets bits 0 and 9, 0x280 sets bits 7 and 9. Either of bits 0 and 7 is enough for the
    // flag, and the module width is 2 both times.
    for (std::uint32_t options : {0x201u, 0x280u}) {
        WriteOne();
        std::string par;
        { std::ifstream f(Par(), std::ios::binary); par.assign(std::istreambuf_iterator<char>(f), {}); }
        // The kind is the second byte of the record, so this turns the name object of WriteOne
        // into a barcode; the options are the four bytes at offset 30.
        par[9 + 1] = 3;  // kind: barcode
        PutU32(par, 9 + 30, options);
        TTempFolder::Write(Par(), par);
        ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
        EXPECT_TRUE(label.Objects()[0].Flags & kFlagShowText) << options;
        EXPECT_EQ(label.Objects()[0].Module(), 2);
    }
}

TEST_F(LoadLabelTest, DescriptionSurvivesALaterFailure) {
    WriteOne();
    TTempFolder::Write(tmp / "T.dat/description", "Весовой");
    TTempFolder::Write(Par(), "");
    // The description is kept although the .par fails, so it has to be read before the .par is
    // judged.
    EXPECT_EQ(label.LoadLabel(Lpr()), resParEmpty);
    EXPECT_EQ(label.Description(), "Весовой");
    std::filesystem::remove(tmp / "T.dat/description");
    EXPECT_EQ(label.LoadLabel(Lpr()), resParEmpty);
    // A missing description file clears the text; the one from the earlier load must not linger.
    EXPECT_EQ(label.Description(), "");
}

TEST_F(LoadLabelTest, StringIndexOutsideTheFileGivesEmptyText) {
    WriteOne();
    std::string par;
    { std::ifstream f(Par(), std::ios::binary); par.assign(std::istreambuf_iterator<char>(f), {}); }
    // Offset 26 of the record holds the index of the text and offset 38 that of the font name. 999
    // lies past the last string, and 0xFFFFFFFE is -2 when read as signed, so both ends of the
    // range are tried.
    PutU32(par, 9 + 26, 999);
    PutU32(par, 9 + 38, 0xFFFFFFFEu);
    TTempFolder::Write(Par(), par);
    ASSERT_EQ(label.LoadLabel(Lpr()), resOk);
    EXPECT_EQ(label.Objects()[0].Text, "");
    EXPECT_EQ(label.Objects()[0].Font.font.GetLogFont().lfFaceName, "");
}

TEST_F(LoadLabelTest, PicturesLoadFromTheDatFolderOnly) {
    platform::CBitmap dot(4, 3, platform::RGB(0, 0, 0));
    // The folder must exist before SaveBmp, as no template has been written yet in this test.
    std::filesystem::create_directories(tmp.Path() / "T.dat");
    ASSERT_TRUE(dot.SaveBmp(tmp / "T.dat/logo.bmp"));
    // This picture really exists beside T.lpr, so "../outside.bmp" would load if the name were
    // simply joined to the folder.
    ASSERT_TRUE(dot.SaveBmp(tmp / "outside.bmp"));
    struct Case { std::string name; bool noPicture; bool loads; };
    const Case cases[] = {{"logo.bmp", false, true},   {"missing.bmp", false, false}, {"../outside.bmp", false, false},
                          {"..\\outside.bmp", false, false}, {"..", false, false},     {"", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplateDescription d;
        TTemplateObject pic;
        pic.cls = ocPicture; pic.kind = kKindPicture; pic.width = 10; pic.height = 10;
        pic.text = c.name; pic.noPicture = c.noPicture; pic.stretch = true;
        d.objects = {pic};
        ASSERT_TRUE(WriteTemplate(Lpr(), d));
        ASSERT_EQ(label.LoadLabel(Lpr()), resOk);  // a picture never fails the load
        const TLabelObject& o = label.Objects()[0];
        EXPECT_EQ(!o.Bitmap.IsNull(), c.loads);
        EXPECT_EQ(o.PictureMode, 0);
        // An object marked as having no picture is hidden and loses its width, although 10 mm was
        // written.
        if (c.noPicture) {
            EXPECT_EQ(o.visible, 0);
            EXPECT_EQ(o.width, 0);
        }
        // The bitmap keeps its own 4 dots after loading; stretching to the field is left to the
        // drawing.
        if (c.loads) { EXPECT_EQ(o.Bitmap.Width(), 4); }
    }
}

TEST(TemplateStrings, LinesEndAtCrAndTheLastByteIsNeverRead) {
    // The last byte is dropped first, then CR ends a line and LF is skipped. "AB\r\nCD" loses its
    // D and the unfinished "C" still counts as a line. "AB\r\nC" loses its C, and the LF left over
    // makes an empty line. "AB\r\nC\r\n" loses only the final LF, so nothing remains after the
    // second CR and no third line appears.
    struct Case { std::string bytes; std::vector<std::string> lines; };
    const Case cases[] = {
        {"AB\r\nC\r\n", {"AB", "C"}},
        {"AB\r\nCD", {"AB", "C"}},
        {"AB\r\nC", {"AB", ""}},
        {"", {}},
        {"A", {}},
        {"\r\n\r\n", {"", ""}},
        {"A\nB\r\n", {"AB"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTemplateStrings(c.bytes), c.lines) << c.bytes;
    const std::vector<std::string> lines = {"a", "b"};
    // An index below 0 or equal to the number of lines gives an empty string, which is what lets a
    // template with bad indexes load.
    EXPECT_EQ(TemplateString(lines, -1), "");
    EXPECT_EQ(TemplateString(lines, 2), "");
    EXPECT_EQ(TemplateString(lines, 1), "b");
}

}  // namespace
