// Pictures from files and memory (BMP, JPEG, PNG), drawing them, and the saved formats,
// the 1-bit BMP byte by byte.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/picture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Saves small generated bitmaps, loads them back as CPicture from a file or from bytes in memory,
// and compares sizes and pixels. The fixture supplies a temporary folder, a two-coloured pattern
// that shows mirrored or shifted drawing, and helpers that look at a saved file without the
// decoder. The 1-bit BMP is checked both ways, byte by byte and loaded back, so that writer and
// reader cannot share a mistake unnoticed.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class PlatformPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("platform_picture_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Binary mode keeps the bytes exact. A file that cannot be opened gives an empty vector, not
    // an error.
    static std::vector<unsigned char> Bytes(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // Little-endian, as BMP headers are. The top byte is widened to unsigned before the shift,
    // because from 0x80 up it would reach the sign bit of an int. The caller must see to it that
    // at + 3 lies inside the vector.
    static std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
    }
    // A 40 x 30 test pattern: left half red, right half blue.
    static CBitmap Pattern() {
        CBitmap b(40, 30, RGB(255, 0, 0));
        CDC dc(b);
        dc.FillSolidRect({20, 0, 40, 30}, RGB(0, 0, 255));
        return b;
    }

    fs::path dir;
};

TEST_F(PlatformPictureTest, LoadsBmpAndJpegFromFilesAndMemory) {
    ASSERT_TRUE(Pattern().SaveBmp(Path("p.bmp")));
    QImage jpeg(40, 30, QImage::Format_RGB32);
    // A single colour leaves JPEG's lossy coding no edge to smear, though the red may come back
    // slightly off.
    jpeg.fill(Qt::red);
    ASSERT_TRUE(jpeg.save(QString::fromStdString(Path("p.jpg")), "JPEG"));
    for (const char* name : {"p.bmp", "p.jpg"}) {
        SCOPED_TRACE(name);
        CPicture fromFile;
        ASSERT_TRUE(fromFile.Load(Path(name)));
        EXPECT_EQ(fromFile.Width(), 40);
        EXPECT_EQ(fromFile.Height(), 30);
        const std::vector<unsigned char> bytes = Bytes(Path(name));
        CPicture fromMemory;
        ASSERT_TRUE(fromMemory.LoadFromMemory(bytes.data(), bytes.size()));
        EXPECT_EQ(fromMemory.Width(), 40);
        const COLORREF c = fromMemory.Bitmap().GetPixel(5, 5);
        // (5, 5) is red in both files, in the BMP because it lies in the left half. The wide
        // limits allow for JPEG rounding.
        EXPECT_GT(GetRValue(c), 200);
        EXPECT_LT(GetBValue(c), 60);
    }
}

TEST_F(PlatformPictureTest, MissingOrBrokenPictureIsRefusedAndLeftNull) {
    CPicture p;
    // Has the signature of a BMP and nothing after it, so recognising the format alone must not
    // count as success.
    ASSERT_TRUE(p.LoadFromMemory("BM", 2) == false);
    EXPECT_TRUE(p.IsNull());
    EXPECT_FALSE(p.Load(Path("missing.bmp")));
    std::ofstream(Path("junk.jpg")) << "not a picture";
    EXPECT_FALSE(p.Load(Path("junk.jpg")));
    // p has failed to load three times by now and must still report no size.
    EXPECT_EQ(p.Width(), 0);
    EXPECT_FALSE(p.LoadFromMemory(nullptr, 10));
}

TEST_F(PlatformPictureTest, DrawsInItsOwnSizeOrStretched) {
    ASSERT_TRUE(Pattern().SavePng(Path("p.png")));
    CPicture p;
    ASSERT_TRUE(p.Load(Path("p.png")));
    CBitmap target(100, 100);
    CDC dc(target);
    // Takes 40 x 30 pixels from (10, 10), so its last pixel is (49, 39) and (50, 40) stays white.
    p.Draw(dc, 10, 10);
    EXPECT_EQ(target.GetPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(target.GetPixel(49, 39), RGB(0, 0, 255));
    EXPECT_EQ(target.GetPixel(50, 40), kWhite);
    // Stretches to 80 x 50. Right and bottom are exclusive, so (79, 99) is the last pixel and
    // shows the blue half.
    p.Draw(dc, RECT{0, 50, 80, 100});
    EXPECT_EQ(target.GetPixel(79, 99), RGB(0, 0, 255));
    EXPECT_EQ(target.GetPixel(0, 50), RGB(255, 0, 0));
}

TEST_F(PlatformPictureTest, OneBitBmpIsWrittenFieldByField) {
    // 10 x 2: row 0 black except x=0 and x=9, row 1 white except x=1.
    CBitmap b(10, 2, kBlack);
    b.SetPixel(0, 0, kWhite);
    b.SetPixel(9, 0, kWhite);
    for (int x = 0; x < 10; ++x)
        if (x != 1) b.SetPixel(x, 1, kWhite);
    b.SetPixel(2, 1, RGB(200, 200, 200));  // light grey counts as white
    ASSERT_TRUE(b.SaveBmp1(Path("one.bmp")));
    const std::vector<unsigned char> f = Bytes(Path("one.bmp"));
    // Before the pixels come 14 bytes of file header, 40 of info header and 8 for two palette
    // entries, 62 in all. A row of 10 bits takes 2 bytes and is padded to 4, so the file has 70. A
    // shorter file must stop the test, as the lines below index into it.
    ASSERT_EQ(f.size(), 62u + 2 * 4);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(U32(f, 2), 70u);   // file size
    EXPECT_EQ(U32(f, 10), 62u);  // pixel data offset
    EXPECT_EQ(U32(f, 14), 40u);  // info header size
    EXPECT_EQ(U32(f, 18), 10u);
    EXPECT_EQ(U32(f, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(f[26] | (f[27] << 8), 1);
    EXPECT_EQ(f[28] | (f[29] << 8), 1);  // bits per pixel
    EXPECT_EQ(U32(f, 34), 8u);           // image size
    EXPECT_EQ(U32(f, 54), 0x00000000u);  // palette 0 black
    EXPECT_EQ(U32(f, 58), 0x00FFFFFFu);  // palette 1 white
    // A set bit is white and the leftmost pixel is the highest bit. Row 0, white at 0 and 9, is
    // 10000000 01000000, that is 0x80 0x40, and two padding bytes follow.
    const std::vector<unsigned char> rows(f.begin() + 62, f.end());
    // First stored row is the bottom one (y = 1): 1011111111 -> 0xBF 0xC0.
    EXPECT_EQ(rows, (std::vector<unsigned char>{0xBF, 0xC0, 0, 0, 0x80, 0x40, 0, 0}));
    CPicture back;
    ASSERT_TRUE(back.Load(Path("one.bmp")));
    EXPECT_EQ(back.Bitmap().GetPixel(9, 0), kWhite);
    EXPECT_EQ(back.Bitmap().GetPixel(1, 1), kBlack);
}

TEST_F(PlatformPictureTest, PngBytesDecodeToTheSamePixels) {
    const CBitmap p = Pattern();
    const std::string png = p.EncodePng();
    ASSERT_FALSE(png.empty());
    CPicture back;
    ASSERT_TRUE(back.LoadFromMemory(png.data(), png.size()));
    // Two corners and both sides of the colour change between columns 19 and 20. PNG is lossless,
    // so the colours must match exactly.
    for (auto [x, y] : {std::pair{0, 0}, {19, 29}, {20, 0}, {39, 29}})
        EXPECT_EQ(back.Bitmap().GetPixel(x, y), p.GetPixel(x, y));
    // A CBitmap made without a size has no pixels to write, and saving it must report failure.
    EXPECT_FALSE(CBitmap().SavePng(Path("null.png")));
}

}  // namespace
