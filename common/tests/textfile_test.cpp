// CZRTextFile: opening, appending with CR LF, and the token reader's rules (CR dropped, the
// delimiter consumed, a last token without a delimiter not returned).
#include "common/textfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// Runs each test inside its own new temporary folder, made the current one, so plain names such as
// "t.txt" never meet files of another test.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char tmpl[] = "/tmp/textfileXXXXXX";
        dir_ = ::mkdtemp(tmpl);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The process steps out of the folder before it is deleted, so the current path stays
        // valid for the next SetUp, which reads it.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void Put(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR and LF exactly as given. The temporary stream closes at the end of
        // the statement, so the bytes are in the file before a test opens it.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path old_, dir_;
};

TEST_F(TextFileTest, OpenRefusesIdZeroAndEmptyNames) {
    CZRTextFile f;
    EXPECT_EQ(f.Open(0, "a.txt", 0, 0), 0);
    EXPECT_EQ(f.Open(1, "", 0, 0), 0);
    EXPECT_EQ(f.Open(1, nullptr, 0, 0), 0);
    EXPECT_EQ(f.OpenExisting(1, ""), 0);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.WriteLine("x"), 1);  // a closed file takes the line and writes nothing
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(TextFileTest, AppendsLinesWithCrLfAndKeepsOrTruncates) {
    Put("log.txt", "old\r\n");
    {
        // The inner block ends the object's life, and its destructor closes the file before the
        // content is compared.
        CZRTextFile f;
        ASSERT_EQ(f.OpenExisting(9999, "log.txt"), 1);
        EXPECT_EQ(f.GetId(), 9999);
        EXPECT_EQ(f.WriteLine("new"), 1);
        // A null text is refused before any write, so the expected content below has no trace of
        // it.
        EXPECT_EQ(f.Append(nullptr), 0);
    }
    EXPECT_EQ(Get("log.txt"), "old\r\nnew\r\n");
    CZRTextFile f;
    ASSERT_EQ(f.Open(1, "log.txt", 1, 0), 1);
    f.Append("x");
    f.Close();
    EXPECT_EQ(Get("log.txt"), "x");
    EXPECT_EQ(f.GetId(), 0);
}

TEST_F(TextFileTest, ReadTokenDropsCrAndNeedsADelimiter) {
    // "def" has no line feed after it, which makes it the unfinished last token.
    Put("t.txt", std::string("abc\r\ndef", 8));
    CZRTextFile f;
    ASSERT_EQ(f.OpenExisting(1, "t.txt"), 1);
    char buf[16] = "untouched";
    ASSERT_EQ(f.ReadToken(buf, sizeof buf, "\n"), 1);
    EXPECT_STREQ(buf, "abc");
    strcpy(buf, "untouched");
    // The reader meets the end of the file after "def" and gives 0; the copy into buf happens only
    // after a delimiter.
    EXPECT_EQ(f.ReadToken(buf, sizeof buf, "\n"), 0);
    EXPECT_STREQ(buf, "untouched");
}

TEST_F(TextFileTest, TokenReaderReportsTheDelimiterAndStopsAtTheLimit) {
    Put("t.txt", "ab;cd\nabcdef;");
    CZRTextFile f;
    ASSERT_EQ(f.OpenExisting(1, "t.txt"), 1);
    std::string t;
    EXPECT_EQ(f.ReadTokenUntil(t, 100, ";\n"), ';');
    EXPECT_EQ(t, "ab");
    EXPECT_EQ(f.ReadTokenUntil(t, 100, ";\n"), '\n');
    EXPECT_EQ(t, "cd");
    EXPECT_EQ(f.ReadTokenUntil(t, 3, ";\n"), 0);  // full: the rest follows at the next call
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(f.ReadTokenUntil(t, 100, ";\n"), ';');
    EXPECT_EQ(t, "def");
    // The token is cleared at the start of each call, so the end of the file leaves it empty
    // instead of still holding "def".
    EXPECT_EQ(f.ReadTokenUntil(t, 100, ";\n"), 0);
    EXPECT_EQ(t, "");
}

TEST_F(TextFileTest, ReadsWhatWasAppendedAfterTheReadPosition) {
    CZRTextFile f;
    ASSERT_EQ(f.Open(1, "t.txt", 1, 0), 1);
    f.WriteLine("one");
    std::string t;
    EXPECT_EQ(f.ReadTokenUntil(t, 100, "\n"), '\n');
    EXPECT_EQ(t, "one");
    // The first read took all 5 bytes of "one" with its CR LF, so the read offset is 5. This line
    // is written from there on, and the next read refills at 5 and finds it.
    f.WriteLine("two");
    EXPECT_EQ(f.ReadTokenUntil(t, 100, "\n"), '\n');
    EXPECT_EQ(t, "two");
    EXPECT_TRUE(f.EndsWithNewLine());
    f.Append("torn");
    EXPECT_FALSE(f.EndsWithNewLine());
}

}  // namespace
