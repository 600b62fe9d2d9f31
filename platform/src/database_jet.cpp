// The Jet engine's text rules on SQLite connections: `=` and ORDER BY ignore the case of
// Latin and Cyrillic letters (the columns' collation, under a name of its own), and
// LIKE takes "*" and "?" as its wildcards while "%" and "_" are plain characters.
#include "database_impl.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Next code point of a UTF-8 text; a malformed byte reads as itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Lower case of the letters code page 1251 has: Latin, Russian and the other Cyrillic ones.
char32_t Fold(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp < 0x80) return cp;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А..Я
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ѐ..Џ (Ё, Ђ, Є, І, Ї, Ј, Љ, ...)
    if (cp == 0x0490) return 0x0491;                     // Ґ
    return cp;
}

std::vector<char32_t> FoldedCodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(Fold(NextCodePoint(s, i)));
    return out;
}

// Case-insensitive comparison of two UTF-8 texts (Latin and Cyrillic letters folded): the
// collation's, kept inside this file so that the engine's callback calls it directly (an index
// insert compares a few dozen keys).
int CompareFolded(std::string_view a, std::string_view b) {
    // Equal bytes are equal letters: the common beginning (most of a key compared with its
    // neighbours in an index) is passed over at once, from the start of the character in which
    // the texts part.
    std::size_t same = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (same < shorter && a[same] == b[same]) ++same;
    auto continues = [](std::string_view s, std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    while (same > 0 && (continues(a, same) || continues(b, same))) --same;
    std::size_t i = same, j = same;
    while (i < a.size() && j < b.size()) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[j]);
        char32_t fa, fb;
        if (ca < 0x80 && cb < 0x80) {  // the common case: ASCII on both sides
            fa = Fold(ca);
            fb = Fold(cb);
            ++i;
            ++j;
        } else {
            fa = Fold(NextCodePoint(a, i));
            fb = Fold(NextCodePoint(b, j));
        }
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

int NoCaseCollation(void*, int na, const void* a, int nb, const void* b) {
    return CompareFolded(std::string_view(static_cast<const char*>(a), na),
                         std::string_view(static_cast<const char*>(b), nb));
}

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // like(pattern, text): the LIKE operator passes the pattern first.
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int np = sqlite3_value_bytes(argv[0]);
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    int nt = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, JetLikeMatch(std::string_view(p, np), std::string_view(t, nt)) ? 1 : 0);
}

}  // namespace

bool JetLikeMatch(std::string_view patternUtf8, std::string_view textUtf8) {
    const std::vector<char32_t> p = FoldedCodePoints(patternUtf8);
    const std::vector<char32_t> t = FoldedCodePoints(textUtf8);
    // Iterative wildcard match: remember the last "*" and retry from one character further.
    std::size_t pi = 0, ti = 0, star = SIZE_MAX, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == U'?' || (p[pi] != U'*' && p[pi] == t[ti]))) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi] == U'*') {
            star = pi++;
            mark = ti;
        } else if (star != SIZE_MAX) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

void RegisterJetFunctions(sqlite3* db) {
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, NoCaseCollation);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, LikeFunction,
                            nullptr, nullptr);
}

}  // namespace platform
