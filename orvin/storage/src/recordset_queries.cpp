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

// Sort orders 1 to 10 of the group listing: odd descending, even ascending.
std::string GroupOrder(int sort) {
    static const int kColumns[5] = {0, 3, 1, 2, 10};
    if (sort < 1 || sort > 10) return std::string();
    return " ORDER BY " + Col(kColumns[(sort - 1) / 2]) + (sort % 2 ? " DESC" : " ASC");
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

int CZRRecordsetLumera::QueryText(int column, const std::string& value, int prefix) {
    std::string sql = std::string("SELECT * FROM ") + kTable + " WHERE";
    if (prefix) {
        // Rows whose column starts with the digits, groups left out, in ascending order.
        sql += " (s03<>?) AND (" + Col(column) + " LIKE ?) ORDER BY " + Col(column) + " ASC";
        return OpenSQL(sql, {"2", value + "*"});
    }
    sql += " (" + Col(column) + "=?)";
    return OpenSQL(sql, {value});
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
