// Writes label templates (see TemplateWriter.h).
#include "TemplateWriter.h"

#include <filesystem>
#include <fstream>

namespace etikon {
namespace {

// EncodeTemplate turns a description into two byte strings that belong together: a header with
// 55-byte object records, and a list of text lines. The records hold no text themselves, only
// indexes into that list, so one TStringList is handed through all the records and the order of
// its Add calls fixes the indexes. WriteTemplate makes the folder first, encodes in memory and
// then writes the files one after another.
class TStringList {
public:
    std::int32_t Add(const std::string& s) {
        // Equal strings are not merged; each call gets an index of its own, counted from 0.
        lines_.push_back(s);
        return static_cast<std::int32_t>(lines_.size() - 1);
    }
    std::string Bytes() const {
        std::string out;
        for (const auto& l : lines_) out += l + "\r\n";
        return out;
    }

private:
    std::vector<std::string> lines_;
};

// Writes the low byte first over bytes that must already exist: 0x0102 in two bytes becomes 02 01.
// At most four bytes, as a longer shift of a 32-bit value is undefined.
void Put(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string EncodeRecord(const TTemplateObject& o, TStringList& strings) {
    std::string r(55, '\0');
    Put(r, 0, o.cls, 1);
    Put(r, 1, o.kind, 1);
    // A negative position keeps its two's-complement bits: -1 is stored as FF FF.
    Put(r, 2, static_cast<std::uint16_t>(o.left), 2);
    Put(r, 4, static_cast<std::uint16_t>(o.top), 2);
    Put(r, 6, static_cast<std::uint16_t>(o.width), 2);
    Put(r, 8, static_cast<std::uint16_t>(o.height), 2);
    Put(r, 11, o.align, 1);
    Put(r, 12, o.visible, 1);
    Put(r, 13, o.transparent, 1);
    Put(r, 15, o.frame, 1);
    Put(r, 16, o.frameMode, 1);
    Put(r, 17, o.frameShape, 1);
    // A picture without a file adds nothing to the list and stores FF FF FF FF, so the indexes
    // that follow do not move.
    const std::int32_t textIndex = o.cls == 1 && o.noPicture ? -1 : strings.Add(o.text);
    Put(r, 26, static_cast<std::uint32_t>(textIndex), 4);
    if (o.cls == 2) {
        // The lines must be added in one run, as the record keeps only their count and the first
        // index. If the block's own text got index 4, two lines get 5 and 6 and the record holds 2
        // and 5.
        const std::int32_t first = static_cast<std::int32_t>(o.lines.empty() ? 0 : strings.Add(o.lines[0]));
        for (std::size_t i = 1; i < o.lines.size(); ++i) strings.Add(o.lines[i]);
        Put(r, 30, static_cast<std::uint32_t>(o.lines.size()), 4);
        Put(r, 34, static_cast<std::uint32_t>(first), 4);
    } else if (o.cls == 1) {
        Put(r, 30, o.stretch ? 1u : 0u, 4);
    } else if (o.kind == 3) {
        // The show-text bit is written both as bit 0 and as 0x80, as editors differ.
        std::uint32_t options = static_cast<std::uint32_t>(o.module & 0xFF) << 8;
        if (o.showText) options |= 0x81;
        if (o.option) options |= 0x40;
        // Module 2 with the text shown gives 0x281; with the option set as well, 0x2C1.
        Put(r, 30, options, 4);
    }
    Put(r, 38, static_cast<std::uint32_t>(strings.Add(o.fontName)), 4);
    Put(r, 42, o.charset, 1);
    Put(r, 43, o.colour, 4);
    Put(r, 47, static_cast<std::uint32_t>(o.points), 4);
    Put(r, 51, o.bold, 1);
    Put(r, 52, o.italic, 1);
    Put(r, 53, o.underline, 1);
    Put(r, 54, o.strikeOut, 1);
    return r;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace

TTemplateFiles EncodeTemplate(const TTemplateDescription& d) {
    TStringList strings;
    // The header is 1 + 2 + 2 + 4 bytes, so two objects make 9 + 2 * 55 = 119 bytes.
    std::string par(9, '\0');
    Put(par, 0, 2, 1);
    Put(par, 1, d.widthMm, 2);
    Put(par, 3, d.heightMm, 2);
    Put(par, 5, static_cast<std::uint32_t>(d.objects.size()), 4);
    for (const auto& o : d.objects) par += EncodeRecord(o, strings);
    return {par, strings.Bytes()};
}

bool WriteTemplate(const std::string& lprPath, const TTemplateDescription& d) {
    namespace fs = std::filesystem;
    const fs::path lpr(lprPath);
    const std::string name = lpr.stem().string();
    const fs::path dat = lpr.parent_path() / (name + ".dat");
    std::error_code ec;
    // An existing folder is no error, so a template can be written again over itself.
    fs::create_directories(dat, ec);
    if (ec) return false;
    const TTemplateFiles files = EncodeTemplate(d);
    bool ok = WriteFile(lpr, std::string(16, '\0'));
    // After the first failure the rest is skipped; files already written stay.
    ok = ok && WriteFile(dat / "strings", files.strings);
    ok = ok && WriteFile(dat / "description", d.description);
    ok = ok && WriteFile(dat / (name + ".par"), files.par);
    for (const auto& p : d.pictures) ok = ok && WriteFile(dat / p.name, p.bytes);
    return ok;
}

}  // namespace etikon
