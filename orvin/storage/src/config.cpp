// CZRConfig: the store, its defaults and the derived paths.
#include "storage/config.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "storage/decimal.h"

using platform::literals::operator""_cp1251;

namespace {

// Texts of the string table that the defaults use (ids 110, 109, 112, 755).
constexpr std::string_view kScaleDescription = "Korvent Tessmar";
constexpr std::string_view kLabelMessage = "Спасибо за покупку!"_cp1251;
constexpr std::string_view kShopName = "Korvent";
// A printf format, not a finished text: SetDefaults puts a group number in place of %d, so exactly
// one int conversion has to stay in it.
constexpr const char* kHotKeyGroupName = "Группа товаров %d"_cp1251.data();
constexpr std::string_view kVersionUnknown = "Неизвестна!"_cp1251;

// Decimal integer: leading blanks, one sign, digits up to the first other character.
int ReadInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // One sign is taken at most: in "+-5" the digit loop then meets "-" at once and the result is
    // 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Holding the value at 2147483648 after each digit keeps the next multiplication by 10
        // from overflowing, however long the text. The limit is one above INT_MAX so that INT_MIN
        // can still be reached: "-99999999999" reads -2147483648, and the same digits without the
        // sign are cut to 2147483647 below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

// The scenario folder of key 951 (with its trailing backslash) below the shared folder. The key
// arrives from import files and the settings dialog: a value that would name a folder outside
// the shared folder ("..", a drive, an absolute path) is not used, so that no folder is created
// and no scenario read there; the scenario folder is then empty and the scenario unavailable.
std::string ScenarioFolderBelow(const std::string& sharedFolder, const std::string& value) {
    // The stored value ends with a backslash, which is taken off for the check and put back on the
    // result: "SelfScenario\" is checked as "SelfScenario".
    std::string name = value;
    while (!name.empty() && (name.back() == '\\' || name.back() == '/')) name.pop_back();
    const platform::ConfinedName confined = platform::ConfineName(sharedFolder, name);
    if (!confined) {
        std::fprintf(stderr, "Orvin: scenario folder \"%s\" (setting 951) is not used: %s\n", value.c_str(),
                     platform::NameErrorText(confined.error));
        // The empty result is the signal by which ResolvePaths creates no folder.
        return std::string();
    }
    return confined.path + "\\";
}

// Keys whose leading zeros count: Differs compares them as text, so "020" and "20" are a change
// here, while for other keys they are equal.
bool IsBarcodePrefixKey(int key) { return key == 303 || key == 304 || key == 309; }

std::string Trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// An empty path stays empty, which is how GetSharedFolder recognises that no fallback was given.
std::string WithBackslash(std::string path) {
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

}  // namespace

// SetDefaults empties the store first, so the version keys can only be filled after it.
CZRConfig::CZRConfig() {
    SetDefaults();
    ResetVersionKeys();
}

// Drops every entry, the version keys included, and does not set those again; ResetVersionKeys
// does. It also reaches the disk, since ResolvePaths at its end may create the scenario folder.
void CZRConfig::SetDefaults() {
    Clear();
    struct Text {
        int key;
        std::string_view value;
    };
    const Text general[] = {{1, "1"},  {2, kScaleDescription}, {3, "0"},  {4, "5"},  {6, "Shared\\"},
                            {7, "1"},  {10, "1"},  {11, "10"},  {12, "2"}, {13, "1"}, {14, "1"},
                            {15, "250"}, {16, "1"}, {17, "1"},  {201, kLabelMessage}, {202, kShopName}};
    for (const Text& t : general) SetString(t.key, std::string(t.value));
    SetDouble(203, 0.2);
    const Text printing[] = {{209, "1"},  {211, "8"},  {214, "Shared\\Labels\\EtikonEdit.exe"}, {215, "1"},
                             {302, "1"},  {303, "20"}, {304, "21"}, {309, "22"}, {305, "1"}, {306, "1"},
                             {307, "4"},  {401, "1"},  {402, "3"},  {403, "1"},
                             {601, "1"},  {602, "Export\\ReportExport.txt"}, {603, "30"}, {604, "1"},
                             {605, "Export\\ReportExport.flz"}, {606, "1"}, {607, "7"}, {608, "0"},
                             {801, "Import\\Lumera.txt"}, {802, "Export\\Export.txt"}, {803, "Import\\Lumera.flz"},
                             {804, "1"},  {805, "1"}};
    for (const Text& t : printing) SetString(t.key, std::string(t.value));
    const std::pair<int, int> numbers[] = {{806, 1}, {807, 1}, {808, 1}, {817, 1}, {819, 1}, {28, 10}, {31, 1},
                                           {40, 1},  {33, 1},  {34, 1},  {35, 1},  {216, 0}, {39, 0},  {950, 0}};
    for (const auto& [key, value] : numbers) SetInt(key, value);
    SetString(951, "SelfScenario\\");
    SetString(952, "");
    SetInt(953, 0);
    SetString(954, "");
    const std::pair<int, int> selfService[] = {{955, 0}, {956, 60}, {957, 1}, {700, 0},
                                               {701, 0}, {702, 60}, {703, 5}, {704, 0}};
    for (const auto& [key, value] : selfService) SetInt(key, value);
    // Keys 450 to 469 receive the names numbered 1 to 20.
    for (int i = 1; i <= 20; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, kHotKeyGroupName, i);
        SetString(449 + i, name);
    }
    for (int key = 2001; key <= 2360; ++key) SetInt(key, 0);
    // Has to come last: it derives the paths from keys 6, 605, 801, 803, 951, 952 and 954 as set
    // above.
    ResolvePaths();
}

void CZRConfig::ResetVersionKeys() {
    for (int key : {18, 19, 21, 20, 22, 23, 24}) SetString(key, std::string(kVersionUnknown));
}

// Null means the key is absent, as opposed to present with an empty text. Use the pointer before
// the next Add, SetString or Clear, which may move, replace or drop the text.
const std::string* CZRConfig::Find(int key) const {
    const auto at = positions_.find(key);
    return at == positions_.end() ? nullptr : &entries_[at->second].second;
}

// For keys not yet in the store only: a second Add of a key would leave its position on the old
// entry. The position is the size before the append, so the two statements cannot change places.
void CZRConfig::Add(int key, std::string value) {
    positions_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

bool CZRConfig::Has(int key) const { return Find(key) != nullptr; }

// Only the first character of the stored value is used; a missing or empty one gives "0".
std::string CZRConfig::GetDefaultPassword() const {
    const std::string* v = Find(kKeyDefaultPassword);
    return v && !v->empty() ? v->substr(0, 1) : std::string("0");
}

// Returns 1 only when an existing key was replaced. 0 covers both a key newly added and a call
// ignored for key 0 or a null text, so it does not by itself mean failure.
int CZRConfig::SetString(int key, const char* text) {
    if (key == 0 || !text) return 0;
    // Longer texts are cut to kMaxValue characters without notice.
    std::string value(text, strnlen(text, kMaxValue));
    const auto at = positions_.find(key);
    if (at != positions_.end()) {
        entries_[at->second].second = std::move(value);
        return 1;
    }
    Add(key, std::move(value));
    return 0;
}

void CZRConfig::SetInt(int key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%1d", value);
    SetString(key, text);
}

void CZRConfig::SetDouble(int key, double value) {
    // "%8.6f" writes up to 309 digits before the point for the largest double, so a small buffer
    // would cut the number.
    char text[400];
    std::snprintf(text, sizeof text, "%8.6f", value);
    SetString(key, text);
}

// The buffer needs room for kMaxValue characters and the NUL. A missing key still leaves it a
// valid empty text.
int CZRConfig::GetString(int key, char* buffer) const {
    if (!buffer) return 0;
    const std::string* v = Find(key);
    std::size_t n = v ? std::min(v->size(), kMaxValue) : 0;
    if (v) std::memcpy(buffer, v->data(), n);
    buffer[n] = '\0';
    return v ? 1 : 0;
}

int CZRConfig::GetString(int key, std::string& out) const {
    const std::string* v = Find(key);
    out = v ? *v : std::string();
    return v ? 1 : 0;
}

// out may be null, which makes the call a plain test for the key.
int CZRConfig::GetInt(int key, int* out) const {
    const std::string* v = Find(key);
    if (out) *out = v ? ReadInt(*v) : 0;
    return v ? 1 : 0;
}

int CZRConfig::GetIntValue(int key) const {
    const std::string* v = Find(key);
    return v ? ReadInt(*v) : 0;
}

int CZRConfig::GetDouble(int key, double* out) const {
    const std::string* v = Find(key);
    if (out) *out = v ? ParseDecimal(*v) : 0;
    return v ? 1 : 0;
}

// A change is a change of the number where both values are numbers, else of the text: so
// "0250" equals "250", and "20 Shop" differs from "20 Store".
int CZRConfig::Differs(const CZRConfig& other) const {
    for (const auto& [key, value] : entries_) {
        if (key == 0) continue;
        const std::string* theirs = other.Find(key);
        if (!theirs) {
            // A key the other store lacks counts as equal while it holds nothing or exactly "0".
            if (!value.empty() && value != "0") return 1;
            continue;
        }
        bool numbers = IsDecimalText(value) && IsDecimalText(*theirs) && !IsBarcodePrefixKey(key);
        // ParseDecimal rounds to 6 decimals and takes both marks, so "1,5" equals "1.50". Texts
        // are compared without their outer blanks.
        if (numbers ? ParseDecimal(value) != ParseDecimal(*theirs) : Trimmed(value) != Trimmed(*theirs)) return 1;
    }
    return 0;
}

void CZRConfig::CopyFrom(const CZRConfig& other) {
    // Without this test, copying a store to itself would clear the source before it is read.
    if (this == &other) return;
    Clear();
    for (const auto& [key, value] : other.entries_)
        if (key != 0) Add(key, value);
    importFile_ = other.importFile_;
    importFlagFile_ = other.importFlagFile_;
    reportFlagFile_ = other.reportFlagFile_;
}

// Both containers go together, because positions_ holds indexes into entries_. The derived paths
// keep their values until ResolvePaths runs again.
void CZRConfig::Clear() {
    entries_.clear();
    positions_.clear();
}

// Key 6 may name two folders parted by a colon: "Shared:Backup" tries "Shared\" and then
// "Backup\". The disk is asked at each call when there is a fallback, so the answer can change
// while the program runs.
std::string CZRConfig::GetSharedFolder() const {
    std::string value;
    GetString(6, value);
    std::string primary = value, fallback;
    std::size_t colon = value.find(':');
    if (colon != std::string::npos) {
        primary = value.substr(0, colon);
        fallback = value.substr(colon + 1);
    }
    primary = WithBackslash(primary);
    fallback = WithBackslash(fallback);
    if (fallback.empty() || platform::PathExists(primary)) return primary;
    if (platform::PathExists(fallback)) return fallback;
    // With neither folder present the first one is returned, so callers still get a path to build
    // on.
    return primary;
}

// 0 has two meanings: a path over kMaxPath leaves name as it was, while a file that does not exist
// still leaves the full path in name.
int CZRConfig::MakeSharedPath(std::string& name) const {
    std::string combined = GetSharedFolder() + name;
    if (combined.size() > kMaxPath) return 0;
    name = combined;
    return platform::FileExists(Trimmed(combined)) ? 1 : 0;
}

// The paths are worked out once and kept, so a later change of their keys has no effect on them
// until this runs again.
void CZRConfig::ResolvePaths() {
    // Asked once, so that all paths derived here lie in the same folder even if the fallback
    // choice changes meanwhile.
    std::string folder = GetSharedFolder();
    auto derived = [&](int key) {
        const std::string* v = Find(key);
        return v ? folder + *v : std::string();
    };
    importFile_ = derived(801);
    importFlagFile_ = derived(803);
    reportFlagFile_ = derived(605);
    scenarioFolder_ = folder;
    if (const std::string* scenario = Find(951)) {
        // The text is copied because SetString below replaces the entry that scenario points to.
        // An empty value becomes a lone backslash, whose size of 1 keeps the shared folder itself
        // as the scenario folder.
        std::string value = scenario->empty() || scenario->back() != '\\' ? *scenario + "\\" : *scenario;
        SetString(951, value);
        if (value.size() > 1) scenarioFolder_ = ScenarioFolderBelow(folder, value);
    }
    if (!scenarioFolder_.empty()) platform::CreateFolder(scenarioFolder_);
    if (const std::string* file = Find(952)) scenarioFile_ = scenarioFolder_.empty() ? std::string() : scenarioFolder_ + *file;
    const std::string* reload = Find(954);
    scenarioReloadFile_ = reload && !reload->empty() ? scenarioFolder_ + *reload : std::string();
}
