// The exchange folders and the import file of the demonstration (see DemoExchange.h).
#include "DemoExchange.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "DemoCatalogue.h"
#include "storage/config.h"
#include "storage/dbmodule.h"

namespace demo {

namespace {

// Settings keys of the exchange files below the shared folder.
constexpr int kReportFile = 602, kReportFlag = 605, kImportFile = 801, kExportFile = 802, kImportFlag = 803;

// An import line: "<", the table's letter, a blank and the 41 columns separated by ";".
std::string ImportLine(char letter, const CZRRecord& r) {
    // The std::string comes first because adding a char to the literal "<" would move a pointer
    // instead of joining text.
    std::string line = std::string("<") + letter + " ";
    // The separator goes before each column except the first, so 41 columns get 40 semicolons.
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) line += (i ? ";" : "") + r.Field(i);
    return line + "\r\n";
}

// The step function fills the record and is told by its second argument whether this is the first
// row. The loop ends at the count or as soon as a step returns 0.
template <class Step>
std::string Rows(char letter, long count, Step step) {
    std::string rows;
    CZRRecord r;
    for (long i = 0; i < count && step(&r, i == 0); ++i) rows += ImportLine(letter, r);
    return rows;
}

bool WriteImportFile(const std::filesystem::path& path) {
    // Binary mode keeps the CR LF pairs as they are written.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "##@@&&\r\n@ demo\r\n" << Rows('D', DbCountProducts(), DbStepProducts)
         << Rows('S', DbCountHelp(), DbStepHelp);
    // Flushing here brings a failed write into the stream's state before the result is taken.
    return static_cast<bool>(file.flush());
}

}  // namespace

bool PrepareExchange(const CZRConfig& config, const std::filesystem::path& shared) {
    bool ok = true;
    for (int key : {kReportFile, kReportFlag, kImportFile, kExportFile, kImportFlag}) {
        std::string name;
        // A key that is missing or empty is skipped and is no error.
        if (!config.GetString(key, name) || name.empty()) continue;
        std::error_code ec;
        std::filesystem::create_directories(Below(shared, name).parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "scale-demodata: cannot make the folder of %s\n", name.c_str());
            ok = false;
        }
    }
    std::string import;
    // This must follow the loop above, which makes the folder the file is opened in.
    if (config.GetString(kImportFile, import) && !import.empty() && !WriteImportFile(Below(shared, import))) {
        std::fprintf(stderr, "scale-demodata: cannot write the import file %s\n", import.c_str());
        ok = false;
    }
    return ok;
}

}  // namespace demo
