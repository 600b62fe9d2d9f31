// CZRConfig: all of Orvin's settings as integer keys with text values (code page 1251), read
// and written as "Config.txt", with the shared folder and the file names derived from them.
//
// "Config.txt": one line per key, "<N", a blank, the key right-aligned in 4 characters, "; ",
// the value, CR LF, in ascending key order, empty values left out. It is written to a
// temporary file that then replaces the old one, so a power cut leaves either file whole.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CZRTextFile;

class CZRConfig {
public:
    static constexpr std::size_t kMaxValue = 254;  // characters of a value
    static constexpr std::size_t kMaxPath = 259;   // characters of a combined path
    // The password of one character that new operators get and the built-in administrator
    // logs in with; "0" while the settings do not hold it.
    static constexpr int kKeyDefaultPassword = 42;

    CZRConfig();

    void SetDefaults();
    void ResetVersionKeys();

    // 1 when an existing key was replaced, 0 when appended or for key 0 (ignored). The text
    // is cut to its first 254 characters.
    int SetString(int key, const char* text);
    int SetString(int key, const std::string& text) { return SetString(key, text.c_str()); }
    void SetInt(int key, int value);        // "%1d"
    void SetDouble(int key, double value);  // "%8.6f"

    // buffer of at least 256 bytes; 1 when found, else 0 and an empty buffer.
    int GetString(int key, char* buffer) const;
    int GetString(int key, std::string& out) const;
    // 1 when found; out = the value read as a decimal integer (0 when not a number).
    int GetInt(int key, int* out) const;
    int QueryInt(int key, int* out) const { return GetInt(key, out); }
    int GetIntValue(int key) const;
    // 1 when found; out = the value parsed as the record's decimal numbers are.
    int GetDouble(int key, double* out) const;
    bool Has(int key) const;
    std::string GetDefaultPassword() const;

    int Load(const char* path);
    int Save(const char* path) const;
    int Dump(CZRTextFile* file) const;

    int Differs(const CZRConfig& other) const;
    void CopyFrom(const CZRConfig& other);
    void Clear();

    std::string GetSharedFolder() const;
    // name := shared folder + name; 1 when that file exists. A combination longer than 259
    // characters fails and leaves the name as it was.
    int MakeSharedPath(std::string& name) const;
    void ResolvePaths();

    const std::string& GetImportFile() const { return importFile_; }
    const std::string& GetImportFlagFile() const { return importFlagFile_; }
    const std::string& GetReportFlagFile() const { return reportFlagFile_; }
    const std::string& GetScenarioFolder() const { return scenarioFolder_; }
    const std::string& GetScenarioFile() const { return scenarioFile_; }
    const std::string& GetScenarioReloadFile() const { return scenarioReloadFile_; }

    // The entries in insertion order (Dump's order).
    const std::vector<std::pair<int, std::string>>& Entries() const { return entries_; }

    // The value as Load keeps it: trimmed, and without leading zeros where it is a number
    // (the barcode prefixes, keys 303, 304 and 309, keep every digit: "02" is not "2").
    static std::string LoadedForm(int key, const std::string& value);

private:
    const std::string* Find(int key) const;
    void Add(int key, std::string value);  // a key not yet in the list, at its end

    std::string scenarioFolder_;
    std::vector<std::pair<int, std::string>> entries_;
    std::unordered_map<int, std::size_t> positions_;  // each key's place in the entries
    std::string importFile_;
    std::string importFlagFile_;
    std::string reportFlagFile_;
    std::string scenarioFile_;
    std::string scenarioReloadFile_;
};
