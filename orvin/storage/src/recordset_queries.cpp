// The statements of the per-database recordsets: product group listing and product finds by
// code, PLU and barcode, resources, names, and deleting old reports and sales.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/database.h"
#include "storage/recordset.h"

namespace {

std::string Number(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%1lu", value);
    return text;
}

std::string Col(int column) {
    char text[8];
    std::snprintf(text, sizeof text, "s%02d", column);
    return text;
}

// The column of the sort orders 1 to 10 of the group listing (odd descending, even
// ascending); -1 for any other order.
constexpr int kSortColumns[5] = {0, 3, 1, 2, 10};
int SortColumn(int sort) { return sort >= 1 && sort <= 10 ? kSortColumns[(sort - 1) / 2] : -1; }

std::string GroupOrder(int sort) {
    if (SortColumn(sort) < 0) return std::string();
    return " ORDER BY " + Col(SortColumn(sort)) + (sort % 2 ? " DESC" : " ASC");
}

// The condition of the rows whose column starts with the text. For a text of digits only
// (codes, PLU numbers, barcodes) it is a range of the column, which the engine walks in the
// column's index instead of reading the whole table: the texts that start with "123" are
// exactly those from "123" up to, not including, "124" (":" follows "9"; digits have no case).
// Any other text is matched with LIKE.
std::string PrefixCondition(int column, const std::string& value, std::vector<std::string>* params) {
    const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    const std::string name = Col(column);
    std::string condition = "(";
    if (!digits) {
        params->push_back(value + "*");
        return condition.append(name).append(" LIKE ?)");
    }
    std::string above = value;
    above.back() = static_cast<char>(above.back() + 1);
    params->push_back(value);
    params->push_back(above);
    return condition.append(name).append(">=? AND ").append(name).append("<?)");
}

// The listed columns (the first `count` of them) in place of the "*" of a statement of the
// whole row.
std::string ListedColumns(const std::string& statement, int count = CZRProductListing::kColumns) {
    std::string columns = "SELECT ";
    for (int c = 0; c < count; ++c)
        columns += (c ? ", " : "") + Col(CZRProductListing::kTableColumn[c]);
    return columns + statement.substr(statement.find(" FROM "));
}

}  // namespace

std::string CZRRecordsetLumera::GroupStatement(const unsigned long path[4], int sort,
                                               std::vector<std::string>* params) {
    params->clear();
    std::string sql = std::string("SELECT * FROM ") + kTable + " WHERE (";
    if (path[3] == 0) {
        int n = 0;
        while (n < 3 && path[n] != 0) ++n;
        // The groups directly below the path's group.
        sql += " (s03=?";
        params->push_back("2");
        for (int j = 0; j < 4; ++j) {
            sql += " AND " + Col(5 + j) + (j == n ? "<>?" : "=?");
            params->push_back(j < n ? Number(path[j]) : "0");
        }
        sql += ") OR ";
    }
    // The products (non-group rows) whose path is the path.
    sql += " (s03<>?";
    params->push_back("2");
    for (int j = 0; j < 4; ++j) {
        sql += " AND " + Col(5 + j) + "=?";
        params->push_back(Number(path[j]));
    }
    sql += "))" + GroupOrder(sort);
    return sql;
}

int CZRRecordsetLumera::QueryGroup(const unsigned long path[4], int sort) {
    if (!path) return 0;
    std::vector<std::string> params;
    std::string sql = GroupStatement(path, sort, &params);
    return OpenSQL(sql, params);
}

namespace {

// The statement of a find by a column: rows whose column starts with the text (groups left
// out, in ascending order) or equals it.
std::string TextStatement(int column, const std::string& value, int prefix, std::vector<std::string>* params) {
    std::string sql = std::string("SELECT * FROM ") + CZRRecordset::kTable + " WHERE";
    params->clear();
    if (prefix) {
        params->push_back("2");
        return sql + " (s03<>?) AND " + PrefixCondition(column, value, params) + " ORDER BY " + Col(column) + " ASC";
    }
    params->push_back(value);
    return sql + " (" + Col(column) + "=?)";
}

}  // namespace

int CZRRecordsetLumera::QueryText(int column, const std::string& value, int prefix) {
    std::vector<std::string> params;
    std::string sql = TextStatement(column, value, prefix, &params);
    return OpenSQL(sql, params);
}

int CZRRecordsetLumera::List(const std::string& statement, const std::vector<std::string>& params,
                             CZRProductListing* listing) {
    listing->Clear();
    try {
        platform::RowReader rows(Db(), statement, params);
        const int read = rows.GetFieldCount();
        while (rows.Next())
            for (int c = 0; c < CZRProductListing::kColumns; ++c)
                listing->AddField(c < read ? rows.GetFieldText(c) : std::string_view());
    } catch (const std::exception& e) {
        Fail(e);
        listing->Clear();
        return 0;
    }
    return 1;
}

void CZRRecordsetLumera::TableChanged() {
    CZRRecordset::TableChanged();
    if (allRows_.Size() > 0) allRows_ = CZRProductListing();  // its memory goes at once
}

const CZRProductListing* CZRRecordsetLumera::AllRows() {
    if (allRowsAt_ != changes_) {
        std::string sql = ListedColumns(std::string("SELECT * FROM ") + kTable);
        if (!List(sql, {}, &allRows_)) return nullptr;
        allRowsAt_ = changes_;
    }
    return &allRows_;
}

namespace {

// The rows of one level of the group tree, as the group statement selects them: the groups
// directly below the path's group (their first free level holds their own code) and the
// products whose path is the path. The statement's values are digits, which have no case, so
// its comparisons without regard to case are plain comparisons here.
bool InLevel(const CZRProductListing& rows, long row, const unsigned long path[4], const std::string (&levels)[4], int depth) {
    const bool group = rows.Field(row, CZRProductListing::kType) == "2";
    for (int j = 0; j < 4; ++j) {
        const std::string_view level = rows.Field(row, CZRProductListing::kGroup1 + j);
        if (!group) {
            if (level != levels[j]) return false;
        } else if (path[3] != 0) {
            return false;
        } else if (j < depth ? level != levels[j] : j == depth ? level == "0" : level != "0") {
            return false;
        }
    }
    return true;
}

}  // namespace

int CZRRecordsetLumera::ListGroup(const unsigned long path[4], int sort, CZRProductListing* listing) {
    if (!path || !listing) return 0;
    // The level is picked out of the rows kept in memory and sorted here: the table has no
    // index on the path, and the engine's sort of a level of many thousand rows is slow.
    listing->Clear();
    const CZRProductListing* all = AllRows();
    if (!all) return 0;
    int depth = 0;
    while (depth < 3 && path[depth] != 0) ++depth;
    const std::string levels[4] = {Number(path[0]), Number(path[1]), Number(path[2]), Number(path[3])};
    for (long row = 0; row < all->Size(); ++row)
        if (InLevel(*all, row, path, levels, depth)) listing->AddRow(*all, row);
    // The engine orders by an indexed column (s00, s01, s10) by walking its index, backwards for
    // a descending order, so that rows of equal texts come last row first; any other column
    // it sorts, keeping the table's order of equal texts. The listing does the same.
    const int column = SortColumn(sort);
    const bool indexed = column == 0 || column == 1 || column == 10;
    for (int c = 0; c < CZRProductListing::kColumns; ++c)
        if (CZRProductListing::kTableColumn[c] == column) listing->SortBy(c, sort % 2 != 0, indexed);
    return 1;
}

int CZRRecordsetLumera::ListText(int column, const std::string& value, int prefix, CZRProductListing* listing) {
    if (!listing) return 0;
    std::vector<std::string> params;
    // The finds list the shown columns only, not the group path.
    const std::string sql = ListedColumns(TextStatement(column, value, prefix, &params), CZRProductListing::kGroup1);
    return List(sql, params, listing);
}

int CZRRecordsetLumera::EachHit(int column, const std::string& value, int prefix, int shown, const HitSink& hit) {
    std::vector<std::string> params;
    std::string sql = TextStatement(column, value, prefix, &params);
    // The code is read once when it is the shown column too.
    const bool own = shown != 0;
    sql = "SELECT s00, s02" + (own ? ", " + Col(shown) : std::string()) + sql.substr(sql.find(" FROM "));
    try {
        platform::RowReader rows(Db(), sql, params);
        // The texts are handed over as the reader holds them (each ends in a NUL and lasts
        // until the next row is read).
        while (rows.Next()) {
            const char* code = rows.GetFieldText(0).data();
            const char* name = rows.GetFieldText(1).data();
            if (!hit(code, own ? rows.GetFieldText(2).data() : code, name)) break;
        }
    } catch (const std::exception& e) {
        Fail(e);
        return 0;
    }
    return 1;
}

int CZRRecordsetLumera::ListCode(unsigned long code, int prefix, CZRProductListing* listing) {
    return ListText(0, Number(code), prefix, listing);
}
int CZRRecordsetLumera::ListPlu(unsigned long plu, int prefix, CZRProductListing* listing) {
    return ListText(10, Number(plu), prefix, listing);
}
int CZRRecordsetLumera::ListBarcode(const char* barcode, int prefix, CZRProductListing* listing) {
    if (!barcode) return 0;
    return ListText(1, barcode, prefix, listing);
}

int CZRRecordsetLumera::QueryNumber(int column, unsigned long value, int prefix) {
    return QueryText(column, Number(value), prefix);
}

int CZRRecordsetLumera::QueryCode(unsigned long code, int prefix) { return QueryNumber(0, code, prefix); }
int CZRRecordsetLumera::QueryPlu(unsigned long plu, int prefix) { return QueryNumber(10, plu, prefix); }
int CZRRecordsetLumera::QueryBarcode(const char* barcode, int prefix) {
    if (!barcode) return 0;
    return QueryText(1, barcode, prefix);
}

int CZRRecordsetResource::GetResource(std::string* text, int* kind, unsigned long key) {
    if (text) text->clear();
    if (kind) *kind = 0;
    CZRRecordResource row;
    if (!FindByKey(&row, key)) return 1;  // an unreadable table reads as a missing row
    if (row.Field(0).empty()) return 1;
    if (text)
        for (int column = 21; column >= 16; --column) *text += row.Field(column);
    if (kind) *kind = std::atoi(row.Field(1).c_str());
    return 1;
}

int CZRRecordsetLumeraUsers::FindByName(CZRRecordset* recordset, CZRRecord* record, const char* name) {
    if (!recordset) return 0;
    return recordset->FindByField(record, 1, name);
}

int DeleteActiveUpTo(CZRRecordset* recordset, int column, const char* text) {
    if (!recordset || !text) return 0;
    recordset->Close();  // a fresh keyset: every row there is now
    if (!recordset->OpenActive()) return 0;
    long rows = recordset->GetRowCount();
    if (rows == 0) return 1;
    if (!recordset->MoveFirst()) return 0;
    CZRRecord row;
    char value[256];
    for (long i = 0; i < rows; ++i) {
        recordset->CopyTo(&row);
        row.GetString(value, column);
        // Byte-wise: sale numbers are eight digits with leading zeros, so text order is
        // number order for them.
        if (std::strcmp(value, text) <= 0 && !recordset->DeleteCurrent()) return 0;
        if (!recordset->Step()) return 0;
    }
    recordset->MoveFirst();
    recordset->Close();
    return 1;
}
