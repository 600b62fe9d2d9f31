// The Windows printer of SetPrinter and GetDriverVersion: here a small stand-in kept in the
// platform registry. Under HKEY_CURRENT_USER "\Printers" each subkey is an installed printer
// (in the order of the system's list), with the text values "DriverFile", "DriverVersion",
// "ConfigFile" and "ConfigVersion" ("a.b.c.d"); the key's value "Default" names the default
// printer. It serves only to report the printer driver's file versions.
#include "TCreateLabel.h"

#include "platform/process.h"
#include "platform/registry.h"

namespace etikon {
namespace {

constexpr const char* kPrintersKey = "\\Printers";

bool ReadVersionPair(const std::string& printerKey, const char* fileValue, const char* versionValue,
                     long& ms, long& ls) {
    using namespace platform;
    const auto file = RegGetString(HKEY_CURRENT_USER, printerKey, fileValue);
    const auto text = RegGetString(HKEY_CURRENT_USER, printerKey, versionValue);
    FileVersion v;
    if (!file || file->empty() || !text || !ParseVersion(*text, v)) return false;  // no version information
    ms = static_cast<long>((static_cast<DWORD>(v.part[0]) << 16) | v.part[1]);
    ls = static_cast<long>((static_cast<DWORD>(v.part[2]) << 16) | v.part[3]);
    return true;
}

}  // namespace

int TCreateLabel::SetPrinter(const std::string& name) {
    const auto printers = platform::RegSubKeys(platform::HKEY_CURRENT_USER, kPrintersKey);
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if (printers[i] == name) {  // case counts
            printerIndex_ = static_cast<int>(i);
            return resOk;
        }
    }
    return resFailed;
}

bool TCreateLabel::GetDriverVersion(long& driverMS, long& driverLS, long& configMS, long& configLS) {
    using namespace platform;
    const auto printers = RegSubKeys(HKEY_CURRENT_USER, kPrintersKey);
    std::string chosen;
    if (printerIndex_ >= 0 && printerIndex_ < static_cast<int>(printers.size())) {
        chosen = printers[static_cast<std::size_t>(printerIndex_)];
    } else if (const auto def = RegGetString(HKEY_CURRENT_USER, kPrintersKey, "Default")) {
        for (const auto& p : printers)
            if (p == *def) chosen = p;
    }
    // No printer to query: "not available" rather than a failure the host cannot handle.
    if (chosen.empty()) return false;
    const std::string key = std::string(kPrintersKey) + "\\" + chosen;
    ReadVersionPair(key, "DriverFile", "DriverVersion", driverMS, driverLS);
    ReadVersionPair(key, "ConfigFile", "ConfigVersion", configMS, configLS);
    return true;
}

}  // namespace etikon
