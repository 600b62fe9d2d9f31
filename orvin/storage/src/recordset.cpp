// CZRRecordset: cursors over "FieldsTable" with the engine's failures turned into results.
#include "storage/recordset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/database.h"
#include "platform/paths.h"

namespace {

const char* const kColumnNames[CZRRecord::kFieldCount] = {
    "s00", "s01", "s02", "s03", "s04", "s05", "s06", "s07", "s08", "s09", "s10", "s11", "s12", "s13",
    "s14", "s15", "s16", "s17", "s18", "s19", "s20", "s21", "s22", "s23", "s24", "s25", "s26", "s27",
    "s28", "s29", "s30", "s31", "s32", "s33", "s34", "s35", "s36", "s37", "s38", "s39", "s40"};

std::string Identity(const std::string& statement, const std::vector<std::string>& params) {
    std::string id = statement;
    for (const std::string& p : params) {
        id += '\0';
        id += p;
    }
    return id;
}

// Result column of each of s00..s40 (the usual "SELECT *" order is checked first).
std::vector<int> FieldMap(platform::Recordset& rs) {
    std::vector<int> map(CZRRecord::kFieldCount);
    bool inOrder = rs.GetFieldCount() >= CZRRecord::kFieldCount;
    for (int i = 0; inOrder && i < CZRRecord::kFieldCount; ++i) inOrder = rs.GetFieldName(i) == kColumnNames[i];
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) map[i] = inOrder ? i : rs.GetFieldIndex(kColumnNames[i]);
    return map;
}

void CopyRow(platform::Recordset& rs, const std::vector<int>& map, CZRRecord* record) {
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) record->SetString(rs.GetFieldValue(map[i]), i);
}

void WriteRow(platform::Recordset& rs, const std::vector<int>& map, const CZRRecord& record) {
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) rs.SetFieldValue(map[i], record.Field(i));
}

// True for the statements of the whole row ("SELECT * FROM FieldsTable ..."; empty is the
// whole table), whose result columns are the table's own.
bool SelectsAllColumns(const std::string& statement) {
    static const std::string kAll = std::string("SELECT * FROM ") + CZRRecordset::kTable;
    return statement.empty() || statement.compare(0, kAll.size(), kAll) == 0;
}

// Clears the texts of a record (the kind it was made with stays).
void ClearTexts(CZRRecord* record) {
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) record->SetString("", i);
}

std::string Number(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%1lu", value);
    return text;
}

}  // namespace

CZRRecordset::CZRRecordset(const std::string& databasePath, int sortColumn)
    : db_(std::make_unique<platform::Database>()),
      databasePath_(databasePath),
      columns_(CZRRecord::kFieldCount),
      sortColumn_(sortColumn >= 0 && sortColumn < CZRRecord::kFieldCount ? sortColumn : -1) {}

CZRRecordset::~CZRRecordset() {
    rs_.reset();
    find_.reset();
    append_.reset();
    db_.reset();
}

std::string CZRRecordset::Sorted(const std::string& statement) const {
    if (sortColumn_ < 0) return statement;
    return statement + " ORDER BY " + kColumnNames[sortColumn_];
}

platform::Database& CZRRecordset::Db() {
    if (!db_->IsOpen()) db_->Open(platform::MapPathString(databasePath_));
    return *db_;
}

platform::Recordset& CZRRecordset::FindCursor() {
    Db();
    if (!find_) find_ = std::make_unique<platform::Recordset>(*db_);
    return *find_;
}

// Rows are added through a cursor of their own, kept open while the file is: a bulk load adds
// row after row without opening a statement for each.
platform::Recordset& CZRRecordset::AppendCursor() {
    Db();
    if (!append_) append_ = std::make_unique<platform::Recordset>(*db_);
    if (!append_->IsOpen())
        append_->Open(std::string("SELECT * FROM ") + kTable, {}, platform::Recordset::kAppendOnly);
    return *append_;
}

const std::vector<int>& CZRRecordset::TableColumns(platform::Recordset& rs) {
    if (tableColumns_.empty()) {
        tableColumns_ = FieldMap(rs);
        tableInOrder_ = rs.GetFieldCount() == CZRRecord::kFieldCount;
        for (int i = 0; tableInOrder_ && i < CZRRecord::kFieldCount; ++i) tableInOrder_ = tableColumns_[i] == i;
    }
    return tableColumns_;
}

bool CZRRecordset::TableInColumnOrder(platform::Recordset& rs) {
    TableColumns(rs);
    return tableInOrder_;
}

void CZRRecordset::Fail(const std::exception& e) { lastError_ = e.what(); }

void CZRRecordset::BeginWork() {
    working_ = true;
    workBegun_ = workLost_ = false;
}

void CZRRecordset::JoinWork() {
    if (!working_) return;
    try {
        platform::Database& db = Db();
        if (db.InTransaction()) return;
        // Begun before and gone now: the engine rolled it back after a failed write.
        if (workBegun_) workLost_ = true;
        db.BeginTransaction();
        workBegun_ = true;
    } catch (const std::exception&) {
        // No transaction to be had (the file does not open, the disk is full): the work's
        // writes cannot be stored, and its commit says so.
        workBegun_ = workLost_ = true;
        throw;
    }
}

int CZRRecordset::CommitWork() {
    const bool begun = workBegun_, lost = workLost_;
    working_ = workBegun_ = workLost_ = false;
    if (!begun) return 1;
    try {
        if (!db_->IsOpen()) throw platform::DatabaseException(platform::kDbErrNotOpen, "closed during its work");
        // Work the engine gave up on the way is lost in part: the rest goes too, so the work
        // is stored whole or not at all and can be done again as it was.
        if (lost) throw platform::DatabaseException(platform::kDbErrNotOpen, "given up during its work");
        db_->CommitTransaction();
    } catch (const std::exception& e) {
        Fail(e);
        Rollback();
        return 0;
    }
    return 1;
}

void CZRRecordset::AbandonWork() {
    const bool begun = workBegun_;
    working_ = workBegun_ = workLost_ = false;
    if (!begun) return;
    Rollback();
    // The rows are back: what was read of the table meanwhile is stale.
    TableChanged();
}

void CZRRecordset::Rollback() {
    try {
        db_->RollbackTransaction();
    } catch (const std::exception&) {
        // the file is closed or the transaction is gone already: nothing is left open
    }
}

void CZRRecordset::ReadColumns(platform::Recordset& rs, std::vector<std::string>& columns) {
    columns.assign(CZRRecord::kFieldCount, std::string());
    if (rs.IsBOF() || rs.IsEOF()) return;
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) columns[i] = rs.GetFieldValue(fieldIndex_[i]);
}

const std::string& CZRRecordset::Column(int index) const {
    static const std::string kEmpty;
    return index >= 0 && index < CZRRecord::kFieldCount ? columns_[index] : kEmpty;
}

int CZRRecordset::OpenSQL(const std::string& statement, const std::vector<std::string>& params) {
    std::string identity = Identity(statement, params);
    if (open_ && identity == statement_) return 1;
    Close();
    statement_ = identity;
    try {
        Db();
        if (!rs_) rs_ = std::make_unique<platform::Recordset>(*db_);
        rs_->Open(Sorted(statement.empty() ? std::string("SELECT * FROM ") + kTable : statement), params);
        fieldIndex_ = SelectsAllColumns(statement) ? TableColumns(*rs_) : FieldMap(*rs_);
        rowCount_ = rs_->GetRecordCount();
        ReadColumns(*rs_, columns_);
        atFirstRow_ = rowCount_ > 0;
    } catch (const std::exception& e) {
        Fail(e);
        if (rs_) rs_->Close();
        rowCount_ = 0;
        return 0;
    }
    open_ = true;
    return 1;
}

int CZRRecordset::Close() {
    if (rs_) rs_->Close();
    atFirstRow_ = false;
    rowCount_ = 0;
    open_ = false;
    return 1;
}

void CZRRecordset::CloseDatabase() {
    Close();
    TableChanged();
    if (find_) find_->Close();
    if (append_) append_->Close();
    tableColumns_.clear();
    db_->Close();
}

int CZRRecordset::CheckLayout() {
    try {
        Db();
    } catch (const platform::DatabaseException& e) {
        if (e.Code() != platform::kDbErrNotRebuilt) return 1;
        Fail(e);
        return 0;
    }
    return 1;
}

int CZRRecordset::OpenActive() {
    std::string sql = std::string("SELECT * FROM ") + kTable + " WHERE s00<>'*'";
    if (sortColumn_ < 0) sql += " ORDER BY s00 ASC";
    return OpenSQL(sql);
}

int CZRRecordset::FindByField(CZRRecord* record, int column, const char* text) {
    if (!record) return 0;
    if (!text || column < 0 || column >= CZRRecord::kFieldCount) {
        ClearTexts(record);
        return 0;
    }
    // The record ends up holding the row found, or nothing.
    try {
        platform::Recordset& rs = FindCursor();
        rs.Open(Sorted(std::string("SELECT * FROM ") + kTable + " WHERE [" + kColumnNames[column] + "]=?"), {text});
        if (rs.GetRecordCount() > 0)
            CopyRow(rs, TableColumns(rs), record);
        else
            ClearTexts(record);
    } catch (const std::exception& e) {
        ClearTexts(record);
        Fail(e);
        return 0;
    }
    return 1;
}

int CZRRecordset::FindByKey(CZRRecord* record, unsigned long key) {
    return FindByField(record, 0, Number(key).c_str());
}

int CZRRecordset::CopyTo(CZRRecord* record) {
    if (!record) return 0;
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) record->SetString(columns_[i], i);
    return 1;
}

int CZRRecordset::Step() {
    if (!open_ || !rs_) return 0;
    atFirstRow_ = false;
    try {
        if (rs_->IsEOF()) {
            if (rs_->GetRecordCount() > 0) rs_->MoveFirst();
        } else {
            rs_->MoveNext();
        }
        ReadColumns(*rs_, columns_);
    } catch (const std::exception& e) {
        Fail(e);
        return 0;
    }
    return 1;
}

int CZRRecordset::MoveFirst() {
    if (!open_ || !rs_) return 0;
    // Just opened (or moved to the first row) with nothing written since: the columns hold
    // the first row already, so it is not read again.
    if (atFirstRow_) return 1;
    try {
        rs_->MoveFirst();
        ReadColumns(*rs_, columns_);
        atFirstRow_ = true;
    } catch (const std::exception& e) {
        Fail(e);
        return 0;
    }
    return 1;
}

int CZRRecordset::DeleteCurrent() {
    if (!open_ || !rs_) return 0;
    atFirstRow_ = false;
    TableChanged();
    try {
        JoinWork();
        rs_->Delete();
    } catch (const std::exception& e) {
        Fail(e);
        return 0;
    }
    return 1;
}

int CZRRecordset::DeleteAll() {
    // One statement for the whole table: all rows, inactive ones included, gone at once.
    Close();
    int result = 1;
    try {
        JoinWork();
        Db().EmptyTable(kTable, HoldsSecrets());
    } catch (const std::exception& e) {
        Fail(e);
        result = 0;
    }
    keys_.clear();
    TableChanged();
    return result;
}

int CZRRecordset::LoadKeys() {
    if (keysAt_ == changes_) return 1;
    keys_.clear();
    try {
        // One pass over the keys: a cursor would read every row a second time.
        platform::RowReader rows(Db(), Sorted(std::string("SELECT s00 FROM ") + kTable));
        while (rows.Next()) {
            const std::string_view text = rows.GetFieldText(0);
            int key = std::atoi(std::string(text).c_str());
            if (key != 0) keys_.push_back(key);
        }
    } catch (const std::exception& e) {
        Fail(e);
        keys_.clear();
        return 0;
    }
    keysAt_ = changes_;
    return 1;
}

int CZRRecordset::Write(CZRRecord* record, int add) {
    if (!record) return 0;
    const std::string& key = record->Field(0);
    TableChanged();
    if (!add) {
        platform::Recordset* rs = nullptr;
        try {
            JoinWork();
            rs = &FindCursor();
            rs->Open(Sorted(std::string("SELECT * FROM ") + kTable + " WHERE [s00]=?"), {key});
        } catch (const std::exception& e) {
            Fail(e);
            return 0;
        }
        try {
            int s00 = rs->GetFieldIndex("s00");
            for (; !rs->IsEOF(); rs->MoveNext()) {
                if (rs->GetFieldValue(s00) != key) continue;
                rs->Edit();
                WriteRow(*rs, TableColumns(*rs), *record);
                rs->Update();
                statement_.clear();  // the next count or query reads the table afresh
                atFirstRow_ = false;
                return 1;
            }
        } catch (const std::exception& e) {
            Fail(e);  // the walk failed: the row is added instead
        }
    }
    try {
        JoinWork();
        platform::Recordset& rs = AppendCursor();
        if (!rs.CanAppend()) return 0;
        if (TableInColumnOrder(rs)) {
            rs.AppendRow(record->Fields());
        } else {
            rs.AddNew();
            WriteRow(rs, TableColumns(rs), *record);
            rs.Update();
        }
        statement_.clear();
        atFirstRow_ = false;
    } catch (const std::exception& e) {
        Fail(e);
        if (append_) append_->CancelUpdate();
        return 0;
    }
    return 1;
}

int CZRRecordset::Save(CZRRecord* record, int add) {
    if (!record) return 0;
    int key = 0;
    record->GetInt(&key, 0);
    if (key == 0) return 0;
    if (add) return Write(record, 1);
    // Updating: the row with the key is updated when there is one and added otherwise. (A
    // key missing from the key list is not taken as proof that the row is new: the list is
    // only loaded before bulk loads, and adding blindly made a second row with the same key,
    // of which later finds read the old one.)
    return Write(record, 0);
}

int CZRRecordset::ReadLast(CZRRecord* record) {
    if (!record) return 0;
    ClearTexts(record);
    try {
        platform::Recordset& rs = FindCursor();
        rs.Open(Sorted(std::string("SELECT * FROM ") + kTable));
        if (rs.GetRecordCount() > 0) {
            rs.MoveLast();
            CopyRow(rs, TableColumns(rs), record);
        }
    } catch (const std::exception& e) {
        Fail(e);
        return 0;
    }
    return 1;
}
