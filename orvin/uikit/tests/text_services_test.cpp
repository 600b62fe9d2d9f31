// Text services: dot limiting, the string ring, the token reader and the version text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <platform/files.h>
#include <platform/process.h>
#include <platform/text.h>

#include "uikit/GetProgramVersion.h"
#include "uikit/LimitDots.h"
#include "uikit/LoadResString.h"
#include "uikit/ReadToken.h"

using namespace platform::literals;

TEST(UikitLimitDots, KeepsTheFirstNDots) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {"1.2.3.4", 1, "1.234"}, {"1.2.3.4", 0, "1234"},  {"1.2.3.4", 3, "1.2.3.4"},
        {"1.2.3.4", 9, "1.2.3.4"}, {"...", 1, "."},      {"..5..", 1, ".5"},
        {"", 1, ""},             {"12", 0, "12"},       {"1.2.3", -1, "123"},
    };
    for (const Case& c : cases) {
        char buf[32];
        // LimitDots changes the text in place, so it needs a writable copy and not the literal
        // itself.
        std::strcpy(buf, c.text);
        LimitDots(buf, c.n);
        EXPECT_STREQ(buf, c.expected) << c.text << " n=" << c.n;
    }
}

TEST(UikitLoadResString, TwoBuffersUsedInTurn) {
    // With no target the text is held in one of two buffers that take turns, so two results can be
    // used side by side, but a third call overwrites the first.
    const char* first = LoadResString(nullptr, 14, 256);
    const char* second = LoadResString(nullptr, 100, 256);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::string(first), "ОШИБКА!"_cp1251);  // still valid until the call after next
    EXPECT_EQ(std::string(second), "Инициализация"_cp1251);
    const char* third = LoadResString(nullptr, 113, 256);
    // From here on first also reads as the new text, because both pointers name the same buffer.
    EXPECT_EQ(third, first);
    EXPECT_EQ(std::string(third), "Подождите..."_cp1251);
}

TEST(UikitLoadResString, SizeLimitsTheTextAndTheTarget) {
    struct Case {
        std::size_t size;
        std::string expected;
    };
    const std::string full(std::string("Инициализация"_cp1251));
    // The size counts the terminator: 6 leaves room for five letters and 1 for none. In cp1251
    // each of these letters is one byte, so cutting by bytes never splits a letter.
    const Case cases[] = {
        {256, full}, {1000, full}, {6, full.substr(0, 5)}, {1, ""},
    };
    for (const Case& c : cases) {
        // The target is filled with X and has one byte more than the call is told, so a correct
        // text shows that the call itself wrote the terminator.
        std::vector<char> target(c.size + 1, 'X');
        const char* got = LoadResString(target.data(), 100, c.size);
        EXPECT_EQ(std::string(got), c.expected) << c.size;
        EXPECT_EQ(std::string(target.data()), c.expected) << c.size;
    }
    // Size 0: nothing is stored, not even a terminator, and the buffer is empty.
    char guard[2] = {'X', 'Y'};
    EXPECT_STREQ(LoadResString(guard, 100, 0), "");
    EXPECT_EQ(guard[0], 'X');
    // An id the table lacks gives an empty text.
    char target[8] = "old";
    // The old content must be replaced by an empty text, so a caller never goes on with what the
    // buffer held before.
    EXPECT_STREQ(LoadResString(target, 60000, sizeof target), "");
    EXPECT_STREQ(target, "");
}

namespace {
class UikitReadToken : public ::testing::Test {
protected:
    void Open(const std::string& bytes) {
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("uikit_read_token_" + std::to_string(::getpid()) + ".txt");
        // Binary mode keeps "\r\n" exactly as given. The stream is a temporary, so the bytes are
        // written out and the file closed before the next line opens it for reading.
        std::ofstream(path_, std::ios::binary) << bytes;
        ASSERT_TRUE(file_.Open(path_.string(), platform::OpenMode::Read));
    }
    void TearDown() override {
        // The file is closed before its path is removed.
        file_.Close();
        std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
    platform::File file_;
};
}  // namespace

TEST_F(UikitReadToken, TokensEndAtDelimitersTheEndOrAFullBuffer) {
    struct Step {
        std::size_t size;
        const char* delimiters;
        const char* skip;
        int result;
        const char* token;
    };
    struct Case {
        const char* bytes;
        std::vector<Step> steps;
    };
    // The result is the delimiter that ended the token, or 0 when the file ended or the buffer was
    // full, so 0 alone does not mean the end of the file. With size 4, "abcdef" gives "abc" and
    // then "def": three characters fit beside the terminator and the next one is not lost.
    // Characters in the skip set are dropped, as "\r" is here, and two delimiters in a row give an
    // empty token.
    const Case cases[] = {
        {"ab;cd", {{64, ";", nullptr, ';', "ab"}, {64, ";", nullptr, 0, "cd"}, {64, ";", nullptr, 0, ""}}},
        {"abcdef", {{4, nullptr, nullptr, 0, "abc"}, {4, nullptr, nullptr, 0, "def"}}},
        {"a\r\nb\r\n", {{64, "\n", "\r", '\n', "a"}, {64, "\n", "\r", '\n', "b"}, {64, "\n", "\r", 0, ""}}},
        {";;x", {{64, ";", nullptr, ';', ""}, {64, ";", nullptr, ';', ""}, {64, ";", nullptr, 0, "x"}}},
        {"a b;c", {{64, "", " ", 0, "ab;c"}}},  // an empty delimiter set ends nothing
        {"ab", {{2, nullptr, nullptr, 0, "a"}, {2, nullptr, nullptr, 0, "b"}}},
    };
    for (const Case& c : cases) {
        // All cases use the same path, so the file of the case before is closed before it is
        // written anew.
        file_.Close();
        Open(c.bytes);
        // The steps share one open file, and each goes on where the one before stopped.
        for (const Step& s : c.steps) {
            std::vector<char> buf(s.size, 'X');
            EXPECT_EQ(ReadToken(file_, buf.data(), s.size, s.delimiters, s.skip), s.result) << c.bytes;
            EXPECT_STREQ(buf.data(), s.token) << c.bytes;
        }
    }
}

TEST_F(UikitReadToken, TinyBuffersReadNothingAndStayInside) {
    Open("abc");
    char one[1] = {'X'};
    // One byte holds only the terminator, so the token is empty. With size 0 there is not even
    // room for that, and the null buffer must not be touched.
    EXPECT_EQ(ReadToken(file_, one, 1, ";", nullptr), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(ReadToken(file_, nullptr, 0, ";", nullptr), 0);
    char buf[8];
    EXPECT_EQ(ReadToken(file_, buf, sizeof buf, ";", nullptr), 0);
    EXPECT_STREQ(buf, "abc");  // nothing was taken from the file before
}

TEST(UikitGetProgramVersion, FourPartsAndABlank) {
    const platform::FileVersion v = platform::ProjectVersion();
    const std::string expected = std::to_string(v.part[0]) + "." + std::to_string(v.part[1]) + "." +
                                 std::to_string(v.part[2]) + "." + std::to_string(v.part[3]) + " ";
    char text[64] = "old";
    GetProgramVersion(text, sizeof text);
    EXPECT_EQ(std::string(text), expected);
    // Four bytes leave room for three characters and the terminator, hence the first three of the
    // expected text below.
    char small[4] = "old";
    GetProgramVersion(small, sizeof small);  // cut, still terminated
    EXPECT_EQ(std::string(small), expected.substr(0, 3));
}
