// Layout of the customer display: every size follows from the window width and the texts.
// The value font is the largest that fits the four number templates side by side, the boxes
// share out what the templates leave, the caption font fits the widest caption into its box,
// the indicators sit under the tare and weight values and the metrological line gets the
// largest font that fits the space under the price and cost boxes.
#include <algorithm>

#include "ByerText.h"
#include "dispatcher/CByerDisplay.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;
using platform::RECT;

namespace {

constexpr int kSmallestFont = 16;
constexpr int kLargestFont = 256;
constexpr int kStripHeight = 34;  // the indicator strip, also the height of the two bottom lines
constexpr int kSmallestBottomFont = 8;
constexpr int kLargestAllowance = 768;

// A device context for measuring while the memory picture does not exist yet.
struct MeasureContext {
    platform::CBitmap bitmap{1, 1};
    platform::CDC dc{bitmap};
};

int LongestOf(const TextSlot* slots, std::size_t count) {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < count; ++i) longest = std::max(longest, byertext::Slot(slots[i]).size());
    return static_cast<int>(longest);
}

int LongestUnit(const DisplayTexts& texts) {
    int longest = 0;
    for (const auto& language : texts.units) longest = std::max(longest, LongestOf(language, kUnits));
    return longest;
}

int LongestCaption(const DisplayTexts& texts, std::size_t caption) {
    std::size_t longest = 0;
    for (const auto& language : texts.captions) longest = std::max(longest, byertext::Slot(language[caption]).size());
    return static_cast<int>(longest);
}

// "ABC..." of `count` capital letters (after Z the alphabet starts again).
std::u16string CapitalLetters(int count) {
    std::u16string letters;
    for (int i = 0; i < count; ++i) letters += static_cast<char16_t>(u'A' + i % 26);
    return letters;
}

}  // namespace

// Box b's number of '0' characters: integer digits, the separator, decimals (no decimal
// part when there are no decimals).
std::u16string CByerDisplay::NumberTemplate(int box) const {
    const DisplaySettings& settings = *m_records.settings;
    const DisplayTexts& texts = *m_records.texts;
    int integerDigits = 0;
    int decimals = 0;
    switch (box) {
    case kBoxWeight:
    case kBoxTare:
        integerDigits = static_cast<int>(settings.weightDigits);
        decimals = static_cast<int>(texts.weightDecimals);
        break;
    case kBoxPrice:
        integerDigits = static_cast<int>(settings.priceDigits);
        decimals = static_cast<int>(settings.priceDecimals);
        break;
    default:
        integerDigits = static_cast<int>(settings.priceDigits + settings.weightDigits);
        decimals = static_cast<int>(settings.priceDecimals);
        break;
    }
    std::u16string text(static_cast<std::size_t>(integerDigits), u'0');
    if (decimals > 0) {
        text += texts.separators[settings.separatorIndex & 1];
        text.append(static_cast<std::size_t>(decimals), u'0');
    }
    return text;
}

// The largest value font for which " tare weight price cost " fits the width; 0 when not
// even the smallest does.
int CByerDisplay::ChooseValueSize(const std::u16string (&templates)[kBoxCount]) {
    MeasureContext measure;
    const std::u16string line = platform::Str16Format(u" %s %s %s %s ", templates[kBoxTare], templates[kBoxWeight],
                                                      templates[kBoxPrice], templates[kBoxCost]);
    int chosen = 0;
    for (int size = kSmallestFont; size <= kLargestFont; ++size) {
        if (byertext::Width(measure.dc, byertext::MakeFont(*m_records.texts, 1, size), line) > m_width) break;
        chosen = size;
    }
    return chosen;
}

// The box whose caption may need the most characters (the first one on a tie), and that count.
int CByerDisplay::ReferenceBox(int* characters) const {
    const DisplayTexts& texts = *m_records.texts;
    const int unit = LongestUnit(texts);
    const int currency = LongestOf(texts.currencies, kCurrencies);
    const int unitOrPiece = std::max(unit, LongestOf(texts.pieceWords, kLanguages));
    int counts[kBoxCount];
    counts[kBoxWeight] = LongestCaption(texts, kCaptionWeight) + 2 + unitOrPiece;
    counts[kBoxPrice] = LongestCaption(texts, kCaptionPrice) + 3 + currency + unitOrPiece;
    counts[kBoxCost] = LongestCaption(texts, kCaptionCost) + 2 + currency;
    counts[kBoxTare] = LongestCaption(texts, kCaptionTare) + 2 + unit;
    int reference = 0;
    for (int box = 1; box < kBoxCount; ++box)
        if (counts[box] > counts[reference]) reference = box;
    *characters = counts[reference];
    return reference;
}

// The largest caption font for which `characters` capital letters fit `width`; 0 for none.
int CByerDisplay::ChooseCaptionSize(int characters, int width) {
    MeasureContext measure;
    const std::u16string letters = CapitalLetters(characters);
    int chosen = 0;
    for (int size = kSmallestFont; size <= kLargestFont; ++size) {
        if (byertext::Width(measure.dc, byertext::MakeFont(*m_records.texts, 0, size), letters) > width) break;
        chosen = size;
    }
    return chosen;
}

// Box widths: each template's width plus the gap; the weight box takes what is left.
void CByerDisplay::PlaceBoxes(const std::u16string (&templates)[kBoxCount]) {
    MeasureContext measure;
    const platform::CFont valueFont = byertext::MakeFont(*m_records.texts, 1, m_valueSize);
    int widths[kBoxCount];
    int sum = 0;
    for (int box = 0; box < kBoxCount; ++box) {
        widths[box] = byertext::Width(measure.dc, valueFont, templates[box]);
        sum += widths[box];
    }
    m_gap = (m_width - sum) / 5;
    for (int& w : widths) w += m_gap;
    const int W = m_width;
    m_boxRects[kBoxTare] = RECT{0, 0, widths[kBoxTare], 0};
    m_boxRects[kBoxWeight] = RECT{widths[kBoxTare], 0, W - widths[kBoxCost] - widths[kBoxPrice], 0};
    m_boxRects[kBoxPrice] = RECT{W - widths[kBoxCost] - widths[kBoxPrice], 0, W - widths[kBoxCost], 0};
    m_boxRects[kBoxCost] = RECT{W - widths[kBoxCost], 0, W, 0};
}

// Two groups of four squares, under the tare value and under the weight value.
void CByerDisplay::PlaceIndicators() {
    const int m = m_gap / 4;
    const int B = m + m_captionSize + m_valueSize;
    m_indicatorStrip = RECT{0, B, m_width, B + kStripHeight};
    const int L = std::min(kStripHeight, (m_valueRects[kBoxTare].Width() - 3 * m) / 4);
    const int top = B + (kStripHeight - L) / 2;
    const int under[2] = {kBoxTare, kBoxWeight};
    for (int group = 0; group < 2; ++group) {
        const RECT& value = m_valueRects[under[group]];
        const int firstLeft = value.left + (value.Width() - 4 * L - 3 * m) / 2;
        for (int k = 0; k < 4; ++k) {
            const int left = firstLeft + k * (m + L);
            m_indicatorRects[group * 4 + k] = RECT{left, top, left + L, top + L};
        }
    }
}

// The largest bottom font (from 8 pixels) for which both lines, line 1 with room for the
// emblem, fit under the price and cost values, no larger than the captions and low enough
// for two lines in the strip.
void CByerDisplay::ChooseBottomSize() {
    MeasureContext measure;
    const int span = m_valueRects[kBoxCost].right - m_valueRects[kBoxPrice].left;
    m_bottomSize = kSmallestBottomFont;
    for (int s = kSmallestBottomFont, a = 24; a <= kLargestAllowance; ++s, a += 3) {
        const platform::CFont font = byertext::MakeFont(*m_records.texts, 2, s);
        const int wider = std::max(byertext::Width(measure.dc, font, m_bottom[0]) + a / 2,
                                   byertext::Width(measure.dc, font, m_bottom[1]));
        if (wider > span || s > m_captionSize || 16 + 2 * (s - 8) > kStripHeight) break;
        m_bottomSize = s;
    }
}

// The two bottom lines centred under the price and cost values, the emblem at line 1's end.
void CByerDisplay::PlaceBottomLines() {
    MeasureContext measure;
    const int S = m_bottomSize;
    const int a = 24 + 3 * (S - kSmallestBottomFont);
    const platform::CFont font = byertext::MakeFont(*m_records.texts, 2, S);
    const int spanLeft = m_valueRects[kBoxPrice].left;
    const int span = m_valueRects[kBoxCost].right - spanLeft;
    int top = m_indicatorStrip.top + (kStripHeight - 2 * S) / 2;
    for (int line = 0; line < kBottomLines; ++line) {
        int width = byertext::Width(measure.dc, font, m_bottom[line]);
        if (line == 0) width += a / 2;
        const int left = spanLeft + (span - width) / 2;
        m_bottomRects[line] = RECT{left, top, left + width, top + S};
        top += S;
    }
    const RECT& first = m_bottomRects[0];
    m_emblemRect = RECT{first.right - 3 * S / 2, first.top, first.right, first.top + S};
}

bool CByerDisplay::MakeDrawingResources() {
    const ByerColours& colours = ByerSchemeColours(m_records.settings->colourScheme);
    const DisplayTexts& texts = *m_records.texts;
    m_captionFont = std::make_unique<platform::CFont>(byertext::MakeFont(texts, 0, m_captionSize));
    m_valueFont = std::make_unique<platform::CFont>(byertext::MakeFont(texts, 1, m_valueSize));
    m_bottomFont = std::make_unique<platform::CFont>(byertext::MakeFont(texts, 2, m_bottomSize));
    m_boxBrush = std::make_unique<platform::CBrush>(colours.box);
    m_backgroundBrush = std::make_unique<platform::CBrush>(colours.background);
    m_pen = std::make_unique<platform::CPen>(platform::PS_SOLID, 1, colours.background);
    m_memBitmap = std::make_unique<platform::CBitmap>(m_width, m_height, colours.background);
    if (m_memBitmap->IsNull()) {
        m_memBitmap.reset();
        return false;
    }
    m_memDC = std::make_unique<platform::CDC>(*m_memBitmap);
    return m_emblem.Load(colours.emblem) != 0;
}

void CByerDisplay::DeleteDrawingResources() {
    m_memDC.reset();
    m_memBitmap.reset();
    m_captionFont.reset();
    m_valueFont.reset();
    m_bottomFont.reset();
    m_boxBrush.reset();
    m_backgroundBrush.reset();
    m_pen.reset();
    m_emblem.Free();
}

int CByerDisplay::Layout() {
    DeleteDrawingResources();
    DisplaySettings& settings = *m_records.settings;
    m_width = settings.windowWidth;
    m_bottom[0] = ComposeMetrologicalLine();
    m_bottom[1].clear();

    std::u16string templates[kBoxCount];
    for (int box = 0; box < kBoxCount; ++box) templates[box] = NumberTemplate(box);
    m_valueSize = ChooseValueSize(templates);
    if (m_valueSize == 0) return 0;

    PlaceBoxes(templates);
    int characters = 0;
    const int reference = ReferenceBox(&characters);
    m_captionSize = ChooseCaptionSize(characters, m_boxRects[reference].Width());
    if (m_captionSize == 0) return 0;

    const int m = m_gap / 4;
    for (int box = 0; box < kBoxCount; ++box) {
        RECT& r = m_boxRects[box];
        r.top = m;
        r.bottom = m + m_captionSize + m_valueSize;
        m_valueRects[box] = RECT{r.left + m, m + m_captionSize, r.right - m, m + m_captionSize + m_valueSize};
    }
    PlaceIndicators();
    ChooseBottomSize();
    PlaceBottomLines();

    m_height = m_indicatorStrip.bottom;
    settings.windowHeight = m_height;
    if (!MakeDrawingResources()) {
        DeleteDrawingResources();
        return 0;
    }
    platform::MoveWindow(m_hWnd, settings.windowLeft, settings.windowTop, m_width, m_height, platform::FALSE);
    return 1;
}
