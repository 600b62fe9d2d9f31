// Fonts: Windows face names mapped to the installed faces, heights in the Windows sense
// (positive = cell height, negative = character height), and the substitute glyphs of the
// Wingdings symbols the keypad shows. Resolved fonts are cached by their description.
#include <QFontDatabase>
#include <QFontMetrics>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "paint_internal.h"
#include "platform/text.h"

namespace platform {
namespace detail {
namespace {

struct FaceMap {
    const char* windows;  // lower case
    const char* installed;
    const char* fallback;
};

const FaceMap kFaces[] = {
    {"arial", "Liberation Sans", "DejaVu Sans"},
    {"arial cyr", "Liberation Sans", "DejaVu Sans"},
    {"arial narrow", "Liberation Sans Narrow", "Liberation Sans"},
    {"times new roman", "Liberation Serif", "DejaVu Serif"},
    {"times new roman cyr", "Liberation Serif", "DejaVu Serif"},
    {"courier new", "Liberation Mono", "DejaVu Sans Mono"},
    {"courier new cyr", "Liberation Mono", "DejaVu Sans Mono"},
    {"ms sans serif", "Liberation Sans", "DejaVu Sans"},
    {"a_groticcndemi", "Liberation Sans Narrow", "Liberation Sans"},  // a condensed grotesque
    {"wingdings", "DejaVu Sans", "Liberation Sans"},
};

// Wingdings bytes the keypad and screens use, drawn with the same symbols of a Unicode font.
struct Glyph {
    unsigned char byte;
    char16_t unicode;
};
const Glyph kWingdings[] = {
    {0xE7, 0x2B05},  // heavy left arrow (backspace)
    {0xE8, 0x2794},  // heavy right arrow
    {0xEF, 0x21E6},  // white left arrow
    {0xF0, 0x21E8},  // white right arrow
    {0xF1, 0x21E7},  // white up arrow
    {0xF2, 0x21E9},  // white down arrow
    {0xFB, 0x2717},  // ballot x
    {0xFC, 0x2714},  // check mark
    {0xFD, 0x2612},  // ballot box with x (clear)
    {0xFE, 0x2611},  // ballot box with check
};

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Installed(const QString& family) {
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

QString MapFace(const std::string& face, bool* symbol) {
    const std::string key = Lower(face);
    *symbol = key == "wingdings";
    for (const FaceMap& f : kFaces) {
        if (key != f.windows) continue;
        if (Installed(f.installed)) return f.installed;
        return f.fallback;
    }
    const QString asIs = QString::fromStdString(Cp1251ToUtf8(face));
    if (!asIs.isEmpty() && Installed(asIs)) return asIs;
    return QStringLiteral("Liberation Sans");
}

// The largest pixel size whose cell (ascent + descent) is at most cell pixels.
int PixelSizeForCell(QFont f, int cell) {
    f.setPixelSize(100);
    const double ratio = QFontMetricsF(f).height() / 100.0;
    int px = std::max(1, static_cast<int>(cell / ratio + 0.5));
    auto cellAt = [&f](int size) {
        f.setPixelSize(size);
        return CellOf(f).height;
    };
    while (px > 1 && cellAt(px) > cell) --px;
    while (px < kMaxFontHeight && cellAt(px + 1) <= cell) ++px;
    return px;
}

std::shared_ptr<const CFont::Impl> Resolve(const LOGFONT& lf) {
    auto impl = std::make_shared<CFont::Impl>();
    impl->family = MapFace(lf.lfFaceName, &impl->symbol);
    QFont f(impl->family);
    f.setStyleStrategy(QFont::PreferMatch);
    f.setKerning(false);  // GDI does not kern: a text is as wide as its characters together
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight == 0 ? 400 : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    const int height = static_cast<int>(std::clamp<LONG>(lf.lfHeight, -kMaxFontHeight, kMaxFontHeight));
    if (height < 0)
        f.setPixelSize(-height);
    else
        f.setPixelSize(PixelSizeForCell(f, height == 0 ? 16 : height));
    if (lf.lfWidth > 0) {
        const int natural = std::max(1, QFontMetrics(f).averageCharWidth());
        f.setStretch(std::clamp(static_cast<int>(100 * lf.lfWidth / natural), 1, 4000));
    }
    impl->font = f;
    return impl;
}

}  // namespace

TextCell CellOf(const QFont& font, const QPaintDevice* device) {
    QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    TextCell c;
    c.ascent = static_cast<int>(std::ceil(m.ascent() - 0.01));
    c.descent = static_cast<int>(std::ceil(m.descent() - 0.01));
    c.height = c.ascent + c.descent;
    return c;
}

QString TextForFont(const std::string& cp1251, const CFont& font) {
    if (!font.impl().symbol) return QString::fromStdU16String(Cp1251ToUtf16(cp1251));
    QString out;
    for (unsigned char c : cp1251) {
        char16_t u = Cp1251ToUnicode(c);
        for (const Glyph& g : kWingdings)
            if (g.byte == c) u = g.unicode;
        out.append(QChar(u));
    }
    return out;
}

}  // namespace detail

using namespace detail;

namespace {

std::shared_ptr<const CFont::Impl> Cached(const LOGFONT& lf) {
    using Key = std::tuple<LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE, std::string>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const CFont::Impl>> cache;
    Key key{lf.lfHeight,     lf.lfWidth,   lf.lfWeight, lf.lfItalic, lf.lfUnderline,
            lf.lfStrikeOut, lf.lfCharSet, Lower(lf.lfFaceName)};
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto impl = Resolve(lf);
    cache.emplace(key, impl);
    return impl;
}

LOGFONT DefaultFont() {
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfFaceName = "MS Sans Serif";
    return lf;
}

}  // namespace

CFont::CFont() : lf_(DefaultFont()), impl_(Cached(lf_)) {}

CFont::CFont(const LOGFONT& lf) : lf_(lf), impl_(Cached(lf)) {}

CFont CFont::Create(int height, int weight, bool italic, BYTE charSet, const std::string& face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = charSet;
    lf.lfFaceName = face;
    return CFont(lf);
}

std::string CFont::MappedFamily() const { return impl_->family.toStdString(); }

}  // namespace platform
