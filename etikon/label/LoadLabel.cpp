// LoadLabel: reads a ".lpr" template with its ".dat" folder ("strings", "description", the
// ".par" file of the header and object records, the pictures) into the control's objects.
#include "TCreateLabel.h"

#include "TemplateStrings.h"

#include "platform/app.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace etikon {
namespace {

constexpr std::size_t kHeaderSize = 9;
constexpr std::size_t kRecordSize = 55;
constexpr std::size_t kLprSize = 16;
constexpr int kMinLabelMillimetres = 3;  // the header's sizes lose 3 mm; less gives no label
constexpr int kMaxLabelWidth = 54;       // mm: the print head's 432 dots
constexpr int kMaxLabelHeight = 128;     // mm: the 1024 rows (8 a millimetre) one print job holds
constexpr long long kMaxCharacterHeight = 1024;  // dots: the rows of the tallest label

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}
std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + i])) << (8 * i);
    return v;
}
std::int32_t I32(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }
std::int16_t I16(const std::string& b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }
std::uint8_t U8(const std::string& b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

// A picture name from the strings file is a plain file name inside the ".dat" folder; names
// that could reach elsewhere (separators, a drive, "." or "..") are refused.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

TLabelFont MakeFont(const std::string& r, const std::vector<std::string>& strings) {
    platform::LOGFONT lf;
    lf.lfFaceName = TemplateString(strings, I32(r, 38));
    lf.lfCharSet = U8(r, 42);
    const std::int32_t points = I32(r, 47);
    // Points at the screen's 96 dots per inch, as character height (negative lfHeight). No
    // character is taller than the tallest label, so a size beyond that (a damaged template)
    // is bounded there rather than left to wrap or to stall the text layout.
    const long long height = std::llround(static_cast<double>(points) * 96.0 / 72.0);
    lf.lfHeight = -static_cast<platform::LONG>(std::clamp(height, -kMaxCharacterHeight, kMaxCharacterHeight));
    lf.lfWeight = U8(r, 51) ? platform::FW_BOLD : platform::FW_NORMAL;
    lf.lfItalic = U8(r, 52) ? 1 : 0;
    lf.lfUnderline = U8(r, 53) ? 1 : 0;
    lf.lfStrikeOut = U8(r, 54) ? 1 : 0;
    return {platform::CFont(lf), static_cast<platform::COLORREF>(U32(r, 43))};
}

// Barcode options: print the text (bit 0; editors that write 0x80 are read alike), module
// width in bits 8 to 15 (1 to 9, else 2), the symbology's option in bit 6.
std::uint32_t BarcodeFlags(std::uint32_t options) {
    std::uint32_t module = (options >> 8) & 0xFF;
    if (module < 1 || module > 9) module = 2;
    std::uint32_t flags = module << 8;
    if (options & 0x81) flags |= kFlagShowText;
    if (options & kFlagOption) flags |= kFlagOption;
    return flags;
}

// An object's position and size (millimetres) kept on the printable label: 0 to 54 across,
// 0 to 128 down. Beyond it nothing can print, and a size taken as a limit in dots (a barcode's
// "no limit" below 1, a negative height read as 65,528 dots) would make a symbol of any size.
void BoundToPrintableLabel(TLabelObject& o, std::int64_t index) {
    const std::int16_t was[] = {o.left, o.top, o.width, o.height};
    auto bound = [](std::int16_t& v, int most) { v = static_cast<std::int16_t>(std::clamp<int>(v, 0, most)); };
    bound(o.left, kMaxLabelWidth);
    bound(o.width, kMaxLabelWidth);
    bound(o.top, kMaxLabelHeight);
    bound(o.height, kMaxLabelHeight);
    if (was[0] == o.left && was[1] == o.top && was[2] == o.width && was[3] == o.height) return;
    std::fprintf(stderr,
                 "Etikon: template object %lld at %d, %d mm, %d x %d mm, lies beyond the printable label "
                 "(%d x %d mm); bounded\n",
                 static_cast<long long>(index), was[0], was[1], was[2], was[3], kMaxLabelWidth, kMaxLabelHeight);
}

struct TPaths {
    std::string dir, name, sep;
    std::string InDat(const std::string& file) const { return dir + name + ".dat" + sep + file; }
};

TPaths SplitTemplatePath(const std::string& fileName) {
    TPaths p;
    const std::size_t slash = fileName.find_last_of("\\/");
    p.dir = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    p.sep = slash == std::string::npos ? "\\" : std::string(1, fileName[slash]);
    p.name = fileName.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const std::size_t dot = p.name.find_last_of('.'); dot != std::string::npos) p.name.erase(dot);
    return p;
}

}  // namespace

int TCreateLabel::LoadLabel(const std::string& fileName) {
    int res = resFailed;
    std::string lpr;
    // The objects' fonts need an application that draws: in a host whose application has no
    // GUI no template can be loaded, and the host hears so instead of being ended.
    const bool canDraw = platform::HasGuiApplication();
    if (!canDraw) std::fprintf(stderr, "Etikon: the host's application cannot draw; no label template is loaded\n");
    if (canDraw && platform::ReadWholeFile(fileName, lpr)) {
        FreeObjects();
        const TPaths paths = SplitTemplatePath(fileName);
        templateDir_ = paths.dir;
        templateName_ = paths.name;
        std::string bytes;
        std::vector<std::string> strings;
        if (platform::ReadWholeFile(paths.InDat("strings"), bytes)) strings = ParseTemplateStrings(bytes);
        if (!platform::ReadWholeFile(paths.InDat("description"), description_)) description_.clear();
        std::string par;
        if (!platform::ReadWholeFile(paths.InDat(paths.name + ".par"), par)) {
            res = resParMissing;
        } else {
            FreeObjects();
            res = ParsePar(par, strings);
            if (res == resOk && lpr.size() != kLprSize) res = resLprLength;
        }
    }
    if (res != resOk) FreeObjects();
    loaded_ = res == resOk;
    workImage_ = platform::CBitmap();
    return res;
}

int TCreateLabel::ParsePar(const std::string& b, const std::vector<std::string>& strings) {
    barcodeType_ = -1;
    if (b.empty()) return resParEmpty;
    if (b.size() < kHeaderSize) return resParLength;
    if (U8(b, 0) != 2) return resParVersion;
    const int width = U16(b, 1), height = U16(b, 3);
    if (width < kMinLabelMillimetres || height < kMinLabelMillimetres) return resParLength;
    // A label no printer job can hold is not drawn in full: its height is cut to the job's
    // rows as its width is cut to the head's dots.
    labelWidth_ = std::min(width - 3, kMaxLabelWidth);
    labelHeight_ = std::min(height - 3, kMaxLabelHeight);
    const std::int64_t n = I32(b, 5);
    if (static_cast<std::int64_t>(b.size()) != static_cast<std::int64_t>(kHeaderSize) + static_cast<std::int64_t>(kRecordSize) * n)
        return resParLength;

    std::ptrdiff_t firstBarcode = -1;
    const TPaths paths{templateDir_, templateName_, templateDir_.empty() || templateDir_.back() != '/' ? "\\" : "/"};
    objects_.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const std::string r = b.substr(kHeaderSize + kRecordSize * static_cast<std::size_t>(i), kRecordSize);
        TLabelObject o;
        o.cls = U8(r, 0); o.kind = U8(r, 1);
        o.left = I16(r, 2); o.top = I16(r, 4); o.width = I16(r, 6); o.height = I16(r, 8);
        BoundToPrintableLabel(o, i);
        o.byte10 = U8(r, 10); o.align = U8(r, 11); o.visible = U8(r, 12); o.transparent = U8(r, 13);
        o.byte14 = U8(r, 14); o.frame = U8(r, 15); o.frameMode = U8(r, 16); o.frameShape = U8(r, 17);
        const std::int32_t stringIndex = I32(r, 26);
        if (o.cls == ocTextBlock) {
            const std::uint32_t count = U32(r, 30) & 0xFF;
            const std::uint32_t first = U32(r, 34);
            o.byte10 = static_cast<std::uint8_t>(count);
            for (std::uint32_t k = 0; k < count; ++k)
                o.Lines.push_back(TemplateString(strings, static_cast<long long>(first) + k));
        } else if (o.cls == ocPicture) {
            o.PictureMode = (U32(r, 30) & 1) ? 0 : -1;
        }
        if (o.kind == kKindBarcode)  // the options are read only from data fields
            o.Flags = BarcodeFlags(o.cls == ocTextBlock || o.cls == ocPicture ? 0 : U32(r, 30));
        o.Font = MakeFont(r, strings);
        if (o.cls == ocPicture) {
            if (stringIndex == -1) {
                o.width = 0; o.height = 0; o.visible = 0;
            } else {
                const std::string picture = TemplateString(strings, stringIndex);
                o.Text = paths.InDat(picture);
                platform::CPicture loaded;
                if (IsPlainFileName(picture) && platform::FileExists(o.Text) &&
                    loaded.Load(platform::MapPathString(o.Text)))
                    o.Bitmap = loaded.Bitmap();
            }
        } else {
            o.Text = TemplateString(strings, stringIndex);
        }
        if (o.kind == kKindBarcode) {
            // The first barcode object fixes symbology, level, shape and option for all.
            if (firstBarcode < 0) {
                firstBarcode = static_cast<std::ptrdiff_t>(objects_.size());
                barcodeType_ = o.align;
            } else {
                const TLabelObject& f = objects_[static_cast<std::size_t>(firstBarcode)];
                o.align = f.align; o.frameMode = f.frameMode; o.frameShape = f.frameShape;
                o.Flags = (o.Flags & ~kFlagOption) | (f.Flags & kFlagOption);
            }
        }
        objects_.push_back(std::move(o));
    }
    return resOk;
}

}  // namespace etikon
