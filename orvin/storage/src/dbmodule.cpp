// The database module: the eight recordsets, opening, closing and the reading and writing
// functions by table.
#include "storage/dbmodule.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/files.h"

// Keeps one recordset object per database file in file-level pointers and wraps them in plain
// functions that also cope with a table that is not open. A DbOpen function fills its pointer.
// Until then, finds, counts, steps and saves on that table answer 0. Small templates and helpers
// in the unnamed namespaces do the shared work, and the public functions mostly pick the pointer
// and the error codes. DbCloseAll destroys the objects, while DbCloseTables closes their databases
// and keeps them. Opening answers 0 for success; most other functions answer 0 for failure or
// nothing found.
const char* const kDbFileResources = "Internal\\Resources.mdb";
const char* const kDbFileProducts = "Internal\\Lumera.mdb";
const char* const kDbFileUsers = "Internal\\Users.mdb";
const char* const kDbFileLabels = "Internal\\Labels.mdb";
const char* const kDbFileHelp = "Internal\\Help.mdb";
const char* const kDbFileSells = "Internal\\Sells.mdb";
const char* const kDbFileReports = "Internal\\Reports.mdb";
const char* const kDbFileProductAdd = "Internal\\LumeraAdd.mdb";

namespace {

// The module's recordsets, one per database file, and its show-errors flag.
std::unique_ptr<CZRRecordsetResource> g_pResources;
std::unique_ptr<CZRRecordsetLumera> g_pProducts;
std::unique_ptr<CZRRecordsetLumeraUsers> g_pUsers;
std::unique_ptr<CZRRecordsetLumeraLabels> g_pLabels;
std::unique_ptr<CZRRecordsetLumeraHelp> g_pHelp;
std::unique_ptr<CZRRecordsetLumeraSells> g_pSells;
std::unique_ptr<CZRRecordsetLumeraReports> g_pReports;
std::unique_ptr<CZRRecordsetLumeraAdd> g_pProductAdd;
int g_showErrors = 0;

// Longest trimmed path OpenRecordset takes, in characters; one of 260 or more is answered with the
// missing-file code.
constexpr std::size_t kMaxPath = 259;

// Opening: the file must exist (tested with the trimmed path); a module that already holds
// the recordset keeps it.
template <class T>
int OpenRecordset(std::unique_ptr<T>& slot, const char* path, int missingCode, int createCode) {
    if (!path || !*path) return missingCode;
    std::string trimmed = path;
    TrimSpaces(trimmed);
    if (trimmed.empty() || trimmed.size() > kMaxPath || !platform::FileExists(trimmed)) return missingCode;
    if (slot) return 0;
    try {
        slot = std::make_unique<T>(trimmed);
    } catch (const std::exception&) {
        return createCode;
    }
    // A file of earlier builds that could not be rebuilt would fail every statement, unseen:
    // it is said at once, and the table is unavailable as if its recordset could not be made.
    if (!slot->CheckLayout()) {
        std::fprintf(stderr, "Orvin: %s\n", slot->GetLastError().c_str());
        slot.reset();
        return createCode;
    }
    return 0;
}

template <class T>
int Find(const std::unique_ptr<T>& rs, CZRRecord* record, unsigned long key) {
    if (!record) return 0;
    if (!rs) {
        // Without a recordset the record is blanked, so the caller cannot take values from an
        // earlier search for a hit.
        for (int i = 0; i < CZRRecord::kFieldCount; ++i) record->SetString("", i);
        return 0;
    }
    return rs->FindByKey(record, key);
}

// Looks up a row by name and blanks the record before anything can fail. The name is trimmed in
// the caller's own buffer, so it must be writable, not a string literal.
int FindName(CZRRecordset* rs, CZRRecord* record, char* name) {
    if (!record) return 0;
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) record->SetString("", i);
    if (!name) return 0;
    TrimSpaces(name);
    // A blank name counts as found, with an empty record: "   " trims to "" and gives 1. This
    // comes before the recordset test, so it holds even when the table is not open.
    if (!*name) return 1;
    if (!rs) return 0;
    return CZRRecordsetLumeraUsers::FindByName(rs, record, name);
}

long Count(CZRRecordset* rs) {
    // A table that cannot be opened counts as 0 rows, which the caller cannot tell from an empty
    // one.
    if (!rs || !rs->OpenActive()) return 0;
    return rs->GetRowCount();
}

// The record ends up holding the row stepped onto (all 41 columns), or nothing.
int StepRows(CZRRecordset* rs, CZRRecord* record, int first) {
    if (!record) return 0;
    // A walk calls this with first set once, then with 0 until the result is 0. The position is
    // kept in the recordset, not in the record, so two walks over the same table would disturb
    // each other.
    if (!rs || !(first ? rs->MoveFirst() : rs->Step())) {
        for (int i = 0; i < CZRRecord::kFieldCount; ++i) record->SetString("", i);
        return 0;
    }
    return rs->CopyTo(record);
}

// The query runs while the arguments are evaluated, so the row count is read after it. A failed
// query gives 0, just like one without hits.
long Hits(CZRRecordset* rs, int opened) { return opened ? rs->GetRowCount() : 0; }

int Save(CZRRecordset* rs, CZRRecord* record, int add) { return rs ? rs->Save(record, add) : 0; }

}  // namespace

// Each table has its own pair of codes, so the result tells both which file failed and whether it
// was missing or its recordset could not be created.
int DbOpenResources(const char* p) { return OpenRecordset(g_pResources, p, kDbErrMissingResources, kDbErrCreateResources); }
int DbOpenProducts(const char* p) { return OpenRecordset(g_pProducts, p, kDbErrMissingProducts, kDbErrCreateProducts); }
int DbOpenUsers(const char* p) { return OpenRecordset(g_pUsers, p, kDbErrMissingUsers, kDbErrCreateUsers); }
int DbOpenLabels(const char* p) { return OpenRecordset(g_pLabels, p, kDbErrMissingLabels, kDbErrCreateLabels); }
int DbOpenHelp(const char* p) { return OpenRecordset(g_pHelp, p, kDbErrMissingHelp, kDbErrCreateHelp); }
int DbOpenSells(const char* p) { return OpenRecordset(g_pSells, p, kDbErrMissingSells, kDbErrCreateSells); }
int DbOpenReports(const char* p) { return OpenRecordset(g_pReports, p, kDbErrMissingReports, kDbErrCreateReports); }
int DbOpenProductAdd(const char* p) {
    return OpenRecordset(g_pProductAdd, p, kDbErrMissingProductAdd, kDbErrCreateProductAdd);
}

// Destroys seven of the recordsets; the product-add one stays open until DbCloseProductAdd.
// Pointers obtained earlier from DbProducts and its siblings dangle afterwards, and the tables
// need a new DbOpen call.
void DbCloseAll() {
    g_pResources.reset();
    g_pProducts.reset();
    g_pUsers.reset();
    g_pLabels.reset();
    g_pHelp.reset();
    g_pSells.reset();
    g_pReports.reset();
}

void DbCloseProductAdd() { g_pProductAdd.reset(); }

// The objects survive, so pointers handed out by the accessors stay valid. The product-add
// recordset is not included, and the result is 1 whatever happens.
int DbCloseTables() {
    CZRRecordset* all[] = {g_pResources.get(), g_pProducts.get(), g_pUsers.get(), g_pLabels.get(),
                           g_pHelp.get(),      g_pSells.get(),    g_pReports.get()};
    for (CZRRecordset* rs : all)
        if (rs) rs->CloseDatabase();
    return 1;
}

// Each table is emptied in a transaction of its own file. The commits follow only when every
// chosen table was emptied; the first failure rolls back the tables not committed yet.
int DbClearTables(bool resources, bool products, bool users, bool labels, bool help, bool sells, bool reports) {
    struct Choice {
        bool chosen;
        CZRRecordset* rs;
        int failure;
    } choices[] = {{resources, g_pResources.get(), kDbErrResourceNotStored},
                   {products, g_pProducts.get(), kDbErrProductNotStored},
                   {users, g_pUsers.get(), kDbErrUserNotStored},
                   {labels, g_pLabels.get(), kDbErrLabelNotStored},
                   {help, g_pHelp.get(), kDbErrHelpNotStored},
                   {sells, g_pSells.get(), kDbErrCreateSells},
                   {reports, g_pReports.get(), kDbErrCreateReports}};
    int failure = 0;
    for (const Choice& c : choices) {
        if (!c.chosen || !c.rs) continue;
        c.rs->BeginWork();
        if (!c.rs->DeleteAll() && failure == 0) failure = c.failure;
    }
    for (const Choice& c : choices) {
        if (!c.chosen || !c.rs) continue;
        if (failure != 0)
            c.rs->AbandonWork();
        else if (!c.rs->CommitWork())
            failure = c.failure;
    }
    return failure;
}

namespace {

template <class F>
void ForEachRecordset(F f) {
    // Unlike the lists in DbCloseAll and DbCloseTables, this one includes the product-add
    // recordset, so work is begun and committed on it too.
    CZRRecordset* all[] = {g_pResources.get(), g_pProducts.get(), g_pUsers.get(),   g_pLabels.get(),
                           g_pHelp.get(),      g_pSells.get(),    g_pReports.get(), g_pProductAdd.get()};
    for (CZRRecordset* rs : all)
        if (rs) f(*rs);
}

}  // namespace

// Open the files first: a recordset opened after this call gets no BeginWork, yet DbCommitWork
// will still reach it.
void DbBeginWork() {
    ForEachRecordset([](CZRRecordset& rs) { rs.BeginWork(); });
}

int DbCommitWork() {
    int result = 1;
    // One failure does not stop the loop; the remaining recordsets are still committed. A result
    // of 0 therefore means at least one failed, not that nothing was stored.
    ForEachRecordset([&](CZRRecordset& rs) {
        if (!rs.CommitWork()) result = 0;
    });
    return result;
}

// The module only keeps this flag for callers; none of the functions here act on it.
void DbSetShowErrors(int flag) { g_showErrors = flag; }
int DbGetShowErrors() { return g_showErrors; }

// The accessors lend their pointers: the module keeps ownership, and the result is null while the
// table is not open.
CZRRecordsetResource* DbResources() { return g_pResources.get(); }
CZRRecordsetLumera* DbProducts() { return g_pProducts.get(); }
CZRRecordsetLumeraUsers* DbUsers() { return g_pUsers.get(); }
CZRRecordsetLumeraLabels* DbLabels() { return g_pLabels.get(); }
CZRRecordsetLumeraHelp* DbHelp() { return g_pHelp.get(); }
CZRRecordsetLumeraSells* DbSells() { return g_pSells.get(); }
CZRRecordsetLumeraReports* DbReports() { return g_pReports.get(); }
CZRRecordsetLumeraAdd* DbProductAdd() { return g_pProductAdd.get(); }

int DbFindProduct(CZRRecord* r, unsigned long key) { return Find(g_pProducts, r, key); }
int DbFindProductAdd(CZRRecord* r, unsigned long key) { return Find(g_pProductAdd, r, key); }
int DbFindLabel(CZRRecord* r, unsigned long key) { return Find(g_pLabels, r, key); }
int DbFindReport(CZRRecord* r, unsigned long key) { return Find(g_pReports, r, key); }
int DbFindUserByName(CZRRecord* r, char* name) { return FindName(g_pUsers.get(), r, name); }
int DbFindLabelByName(CZRRecord* r, char* name) { return FindName(g_pLabels.get(), r, name); }
int DbFindHelpByName(CZRRecord* r, char* name) { return FindName(g_pHelp.get(), r, name); }

long DbCountProducts() { return Count(g_pProducts.get()); }
long DbCountUsers() { return Count(g_pUsers.get()); }
long DbCountLabels() { return Count(g_pLabels.get()); }
long DbCountHelp() { return Count(g_pHelp.get()); }
long DbCountSells() { return Count(g_pSells.get()); }
long DbCountReports() { return Count(g_pReports.get()); }
int DbStepProducts(CZRRecord* r, int first) { return StepRows(g_pProducts.get(), r, first); }
int DbStepUsers(CZRRecord* r, int first) { return StepRows(g_pUsers.get(), r, first); }
int DbStepLabels(CZRRecord* r, int first) { return StepRows(g_pLabels.get(), r, first); }
int DbStepHelp(CZRRecord* r, int first) { return StepRows(g_pHelp.get(), r, first); }
int DbStepSells(CZRRecord* r, int first) { return StepRows(g_pSells.get(), r, first); }
int DbStepReports(CZRRecord* r, int first) { return StepRows(g_pReports.get(), r, first); }

long DbQueryGroup(const unsigned long path[4], int sort) {
    if (!g_pProducts || !path) return 0;
    return Hits(g_pProducts.get(), g_pProducts->QueryGroup(path, sort));
}
long DbQueryByCode(unsigned long code, int prefix) {
    // Code 0 is answered with no hits without asking the table, and DbQueryByPlu treats 0 alike.
    // DbQueryByBarcode refuses only a null text; an empty one is passed on.
    if (!g_pProducts || code == 0) return 0;
    return Hits(g_pProducts.get(), g_pProducts->QueryCode(code, prefix));
}
long DbQueryByPlu(unsigned long plu, int prefix) {
    if (!g_pProducts || plu == 0) return 0;
    return Hits(g_pProducts.get(), g_pProducts->QueryPlu(plu, prefix));
}
long DbQueryByBarcode(const char* text, int prefix) {
    if (!g_pProducts || !text) return 0;
    return Hits(g_pProducts.get(), g_pProducts->QueryBarcode(text, prefix));
}

namespace {

long Listed(CZRProductListing* listing, int listed) { return listed ? listing->Size() : 0; }

}  // namespace

long DbListGroup(const unsigned long path[4], int sort, CZRProductListing* listing) {
    // Cleared before the other checks, so a refused call leaves an empty listing instead of the
    // rows of the previous search. The other DbList functions do the same.
    if (listing) listing->Clear();
    if (!g_pProducts || !path || !listing) return 0;
    return Listed(listing, g_pProducts->ListGroup(path, sort, listing));
}
long DbListByCode(unsigned long code, int prefix, CZRProductListing* listing) {
    if (listing) listing->Clear();
    if (!g_pProducts || code == 0 || !listing) return 0;
    return Listed(listing, g_pProducts->ListCode(code, prefix, listing));
}
long DbListByPlu(unsigned long plu, int prefix, CZRProductListing* listing) {
    if (listing) listing->Clear();
    if (!g_pProducts || plu == 0 || !listing) return 0;
    return Listed(listing, g_pProducts->ListPlu(plu, prefix, listing));
}
long DbListByBarcode(const char* text, int prefix, CZRProductListing* listing) {
    if (listing) listing->Clear();
    if (!g_pProducts || !text || !listing) return 0;
    return Listed(listing, g_pProducts->ListBarcode(text, prefix, listing));
}

namespace {

// The hits of a find handed over, counted; 0 when the statement failed.
long EachHit(int column, const std::string& value, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit) {
    long count = 0;
    const int ran = g_pProducts->EachHit(column, value, prefix, shown, [&](const char* c, const char* s, const char* n) {
        ++count;
        return hit(c, s, n);
    });
    return ran ? count : 0;
}

}  // namespace

long DbEachByCode(unsigned long code, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit) {
    if (!g_pProducts || code == 0) return 0;
    return EachHit(0, std::to_string(code), prefix, shown, hit);
}
long DbEachByPlu(unsigned long plu, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit) {
    if (!g_pProducts || plu == 0) return 0;
    return EachHit(10, std::to_string(plu), prefix, shown, hit);
}
long DbEachByBarcode(const char* text, int prefix, int shown, const CZRRecordsetLumera::HitSink& hit) {
    if (!g_pProducts || !text) return 0;
    return EachHit(1, text, prefix, shown, hit);
}

namespace {

// Text of a resource row of the given resource kind; 1 when the row exists with that kind.
int ResourceOfKind(std::string* text, unsigned long key, int wanted, std::size_t limit) {
    if (text) text->clear();
    if (!g_pResources || !text) return 0;
    std::string found;
    // Starts at 0, a kind no caller asks for (they want 1, 2 or 3). The result of GetResource is
    // ignored, so a call that leaves the kind untouched ends as not found.
    int kind = 0;
    g_pResources->GetResource(&found, &kind, key);
    if (kind != wanted) return 0;
    // File names longer than the limit are refused rather than cut into another name.
    if (found.size() > limit) return 0;
    *text = found;
    return 1;
}

}  // namespace

int DbGetTareName(std::string* text, unsigned long key) { return ResourceOfKind(text, key, 1, 1530); }
// A file name of 255 characters passes; one of 256 gives 0 and an empty text.
int DbGetTextFile(std::string* text, unsigned long key) { return ResourceOfKind(text, key, 2, 255); }
int DbGetPictureFile(std::string* text, unsigned long key) {
    if (text) text->clear();
    if (!g_pResources || !text) return 0;
    // The result is dropped on purpose of the contract: 1 means the table could be asked, and an
    // empty text means there is no usable picture. Only a closed table or a null text gives 0.
    ResourceOfKind(text, key, 3, 255);
    return 1;
}

int DbGetLastSaleNumber(unsigned long* number) {
    if (number) *number = 0;
    if (!number || !g_pSells) return 0;
    CZRRecordSale last;
    // A failed read still answers 1, with the number left at 0. Otherwise column 0 is read in base
    // 10, so the padded "00000123" gives 123 and is not taken for octal.
    if (!g_pSells->ReadLast(&last)) return 1;
    *number = std::strtoul(last.Field(0).c_str(), nullptr, 10);
    return 1;
}

// Both pointers are required. If one is null, the other is still set to 0 and the result is 0. The
// report number comes from column 0 of the last row, the sale number from column 2.
int DbGetReportNumbers(unsigned long* report, unsigned long* lastSale) {
    if (report) *report = 0;
    if (lastSale) *lastSale = 0;
    if (!report || !lastSale || !g_pReports) return 0;
    CZRRecordReport last;
    if (!g_pReports->ReadLast(&last)) return 1;
    *report = std::strtoul(last.Field(0).c_str(), nullptr, 10);
    *lastSale = std::strtoul(last.Field(2).c_str(), nullptr, 10);
    return 1;
}

void DbLoadProductKeys() {
    if (g_pProducts) g_pProducts->LoadKeys();
}
void DbLoadResourceKeys() {
    if (g_pResources) g_pResources->LoadKeys();
}

int DbSaveResource(CZRRecord* r, int add) { return Save(g_pResources.get(), r, add); }
int DbSaveProduct(CZRRecord* r, int add) { return Save(g_pProducts.get(), r, add); }
int DbSaveProductAdd(CZRRecord* r, int add) { return Save(g_pProductAdd.get(), r, add); }
int DbSaveLabel(CZRRecord* r, int add) { return Save(g_pLabels.get(), r, add); }
int DbSaveUser(CZRRecord* r, int add) { return Save(g_pUsers.get(), r, add); }

namespace {

// Numbers the record after the last row of the table when asked, then stores it.
unsigned long AddNumbered(CZRRecordset* rs, CZRRecord* record, int number, const char* format) {
    if (!rs || !record) return 0;
    int n = 0;
    record->GetInt(&n, 0);
    // Without numbering, the record's own number is the result, and a negative one counts as 0.
    unsigned long next = n < 0 ? 0 : static_cast<unsigned long>(n);
    if (number) {
        CZRRecord last;
        if (!rs->ReadLast(&last)) return 0;
        // A last row with "00000041" gives 42, which the sale format writes as "00000042". Numbers
        // above eight digits are written in full, not cut.
        next = std::strtoul(last.Field(0).c_str(), nullptr, 10) + 1;
        char text[24];
        std::snprintf(text, sizeof text, format, static_cast<unsigned>(next));
        // The number goes into the caller's record, so the caller can read it there after the
        // call.
        record->SetString(text, 0);
    }
    return rs->Save(record, 0) ? next : 0;
}

}  // namespace

// Returns the sale's number, not a plain success flag. Eight padded digits make numbers up to
// 99999999 sort the same as text and as values.
unsigned long DbAddSale(CZRRecord* record, int number) { return AddNumbered(g_pSells.get(), record, number, "%08u"); }

// Unlike DbAddSale this returns the result of Save, so the caller must read a new number from
// column 0. It is written without padding: after "12" comes "13".
int DbAddReport(CZRRecord* record, int number) {
    if (!g_pReports || !record) return 0;
    int n = 0;
    record->GetInt(&n, 0);
    if (number) {
        CZRRecord last;
        if (!g_pReports->ReadLast(&last)) return 0;
        char text[24];
        std::snprintf(text, sizeof text, "%1u",
                      static_cast<unsigned>(std::strtoul(last.Field(0).c_str(), nullptr, 10) + 1));
        record->SetString(text, 0);
    }
    return g_pReports->Save(record, 0);
}

int DbDeleteReportsUpTo(CZRRecord* report) {
    if (!report) return 0;
    char text[256];
    // Column 2, which DbGetReportNumbers reads as the last sale number, is the limit for both
    // deletions.
    report->GetString(text, 2);
    int reports = g_pReports ? g_pReports->DeleteUpTo(text) : 1;
    // Runs even when deleting the reports failed, because the results are combined only
    // afterwards. A table that is not open counts as done.
    int sells = g_pSells ? g_pSells->DeleteUpTo(text) : 1;
    return reports && sells ? 1 : 0;
}

void TrimSpaces(char* text) {
    if (!text) return;
    std::size_t n = std::strlen(text), start = 0;
    while (start < n && text[start] == ' ') ++start;
    while (n > start && text[n - 1] == ' ') --n;
    // The ranges can overlap, hence memmove. For "  ab " start is 2 and n drops to 4, so two
    // characters move to the front and the terminator goes to index 2. A text of blanks alone ends
    // empty.
    std::memmove(text, text + start, n - start);
    text[n - start] = '\0';
}

void TrimSpaces(std::string& text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return;
    }
    // In place: an import trims every field of every line.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, start);
}

// Removes leading zeros but keeps the last character, so "007" becomes "7" and "000" becomes "0".
// A sign stops it at once: "-05" is unchanged.
void StripLeadingZeros(char* text) {
    if (!text) return;
    std::size_t n = std::strlen(text), start = 0;
    while (start + 1 < n && text[start] == '0') ++start;
    // The extra 1 moves the terminator along with the text.
    std::memmove(text, text + start, n - start + 1);
}

void StripLeadingZeros(std::string& text) {
    // The loop compares start + 1 with the size; size() - 1 would wrap around to a huge value on
    // an empty text.
    std::size_t start = 0;
    while (start + 1 < text.size() && text[start] == '0') ++start;
    text.erase(0, start);
}
