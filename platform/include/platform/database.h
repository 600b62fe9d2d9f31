// Database files and recordsets over SQLite, in place of DAO's database and dynaset.
//
// Texts cross this interface as 8-bit code page 1251 strings; inside SQLite they are UTF-8.
// Every failure is raised as one exception type, `DatabaseException`, with a code (the DAO
// numbers below for the recordset's own checks, the SQLite result code for engine errors)
// and a readable text; the callers turn it into their own result codes.
//
// The ways of the Jet engine that the system's statements rely on hold on every connection
// opened here:
//  - `=` and ORDER BY on text columns ignore case, Cyrillic letters included: the columns are
//    made with a collation of our own name, CYRILLIC_NOCASE, that folds the Latin and Cyrillic
//    letters of code page 1251. The stock sqlite3 tool still reads every row and dumps the
//    files; whatever needs the collation's order (an index search, a write into an index,
//    PRAGMA integrity_check) it refuses with "no such collation sequence", so it can never
//    damage an index. Files of earlier builds, whose columns said `COLLATE NOCASE` while the
//    program ordered them by its own folding, are rebuilt under the new name when opened.
//  - `LIKE` takes "*" for any run of characters and "?" for one character; "%" and "_" are
//    ordinary characters; the comparison ignores case as above.
//  - Text is never NULL: the columns default to '' and a NULL read from a file reads as "".
//  - A text column holds at most 255 characters (`kMaxTextLength`).
//
// Durability: the files are kept in write-ahead-log mode with synchronous=FULL, so a commit
// is on the disk when it returns (one flush of the log) and survives a power cut; a write
// outside a transaction is a transaction of its own. Many writes in one transaction cost one
// flush in all.
//
// A recordset is a dynaset: the row identities of its result are taken when it opens (a
// keyset), so rows added meanwhile are not seen and rows deleted meanwhile are skipped; the
// current row's values are read when the cursor moves onto it.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Codes raised by the recordset's own checks (the numbers DAO uses for the same faults).
enum : int {
    kDbErrNoCurrentRecord = 3021,     // move past the ends, or no current row
    kDbErrNotEditing = 3020,          // Update or a field write without AddNew or Edit
    kDbErrFileNotFound = 3024,        // the database file does not exist
    kDbErrFieldTooSmall = 3163,       // a text longer than kMaxTextLength
    kDbErrRecordDeleted = 3167,       // the current row has been deleted
    kDbErrItemNotFound = 3265,        // no field of that name or index
    kDbErrNotUpdatable = 3027,        // the result is not an updatable single-table select
    kDbErrNotOpen = 3420,             // the database or the recordset is not open
    kDbErrNotDatabase = 3343,         // the file is not a database
    kDbErrNotRebuilt = 3049,          // a file of earlier builds whose table could not be rebuilt
};

constexpr int kMaxTextLength = 255;

class DatabaseException : public std::runtime_error {
public:
    DatabaseException(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int Code() const { return code_; }
    std::string Text() const { return what(); }

private:
    int code_;
};

// One database file, one SQLite connection. Not copyable; recordsets keep a reference to it.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file (a native path). Raises kDbErrFileNotFound for a missing
    // file, kDbErrNotDatabase for a file that is not a database and kDbErrNotRebuilt for a file
    // of earlier builds whose table could not be rebuilt under the current collation.
    void Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    const std::string& GetName() const;

    // Runs a statement that returns no rows; `params` (cp1251) bind to its "?" in order.
    void Execute(const std::string& sql, const std::vector<std::string>& params = {});

    // Deletes every row of the table in one statement. The freed pages are written over with
    // zeros only for a table of secrets (`overwrite`): otherwise they are freed as they stand
    // (writing over every freed page, as the system's SQLite does by default, made emptying the
    // products before a load cost as much as storing a tenth of them again), keep the deleted
    // texts until the rows stored next take them again.
    void EmptyTable(const std::string& table, bool overwrite = false);

    // Transactions: the writes between BeginTransaction and CommitTransaction are stored as one
    // unit, on the disk once CommitTransaction returns; RollbackTransaction drops them. A
    // transaction that the engine had to give up meanwhile (a full disk, an I/O error) makes
    // CommitTransaction raise, and nothing of it is stored. Closing the file drops an open one.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    bool InTransaction() const;

    // Creates a new database file holding the one table of the system, "FieldsTable" with the
    // 41 text columns s00 to s40 (indexes on s00, s01 and s10). Raises when the file exists.
    static void CreateFieldsTable(const std::string& path);

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

// A dynaset over one single-table SELECT ("SELECT * FROM FieldsTable WHERE ...").
class Recordset {
public:
    enum Options : int {
        kNone = 0,
        // Only for adding rows: the statement is not run (no keyset is read); the recordset
        // is empty and AddNew/Update append to its table.
        kAppendOnly = 1,
    };

    explicit Recordset(Database& db);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs the statement; `params` (cp1251) bind to its "?" in order, so no data is ever
    // written into SQL text. The cursor is on the first row (or BOF and EOF when empty).
    void Open(const std::string& sql, const std::vector<std::string>& params = {}, int options = kNone);
    void Close();
    bool IsOpen() const;

    bool IsBOF() const;
    bool IsEOF() const;
    // The exact number of rows of the keyset (rows deleted through this recordset excluded).
    long GetRecordCount() const;
    bool CanAppend() const;
    bool CanUpdate() const;

    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();

    int GetFieldCount() const;
    std::string GetFieldName(int index) const;
    // Field names are matched without regard to case, with or without [brackets].
    int GetFieldIndex(const std::string& name) const;
    // The current row's value (cp1251), or, while adding or editing, the pending value.
    std::string GetFieldValue(int index) const;
    std::string GetFieldValue(const std::string& name) const;
    // Only between AddNew/Edit and Update. Raises kDbErrFieldTooSmall above 255 characters.
    void SetFieldValue(int index, const std::string& value);
    void SetFieldValue(const std::string& name, const std::string& value);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    // Adds one row of texts (cp1251), one a field in the recordset's field order, as AddNew,
    // SetFieldValue for each field and Update would, without copying them first: for rows
    // added one after another. The same errors; nothing pending changes.
    void AppendRow(std::span<const std::string> values);
    // Deletes the current row; the cursor stays between its neighbours (MoveNext goes on
    // with the row after it).
    void Delete();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A forward-only read of one SELECT: the rows as the engine gives them, once each, with no
// keyset and no row read twice; for listing many rows. The statement runs when the reader is
// made; `params` (cp1251) bind to its "?" in order. Engine errors raise DatabaseException.
class RowReader {
public:
    RowReader(Database& db, const std::string& sql, const std::vector<std::string>& params = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Moves onto the next row (the first at the first call); false past the last one.
    bool Next();
    int GetFieldCount() const;
    // The current row's value as cp1251, followed by a NUL, valid until the next call of Next
    // or of GetFieldText for the same column.
    std::string_view GetFieldText(int index);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
