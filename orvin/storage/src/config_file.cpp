// "Config.txt": reading, writing (durable) and the settings dump of the data export.
#include <algorithm>
#include <cstdio>

#include "common/textfile.h"
#include "platform/files.h"
#include "storage/config.h"
#include "storage/decimal.h"

namespace {

// A token longer than this is not a value Save can have written: it is skipped whole and the
// key keeps what it had. (Save writes values of up to 254 characters, read back as a blank
// and the value: 255 characters.)
constexpr std::size_t kMaxToken = 1024;

std::string Trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void StripZeros(std::string& text) {
    std::size_t start = 0;
    while (start + 1 < text.size() && text[start] == '0') ++start;
    text.erase(0, start);
}

// The key of a first token "<N   12", or 0 when the line is not a setting.
int KeyOfToken(const std::string& token) {
    if (token.compare(0, 2, "<N") != 0) return 0;
    std::size_t i = 2;
    while (i < token.size() && token[i] == ' ') ++i;
    long key = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9' && key < 100000000; ++i) key = key * 10 + (token[i] - '0');
    return static_cast<int>(key);
}

bool IsVersionKey(int key) { return key >= 18 && key <= 24; }

// The settings line "<N", a blank, the key in `width` characters, "; ", the value.
std::string Line(int key, int width, const std::string& value) {
    char head[32];
    std::snprintf(head, sizeof head, "<N %*d; ", width, key);
    return head + value;
}

}  // namespace

std::string CZRConfig::LoadedForm(int key, const std::string& value) {
    std::string v = Trimmed(value);
    if (IsDecimalText(v) && !(key == 303 || key == 304 || key == 309)) StripZeros(v);
    return v;
}

int CZRConfig::Load(const char* path) {
    if (!path || !*path || !platform::FileExists(path)) return 0;
    std::string data;
    if (!platform::ReadWholeFile(path, data)) return 0;
    // Tokens end at ";" or LF, CR is dropped; a token that the end of the file ends is not
    // taken, so a last line without its line feed is not read.
    std::string token;
    bool overlong = false;
    int tokenOnLine = 0, key = 0;
    for (char c : data) {
        if (c == '\r') continue;
        if (c != ';' && c != '\n') {
            if (token.size() < kMaxToken)
                token += c;
            else
                overlong = true;
            continue;
        }
        if (tokenOnLine == 0) {
            key = overlong ? 0 : KeyOfToken(Trimmed(token));
        } else if (tokenOnLine == 1 && key != 0 && !overlong && !IsVersionKey(key)) {
            std::string value = LoadedForm(key, token);
            if (value.size() <= kMaxValue) SetString(key, value);
        }
        ++tokenOnLine;
        if (c == '\n') tokenOnLine = 0;
        token.clear();
        overlong = false;
    }
    ResolvePaths();
    return 1;
}

int CZRConfig::Save(const char* path) const {
    if (!path || !*path) return 0;
    std::vector<std::pair<int, std::string>> sorted = entries_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string content;
    for (const auto& [key, value] : sorted) {
        if (key < 1) continue;
        std::string v = Trimmed(value);
        if (!v.empty()) content += Line(key, 4, v) + "\r\n";
    }
    // A file that holds these settings already is left as it is: most saves (after every load
    // and login) change nothing, and a durable write costs two flushes of the disk.
    std::string stored;
    if (platform::ReadWholeFile(path, stored) && stored == content) return 1;
    return platform::WriteFileDurable(path, content) ? 1 : 0;
}

int CZRConfig::Dump(CZRTextFile* file) const {
    if (!file) return 1;
    bool written = true;
    for (const auto& [key, value] : entries_) {
        if (key == 0) continue;
        std::string v = LoadedForm(key, value);
        if (v.empty() || v == "0") continue;
        written = file->Append(Line(key, 3, v)) && file->WriteNewLine() && written;
    }
    return written ? 1 : 0;
}
