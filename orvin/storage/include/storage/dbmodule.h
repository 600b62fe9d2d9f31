// The database module: the only way the rest of Orvin reaches its eight database files.
// One recordset per file, opened at start-up; plain functions by table; failures come back
// as 0 or as one of the codes 2001 to 2027. Nothing here shows anything.
#pragma once

#include <array>
#include <string>

#include "storage/recordset.h"

// Error codes of the module.
enum : int {
    kDbErrCreateResources = 2001,
    kDbErrCreateProducts = 2002,
    kDbErrCreateUsers = 2003,
    kDbErrCreateLabels = 2004,
    kDbErrCreateHelp = 2005,
    kDbErrUserExists = 2006,
    kDbErrUserNoName = 2007,
    kDbErrResourceNotStored = 2008,
    kDbErrProductNotStored = 2009,
    kDbErrUserNotStored = 2010,
    kDbErrLabelNotStored = 2011,
    kDbErrHelpNotStored = 2012,
    kDbErrMissingResources = 2013,
    kDbErrMissingProducts = 2014,
    kDbErrMissingUsers = 2015,
    kDbErrMissingLabels = 2016,
    kDbErrMissingHelp = 2017,
    kDbErrUserRejected = 2018,
    kDbErrCreateSells = 2019,
    kDbErrMissingSells = 2020,
    kDbErrCreateReports = 2021,
    kDbErrMissingReports = 2022,
    kDbErrMissingProductAdd = 2026,
    kDbErrCreateProductAdd = 2027,
};

// The files, relative to the working folder.
extern const char* const kDbFileResources;   // "Internal\Resources.mdb"
extern const char* const kDbFileProducts;    // "Internal\Lumera.mdb"
extern const char* const kDbFileUsers;       // "Internal\Users.mdb"
extern const char* const kDbFileLabels;      // "Internal\Labels.mdb"
extern const char* const kDbFileHelp;        // "Internal\Help.mdb"
extern const char* const kDbFileSells;       // "Internal\Sells.mdb"
extern const char* const kDbFileReports;     // "Internal\Reports.mdb"
extern const char* const kDbFileProductAdd;  // "Internal\LumeraAdd.mdb"

// A row handed over by the import and the loading protocol: 41 texts, field 0 beginning with
// the two-character row tag.
using DbImportFields = std::array<std::string, 41>;

// Open and close.
int DbOpenResources(const char* path);
int DbOpenProducts(const char* path);
int DbOpenUsers(const char* path);
int DbOpenLabels(const char* path);
int DbOpenHelp(const char* path);
int DbOpenSells(const char* path);
int DbOpenReports(const char* path);
int DbOpenProductAdd(const char* path);
// Frees the seven recordsets other than the additional product data.
void DbCloseAll();
// Frees the additional product recordset too (at the end of the program).
void DbCloseProductAdd();
// Closes the seven recordsets and their files; they reopen at their next statement.
int DbCloseTables();
// Empties the chosen tables of the open recordsets; 0 when all of them are empty now, else the
// code of the first that could not be emptied: the "not stored" code of its table (for sales
// and reports, which have none, the code of their file). On a failure the tables are rolled
// back, all of them unless the failure is a commit after others' commits went through.
int DbClearTables(bool resources, bool products, bool users, bool labels, bool help, bool sells, bool reports);
void DbSetShowErrors(int flag);
int DbGetShowErrors();

// The module's recordsets (null until opened), for the few callers that need one directly.
CZRRecordsetResource* DbResources();
CZRRecordsetLumera* DbProducts();
CZRRecordsetLumeraUsers* DbUsers();
CZRRecordsetLumeraLabels* DbLabels();
CZRRecordsetLumeraHelp* DbHelp();
CZRRecordsetLumeraSells* DbSells();
CZRRecordsetLumeraReports* DbReports();
CZRRecordsetLumeraAdd* DbProductAdd();

// Reading.
int DbFindProduct(CZRRecord* record, unsigned long key);
int DbFindProductAdd(CZRRecord* record, unsigned long key);
int DbFindLabel(CZRRecord* record, unsigned long key);
int DbFindReport(CZRRecord* record, unsigned long key);
// The name (a NUL-terminated buffer) is trimmed of blanks in place; an empty name gives 1
// with the record left empty. Names compare without regard to case.
int DbFindUserByName(CZRRecord* record, char* name);
int DbFindLabelByName(CZRRecord* record, char* name);
int DbFindHelpByName(CZRRecord* record, char* name);

long DbCountProducts();
long DbCountUsers();
long DbCountLabels();
long DbCountHelp();
long DbCountSells();
long DbCountReports();
int DbStepProducts(CZRRecord* record, int first);
int DbStepUsers(CZRRecord* record, int first);
int DbStepLabels(CZRRecord* record, int first);
int DbStepHelp(CZRRecord* record, int first);
int DbStepSells(CZRRecord* record, int first);
int DbStepReports(CZRRecord* record, int first);

long DbQueryGroup(const unsigned long path[4], int sort);
long DbQueryByCode(unsigned long code, int prefix);
long DbQueryByPlu(unsigned long plu, int prefix);
long DbQueryByBarcode(const char* text, int prefix);
// The listed columns (code, barcode, name, type, PLU; the group listing the group path too) of
// the rows the query of the same kind gives, in the same order, read in one pass: the number
// of rows, 0 when none or on failure.
long DbListGroup(const unsigned long path[4], int sort, CZRProductListing* listing);
long DbListByCode(unsigned long code, int prefix, CZRProductListing* listing);
long DbListByPlu(unsigned long plu, int prefix, CZRProductListing* listing);
long DbListByBarcode(const char* text, int prefix, CZRProductListing* listing);
// The hits of the same finds, each handed to `hit` as the texts of its code, of column `shown`
// (0 code, 1 barcode, 10 PLU) and of its name, read in one pass without keeping them: the
// number of hits handed over, 0 when none or on failure.
long DbEachByCode(unsigned long code, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit);
long DbEachByPlu(unsigned long plu, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit);
long DbEachByBarcode(const char* text, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit);

int DbGetTareName(std::string* text, unsigned long key);
int DbGetTextFile(std::string* text, unsigned long key);
int DbGetPictureFile(std::string* text, unsigned long key);
int DbGetLastSaleNumber(unsigned long* number);
int DbGetReportNumbers(unsigned long* report, unsigned long* lastSale);
// The key lists are read once and kept until their table is written or its file closed.
void DbLoadProductKeys();
void DbLoadResourceKeys();

// Writing.
// Work: the writes that follow, on every database file, are gathered in one transaction per
// file written until DbCommitWork stores them, one flush per file: the records of one loading
// frame, a run of import lines. DbCommitWork gives 1 when all of them are stored, 0 when a
// file's commit failed (its writes since DbBeginWork are lost).
void DbBeginWork();
int DbCommitWork();
int DbSaveResource(CZRRecord* record, int add);
int DbSaveProduct(CZRRecord* record, int add);
int DbSaveProductAdd(CZRRecord* record, int add);
int DbSaveLabel(CZRRecord* record, int add);
int DbSaveUser(CZRRecord* record, int add);
unsigned long DbAddSale(CZRRecord* record, int number);
int DbAddReport(CZRRecord* record, int number);
int DbDeleteReportsUpTo(CZRRecord* report);
int DbImportResource(int add, DbImportFields& fields);
int DbImportProduct(int add, DbImportFields& fields);
int DbImportLabel(int add, DbImportFields& fields);
int DbImportHelp(int add, DbImportFields& fields);
int DbImportUser(int add, DbImportFields& fields);

// Text functions (the import and the exports use them too).
void TrimSpaces(char* text);
void TrimSpaces(std::string& text);
// Removes leading "0" characters, always keeping the last character.
void StripLeadingZeros(char* text);
void StripLeadingZeros(std::string& text);
