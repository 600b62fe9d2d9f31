// CZRRecordset: the one class through which Orvin reads and writes a "FieldsTable" of 41
// text columns, over the platform's dynaset; and its eight subclasses, one per database file.
//
// Statements carry their values as bound parameters ("?"), never written into the SQL text.
// Two cursors are kept: the iteration cursor (OpenSQL, OpenActive, the product queries,
// Step) and a cursor of its own for finds, writes and key loading, so that a find between a
// count and the steps that follow it does not move the iteration.
// Every engine failure is caught here and becomes the result 0 (or a row count of 0); the
// text of the last one is kept for diagnosis (GetLastError).
#pragma once

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "storage/productlisting.h"
#include "storage/record.h"

namespace platform {
class Database;
class Recordset;
}  // namespace platform

class CZRRecordset {
public:
    static constexpr const char* kTable = "FieldsTable";

    // path: the database file (a system path, opened at the first statement); sortColumn -1
    // or 0 to 40 ("ORDER BY sNN" appended to every statement).
    CZRRecordset(const std::string& databasePath, int sortColumn);
    virtual ~CZRRecordset();
    CZRRecordset(const CZRRecordset&) = delete;
    CZRRecordset& operator=(const CZRRecordset&) = delete;

    // Opens the iteration cursor on a statement. The same statement with the same values
    // while open returns 1 and leaves the cursor where it is.
    int OpenSQL(const std::string& statement, const std::vector<std::string>& params = {});
    int Close();
    // Closes the database file as well (it reopens at the next statement): before the data
    // files are replaced.
    void CloseDatabase();
    int OpenActive();
    // Opens the database file now. 0 when it is a file of earlier builds whose table could
    // not be rebuilt (the reason in GetLastError): no statement would ever run on it. 1
    // otherwise, also when it fails to open for another reason (its statements fail later).
    int CheckLayout();

    // Work: from BeginWork on, the writes of this recordset are gathered in one transaction of
    // its file (begun at the first write) until CommitWork stores them with one flush. 1 when
    // everything written since BeginWork is stored; 0 when the commit failed or the engine gave
    // the transaction up on the way, and what it held is lost.
    void BeginWork();
    int CommitWork();
    // Ends the work storing nothing of it: its transaction is rolled back.
    void AbandonWork();

    int FindByField(CZRRecord* record, int column, const char* text);
    int FindByKey(CZRRecord* record, unsigned long key);
    int CopyTo(CZRRecord* record);
    int Step();
    int MoveFirst();
    int DeleteCurrent();
    int DeleteAll();
    // Collects the keys of every row; the list is kept until a row is written or deleted
    // through the recordset or its file is closed, so loading it again meanwhile reads nothing.
    int LoadKeys();
    int Save(CZRRecord* record, int add);
    int Write(CZRRecord* record, int add);
    // Reads the last row of the whole table (in the sort order) into the record; 1 when the
    // table opened.
    int ReadLast(CZRRecord* record);

    int IsOpen() const { return open_ ? 1 : 0; }
    long GetRowCount() const { return rowCount_; }
    int GetSortColumn() const { return sortColumn_; }
    const std::string& GetDatabasePath() const { return databasePath_; }
    const std::vector<int>& GetKeys() const { return keys_; }
    const std::string& GetLastError() const { return lastError_; }
    // The current row's columns, as last copied from the iteration cursor.
    const std::string& Column(int index) const;
    // An empty row for an import to fill and save, kept with its texts' room from line to
    // line: an import of many thousand lines builds no row of its own for each.
    CZRRecord& ImportRow() {
        importRow_.Clear();
        return importRow_;
    }

protected:
    // The statement text with the recordset's sort order appended.
    std::string Sorted(const std::string& statement) const;
    platform::Database& Db();
    // Copies the current row of a cursor into the 41 columns (by the names s00 to s40).
    void ReadColumns(platform::Recordset& rs, std::vector<std::string>& columns);
    void Fail(const std::exception& e);
    // A row was written or deleted, or the file closed: what was read of the table is stale.
    virtual void TableChanged() { ++changes_; }
    // The table holds secrets: emptying it writes the freed pages over (DeleteAll).
    virtual bool HoldsSecrets() const { return false; }
    platform::Recordset& FindCursor();
    platform::Recordset& AppendCursor();
    // A write is about to happen: during work it joins the work's transaction.
    void JoinWork();
    // Rolls the file's open transaction back, if there is one.
    void Rollback();
    // Result column of s00..s40 for the statements of the whole row ("SELECT *"): the same
    // for every such statement on one database, so worked out once per open file.
    const std::vector<int>& TableColumns(platform::Recordset& rs);
    // The whole row's result columns are s00..s40 in order: a record's columns bind as they stand.
    bool TableInColumnOrder(platform::Recordset& rs);

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::Recordset> rs_;     // the iteration cursor
    std::unique_ptr<platform::Recordset> find_;   // finds, writes, key loading
    std::unique_ptr<platform::Recordset> append_; // adding rows: opened once per open file
    bool open_ = false;
    bool atFirstRow_ = false;                     // columns_ hold the first row, unchanged since
    std::string statement_;                       // statement and values of the iteration
    std::string databasePath_;
    std::vector<std::string> columns_;
    long rowCount_ = 0;
    int sortColumn_ = -1;
    std::vector<int> keys_;
    unsigned long changes_ = 1;                   // counts the writes, deletes and closes
    unsigned long keysAt_ = 0;                    // changes_ when keys_ was loaded
    std::string lastError_;
    bool working_ = false;                        // between BeginWork and CommitWork
    bool workBegun_ = false;                      // the work's transaction has been begun
    bool workLost_ = false;                       // the engine rolled the work's transaction back
    std::vector<int> fieldIndex_;                 // result column of s00..s40, per open
    std::vector<int> tableColumns_;               // the same for "SELECT *", per open file
    bool tableInOrder_ = false;                   // the table's columns are s00..s40 in order
    CZRRecord importRow_;
};

class CZRRecordsetResource : public CZRRecordset {
public:
    explicit CZRRecordsetResource(const std::string& path) : CZRRecordset(path, 0) {}
    // The resource text (s21 s20 s19 s18 s17 s16 joined, up to 1530 characters) and the
    // resource kind (s01) of the row with the key; 1 also when the row is missing.
    int GetResource(std::string* text, int* kind, unsigned long key);
};

class CZRRecordsetLumera : public CZRRecordset {
public:
    explicit CZRRecordsetLumera(const std::string& path) : CZRRecordset(path, -1) {}
    int QueryGroup(const unsigned long path[4], int sort);
    int QueryCode(unsigned long code, int prefix);
    int QueryPlu(unsigned long plu, int prefix);
    int QueryBarcode(const char* barcode, int prefix);
    // The listed columns of the rows the query of the same name gives, in the same order,
    // read in one pass (no cursor is kept); 1 when the statement ran.
    int ListGroup(const unsigned long path[4], int sort, CZRProductListing* listing);
    int ListCode(unsigned long code, int prefix, CZRProductListing* listing);
    int ListPlu(unsigned long plu, int prefix, CZRProductListing* listing);
    int ListBarcode(const char* barcode, int prefix, CZRProductListing* listing);
    // The hits of the find by `column` (0 code, 1 barcode, 10 PLU) with `prefix`, in the order
    // of the query of the same kind, handed one by one to `hit` as the texts of their code,
    // of column `shown` and of their name (valid during the call); a false answer ends the
    // reading. 1 when the statement ran.
    using HitSink = std::function<bool(const char* code, const char* shown, const char* name)>;
    int EachHit(int column, const std::string& value, int prefix, int shown, const HitSink& hit);
    // The statement and values QueryGroup opens (for its callers' tests).
    static std::string GroupStatement(const unsigned long path[4], int sort, std::vector<std::string>* params);

private:
    // The listed columns of every row, read at the first group listing and kept until the
    // table changes: walking a level of the tree then reads nothing.
    const CZRProductListing* AllRows();
    void TableChanged() override;
    CZRProductListing allRows_;
    unsigned long allRowsAt_ = 0;                 // changes_ when allRows_ was read
    int QueryNumber(int column, unsigned long value, int prefix);
    int QueryText(int column, const std::string& value, int prefix);
    int ListText(int column, const std::string& value, int prefix, CZRProductListing* listing);
    // Runs a statement of the listed columns ("SELECT <columns> FROM ...", the first ones of
    // the listing's; those it leaves out are empty) into the listing.
    int List(const std::string& statement, const std::vector<std::string>& params, CZRProductListing* listing);
};

class CZRRecordsetLumeraAdd : public CZRRecordset {
public:
    explicit CZRRecordsetLumeraAdd(const std::string& path) : CZRRecordset(path, -1) {}
};

class CZRRecordsetLumeraHelp : public CZRRecordset {
public:
    explicit CZRRecordsetLumeraHelp(const std::string& path) : CZRRecordset(path, 0) {}
};

class CZRRecordsetLumeraLabels : public CZRRecordset {
public:
    explicit CZRRecordsetLumeraLabels(const std::string& path) : CZRRecordset(path, 1) {}
};

class CZRRecordsetLumeraUsers : public CZRRecordset {
public:
    explicit CZRRecordsetLumeraUsers(const std::string& path) : CZRRecordset(path, 1) {}
    // The operators' passwords do not stay behind in the file's free pages when it is emptied.
    bool HoldsSecrets() const override { return true; }
    // FindByField on s01 (the name); the module uses it on labels and help too.
    static int FindByName(CZRRecordset* recordset, CZRRecord* record, const char* name);
    int FindByName(CZRRecord* record, const char* name) { return FindByName(this, record, name); }
};

// Deletes the active rows whose column (s02 for reports, s00 for sales) compares lower than
// or equal to the text, byte by byte.
int DeleteActiveUpTo(CZRRecordset* recordset, int column, const char* text);

class CZRRecordsetLumeraReports : public CZRRecordset {
public:
    explicit CZRRecordsetLumeraReports(const std::string& path) : CZRRecordset(path, 1) {}
    int DeleteUpTo(const char* text) { return DeleteActiveUpTo(this, 2, text); }
};

class CZRRecordsetLumeraSells : public CZRRecordset {
public:
    explicit CZRRecordsetLumeraSells(const std::string& path) : CZRRecordset(path, 0) {}
    int DeleteUpTo(const char* text) { return DeleteActiveUpTo(this, 0, text); }
};
