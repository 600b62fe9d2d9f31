// CScenario's element store and its file: reading a ".ssc" file line by line into elements,
// writing the elements back, and clearing them.
#include <platform/files.h>
#include <storage/dbmodule.h>


#include "selfservice/CScenario.h"

using platform::FALSE;
using platform::TRUE;

namespace {

constexpr char kKindLetters[] = "WBTFPO";

// Reads the next line from `pos`: characters up to a line feed, carriage returns dropped, at
// most the longest line; the rest of a longer line stays for the next call. A line feed that
// follows a full line ends that line.
std::string ReadLine(const std::string& data, std::size_t& pos) {
    std::string line;
    while (pos < data.size() && line.size() < kScenarioMaxLine) {
        char c = data[pos++];
        if (c == '\n') return line;
        if (c != '\r') line.push_back(c);
    }
    std::size_t ahead = pos;
    while (ahead < data.size() && data[ahead] == '\r') ++ahead;
    if (ahead < data.size() && data[ahead] == '\n') pos = ahead + 1;
    return line;
}

std::unique_ptr<CScenarioItem> MakeItem(char letter) {
    switch (letter) {
        case 'W': return std::make_unique<CScenarioWindow>();
        case 'B': return std::make_unique<CScenarioButton>();
        case 'T': return std::make_unique<CScenarioText>();
        case 'F': return std::make_unique<CScenarioFont>();
        case 'P': return std::make_unique<CScenarioPicture>();
        default: return nullptr;
    }
}

}  // namespace

void CScenario::Add(std::unique_ptr<CScenarioItem> item) {
    if (!item) return;
    CScenarioItem* raw = item.get();
    elements.push_back(std::move(item));
    switch (raw->kind) {
        case kScenarioWindow: windows.push_back(static_cast<CScenarioWindow*>(raw)); break;
        case kScenarioButton: buttons.push_back(static_cast<CScenarioButton*>(raw)); break;
        case kScenarioText: texts.push_back(static_cast<CScenarioText*>(raw)); break;
        case kScenarioFont: fonts.push_back(static_cast<CScenarioFont*>(raw)); break;
        case kScenarioPicture: pictures.push_back(static_cast<CScenarioPicture*>(raw)); break;
        default: break;
    }
}

platform::BOOL CScenario::Load(const char* fileName) {
    path.clear();
    std::string data;
    if (fileName == nullptr || !platform::ReadWholeFile(fileName, data)) return FALSE;
    std::size_t pos = 0;
    for (;;) {
        std::string line = ReadLine(data, pos);
        TrimSpaces(line);
        if (line.empty()) break;
        if (line.size() == 1 || line[0] != '<') continue;
        std::unique_ptr<CScenarioItem> item = MakeItem(line[1]);
        if (item && item->Parse(line)) Add(std::move(item));
    }
    path = fileName;
    return TRUE;
}

platform::BOOL CScenario::Save(const char* fileName) {
    platform::File file;
    if (fileName == nullptr || !file.Open(fileName, platform::OpenMode::CreateAlways)) return FALSE;
    std::string out;
    std::string line;
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item->Format(line) && !line.empty()) out += line + "\r\n";
    // A write that fails (a full disk) is reported, not taken for a saved scenario.
    return file.Write(out) ? TRUE : FALSE;
}

void CScenario::Clear() {
    windows.clear();
    buttons.clear();
    texts.clear();
    fonts.clear();
    pictures.clear();
    while (!elements.empty()) elements.pop_back();
}

static_assert(sizeof kKindLetters == 7, "one letter per element kind and the reserved one");
