// The benchmarks' bare SQLite connections: the result check and the open with the collation.
#include "bare_sqlite.h"

#include <stdexcept>
#include <string>

namespace bench_sqlite {

namespace {

// The folding of the files' text collation (Latin and Cyrillic letters without regard to
// case).
char32_t NextFolded(const unsigned char* s, int n, int& i) {
    char32_t cp = s[i];
    int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    if (i + extra >= n) extra = 0;
    if (extra) cp &= 0x3F >> extra;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += extra + 1;
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    if (cp == 0x0490) return 0x0491;
    return cp;
}

int FoldedCompare(void*, int na, const void* a, int nb, const void* b) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    int i = 0, j = 0;
    while (i < na && j < nb) {
        const char32_t p = NextFolded(x, na, i), q = NextFolded(y, nb, j);
        if (p != q) return p < q ? -1 : 1;
    }
    return i < na ? 1 : j < nb ? -1 : 0;
}

}  // namespace

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

sqlite3* OpenBare(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(file.c_str(), &db, flags, nullptr), db, "open");
    Check(sqlite3_create_collation(db, "CYRILLIC_NOCASE", SQLITE_UTF8, nullptr, FoldedCompare), db, "collation");
    return db;
}

}  // namespace bench_sqlite
