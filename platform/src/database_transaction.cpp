// Transactions on a database file: many writes stored as one unit with one flush of the log.
#include "database_impl.h"

namespace platform {

void Database::BeginTransaction() {
    // IMMEDIATE takes the write lock at once, so a transaction never fails half way for want
    // of it.
    Execute("BEGIN IMMEDIATE");
}

void Database::CommitTransaction() {
    if (!impl_->db) throw DatabaseException(kDbErrNotOpen, "database not open");
    // An engine that gave the transaction up (a full disk, an I/O error) has rolled it back
    // already: what the caller wrote is not stored, and the caller must hear it.
    if (sqlite3_get_autocommit(impl_->db))
        throw DatabaseException(SQLITE_ABORT, "the transaction was rolled back before its commit (" + impl_->name + ")");
    Execute("COMMIT");
}

void Database::RollbackTransaction() {
    if (InTransaction()) Execute("ROLLBACK");
}

bool Database::InTransaction() const { return impl_->db && !sqlite3_get_autocommit(impl_->db); }

}  // namespace platform
