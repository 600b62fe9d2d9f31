// Transactions on a database file: many writes stored as one unit with one flush of the log.
#include "database_impl.h"

#include <string>

namespace platform {
namespace {

// The page cache of a transaction, in KiB: a bulk load of a large table keeps its changed
// pages in memory until the commit instead of spilling them into the log on the way. The
// cache shrinks back to its own size after the transaction, so readers keep the engine's.
constexpr int kTransactionCacheKiB = 32768;

int CacheSize(Database::Impl& d) {
    sqlite3_stmt* stmt = d.Prepare("PRAGMA cache_size");
    StatementReset reset(stmt);
    return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
}

void SetCacheSize(Database::Impl& d, int size) {
    if (!d.db || size == 0) return;
    const std::string pragma = "PRAGMA cache_size=" + std::to_string(size);
    sqlite3_exec(d.db, pragma.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace

void Database::BeginTransaction() {
    // IMMEDIATE takes the write lock at once, so a transaction never fails half way for want
    // of it.
    Execute("BEGIN IMMEDIATE");
    if (impl_->ownCacheSize == 0) impl_->ownCacheSize = CacheSize(*impl_);
    SetCacheSize(*impl_, -kTransactionCacheKiB);
}

void Database::CommitTransaction() {
    if (!impl_->db) throw DatabaseException(kDbErrNotOpen, "database not open");
    // An engine that gave the transaction up (a full disk, an I/O error) has rolled it back
    // already: what the caller wrote is not stored, and the caller must hear it.
    if (sqlite3_get_autocommit(impl_->db))
        throw DatabaseException(SQLITE_ABORT, "the transaction was rolled back before its commit (" + impl_->name + ")");
    Execute("COMMIT");
    SetCacheSize(*impl_, impl_->ownCacheSize);
}

void Database::RollbackTransaction() {
    if (InTransaction()) Execute("ROLLBACK");
    SetCacheSize(*impl_, impl_->ownCacheSize);
}

bool Database::InTransaction() const { return impl_->db && !sqlite3_get_autocommit(impl_->db); }

}  // namespace platform
