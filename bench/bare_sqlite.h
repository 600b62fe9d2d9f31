// The benchmarks' bare SQLite connections beside the database module: a result check that
// throws, and an open that registers the files' text collation, so that the bare statements
// compare and sort as the module's do (a file's columns are made with that collation).
#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace bench_sqlite {

// Throws std::runtime_error with what and the connection's message unless rc is OK, DONE or ROW.
void Check(int rc, sqlite3* db, const char* what);

// Opens file with the sqlite3_open_v2 flags and registers the text collation on the connection.
sqlite3* OpenBare(const std::filesystem::path& file, int flags);

}  // namespace bench_sqlite
