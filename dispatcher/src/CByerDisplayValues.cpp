// What the customer display shows: captions, the four value texts, when a value becomes
// "---" (the cost above all: only for a stable weighing within the scale's range), the eight
// indicators, the metrological line and the fifteen steps of the self-test pattern.
#include <algorithm>
#include <cmath>

#include "ByerText.h"
#include "dispatcher/CByerDisplay.h"
#include "dispatcher/CLineDisplay.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;
using platform::Str16Format;

namespace {

constexpr double kPresentLimit = 0.0005;  // a range maximum or interval at or below it is absent
constexpr int kPieceStepsEnd = 6;         // self-test steps 0 to 6 show the piece-goods captions
constexpr int kFirstDigitStep = 3;        // steps 3 to 12 fill the values with the digits 0 to 9
constexpr int kLastDigitStep = 12;

constexpr std::uint32_t kLineDisplayStatusMask = 0xFFF;
constexpr std::uint32_t kLineDisplayPieceGoods = 0x4000;
constexpr std::uint32_t kLineDisplayHostA = 0x8000;

// A value without its fraction, as an integer conversion would print it (but without the
// overflow of a value beyond the integer range).
std::u16string Truncated(double value) {
    double whole = std::trunc(value);
    if (whole == 0) whole = 0;  // no "-0"
    return Str16Format(u"%.0f", whole);
}

// A price or cost by the price decimals.
std::u16string FormatPrice(double value, std::uint32_t decimals) {
    switch (decimals) {
    case 0: return Truncated(value);
    case 1: return Str16Format(u"%3.1f", value);
    case 3: return Str16Format(u"%5.3f", value);
    default: return Str16Format(u"%4.2f", value);
    }
}

// A weight or tare by the weight decimals.
std::u16string FormatWeight(double value, std::uint32_t decimals) {
    switch (decimals) {
    case 0: return Truncated(value);
    case 1: return Str16Format(u"%3.1f", value);
    case 2: return Str16Format(u"%4.2f", value);
    default: return Str16Format(u"%5.3f", value);
    }
}

// `digits` copies of d, the separator and `decimals` copies of d (no decimal part for none).
std::u16string DigitPattern(char16_t d, std::uint32_t digits, char16_t separator, std::uint32_t decimals) {
    std::u16string text(digits, d);
    if (decimals > 0) {
        text += separator;
        text.append(decimals, d);
    }
    return text;
}

}  // namespace

void CByerDisplay::SetCaptions(bool pieceGoods) {
    const DisplaySettings& settings = *m_records.settings;
    const DisplayTexts& texts = *m_records.texts;
    const auto& captions = texts.captions[settings.language];
    const auto& units = texts.units[settings.language];
    const std::u16string_view currency = byertext::Slot(texts.currencies[settings.currency]);
    const std::u16string_view piece = byertext::Slot(texts.pieceWords[settings.language]);
    const std::u16string_view weightUnit = byertext::Slot(units[0]);
    const auto caption = [&](std::size_t index) { return byertext::Slot(captions[index]); };

    if (pieceGoods) {
        m_captions[kBoxWeight] = Str16Format(u"%s, %s", caption(kCaptionQuantity), piece);
        m_captions[kBoxPrice] = Str16Format(u"%s, %s/%s", caption(kCaptionPrice), currency, piece);
        m_captions[kBoxTare].clear();
    } else {
        m_captions[kBoxWeight] = Str16Format(u"%s, %s", caption(kCaptionWeight), weightUnit);
        m_captions[kBoxPrice] = Str16Format(u"%s, %s/%s", caption(kCaptionPrice), currency,
                                            byertext::Slot(units[m_records.goods->unit % kUnits]));
        m_captions[kBoxTare] = Str16Format(u"%s, %s", caption(kCaptionTare), weightUnit);
    }
    m_captions[kBoxCost] = Str16Format(u"%s, %s", caption(kCaptionCost), currency);
}

// The four value texts of the current records (steps 4 to 8 of an update).
void CByerDisplay::FormatValues() {
    const DisplaySettings& settings = *m_records.settings;
    const GoodsData& goods = *m_records.goods;
    const WeighingState& state = *m_records.state;
    const bool piece = goods.pieceGoods == 1;

    m_values[kBoxPrice] = FormatPrice(goods.price, settings.priceDecimals);
    m_values[kBoxCost] = FormatPrice(state.cost, settings.priceDecimals);
    if (piece) {
        m_values[kBoxWeight] = Str16Format(u"%1i", goods.quantity);
    } else {
        m_values[kBoxWeight] = FormatWeight(state.weight, m_records.texts->weightDecimals);
        m_values[kBoxTare] = FormatWeight(state.tare, m_records.texts->weightDecimals);
        if (state.kvState > 2) {
            m_values[kBoxWeight] = kDash;
            m_values[kBoxCost] = kDash;
        }
    }
    const char16_t separator = m_records.texts->separators[settings.separatorIndex & 1];
    for (std::u16string& value : m_values) std::replace(value.begin(), value.end(), u'.', separator);
    if (goods.price < 0) m_values[kBoxPrice] = kDash;
    if (state.cost < 0) m_values[kBoxCost] = kDash;
    if (state.tare == 0 || piece) {
        m_values[kBoxTare].clear();
        m_captions[kBoxTare].clear();
    }
}

// Keeps `text` when it is narrower than `width`, else puts "---" in its place; when not even
// that fits the text is emptied and the drawing error raised. Returns whether it fits now.
bool CByerDisplay::FitOrDash(const platform::CFont& font, std::u16string& text, int width) {
    if (m_memDC) {
        if (byertext::Width(*m_memDC, font, text) < width) return true;
        text = kDash;
        if (byertext::Width(*m_memDC, font, text) < width) return true;
    }
    text.clear();
    NotShown();
    return false;
}

void CByerDisplay::NotShown() {
    m_notShown = true;
    RaiseError(kErrorDrawing);
}

void CByerDisplay::CheckValues(bool selfTest) {
    if (!m_captionFont || !m_valueFont) {  // no layout: nothing can be shown
        for (std::u16string& caption : m_captions) caption.clear();
        for (std::u16string& value : m_values) value.clear();
        NotShown();
        return;
    }
    for (int box = 0; box < kBoxCount; ++box) FitOrDash(*m_captionFont, m_captions[box], m_boxRects[box].Width());

    // A weight, price or tare that had to give way to "---" leaves no cost to show.
    bool bad = false;
    for (int box : {kBoxWeight, kBoxPrice, kBoxTare}) {
        const std::u16string before = m_values[box];
        FitOrDash(*m_valueFont, m_values[box], m_valueRects[box].Width());
        if (m_values[box] != before) bad = true;
    }
    if (m_values[kBoxPrice] == kDash) bad = true;

    const WeighingState& state = *m_records.state;
    if (bad) {
        m_values[kBoxCost] = kDash;
    } else if (!selfTest && m_records.goods->pieceGoods != 1) {
        const std::uint32_t status = state.kvStatus;
        const bool weighingAllows = (status & kKVStable) && (status & kKVCostAllowed) && !(status & kKVBlocksCost) &&
                                    state.weight >= m_records.info->minWeight && state.weight > 0;
        if (!weighingAllows) m_values[kBoxCost] = kDash;
    }
    if (state.kvStatus & kKVBlanksWeight) m_values[kBoxWeight] = kDash;
    FitOrDash(*m_valueFont, m_values[kBoxCost], m_valueRects[kBoxCost].Width());
}

void CByerDisplay::SetIndicators() {
    const WeighingState& state = *m_records.state;
    const HostIndicators& host = *m_records.indicators;
    const bool weightGoods = m_records.goods->pieceGoods != 1;
    const auto lit = [](bool on, IndicatorBitmap bitmap) { return on ? bitmap : kBitmapOff; };
    constexpr std::uint32_t kAllReady = kReadyPrintAllowed | kReadyPrinter | kReadyCommand3 | kReadyLastCommand5;

    IndicatorBitmap slots[kIndicatorSlots];
    slots[0] = lit(state.error != 0, kBitmapError);
    slots[1] = lit(state.kvState != 0, kBitmapWeightModule);
    slots[2] = lit(host.indicatorBook != 0, kBitmapBook);
    if (state.plState != 0)
        slots[3] = kBitmapPrinter;
    else
        slots[3] = lit((state.readiness & kAllReady) != kAllReady, kBitmapPrinterNotReady);
    slots[4] = lit(weightGoods && (state.kvStatus & kKVZero), kBitmapZero);
    slots[5] = lit(weightGoods && (state.kvStatus & kKVTare), kBitmapTare);
    slots[6] = lit(weightGoods && (state.kvStatus & kKVStable), kBitmapStable);
    slots[7] = lit(host.indicatorA != 0, kBitmapA);
    for (int slot = 0; slot < kIndicatorSlots; ++slot)
        m_indicatorIds[slot] = IndicatorBitmapId(slots[slot], m_records.settings->colourScheme);
}

// The self-test's indicators: the warm-up lamp, and from step 3 on one lit bitmap per step.
void CByerDisplay::SetWarmUpIndicators(int step) {
    IndicatorBitmap slots[kIndicatorSlots] = {kBitmapWarmUp, kBitmapOff, kBitmapOff, kBitmapOff,
                                              kBitmapOff,    kBitmapOff, kBitmapOff, kBitmapOff};
    static constexpr struct {
        int step;
        int slot;
        IndicatorBitmap bitmap;
    } kLit[] = {
            {3, 0, kBitmapError},  {4, 1, kBitmapWeightModule}, {5, 2, kBitmapBook},
            {6, 3, kBitmapPrinterNotReady}, {7, 3, kBitmapPrinter}, {8, 4, kBitmapZero},
            {9, 5, kBitmapTare},   {10, 6, kBitmapStable},     {11, 7, kBitmapA},
    };
    for (const auto& lit : kLit)
        if (lit.step == step) slots[lit.slot] = lit.bitmap;
    for (int slot = 0; slot < kIndicatorSlots; ++slot)
        m_indicatorIds[slot] = IndicatorBitmapId(slots[slot], m_records.settings->colourScheme);
}

bool CByerDisplay::LoadIndicators() {
    bool all = true;
    for (int slot = 0; slot < kIndicatorSlots; ++slot)
        if (!m_indicators[slot].Load(m_indicatorIds[slot])) all = false;
    return all;
}

int CByerDisplay::Update(bool relayout) {
    WeighingState& state = *m_records.state;
    if (state.error == kErrorDrawing) state.error = kErrorNone;
    for (std::u16string& value : m_values) value.clear();
    m_notShown = false;

    // The scale's legal data arrive when the weight module connects, after the first layout:
    // a line that no longer matches them is laid out again, as changed settings are.
    if (relayout || ComposeMetrologicalLine() != m_bottom[0]) {
        if (!Layout()) {
            NotShown();
            InvalidateWindows();
            return static_cast<int>(kErrorDrawing);
        }
        // The new memory picture reaches the screen whole, not only where values change.
        MarkFullRedraw();
    }
    const bool piece = m_records.goods->pieceGoods == 1;
    SetCaptions(piece);
    FormatValues();
    CheckValues(false);
    SetIndicators();
    if (!LoadIndicators()) NotShown();
    InvalidateWindows();

    if (m_pLineDisplay) {
        std::uint32_t flags = state.kvStatus & kLineDisplayStatusMask;
        if (m_records.indicators->indicatorA) flags |= kLineDisplayHostA;
        if (piece) flags |= kLineDisplayPieceGoods;
        const double first = piece ? static_cast<double>(m_records.goods->quantity) : state.weight;
        m_pLineDisplay->Update(first, m_records.goods->price, state.cost, flags);
    }
    return m_notShown ? static_cast<int>(kErrorDrawing) : 1;
}

int CByerDisplay::ShowWarmUp(int step) {
    const DisplaySettings& settings = *m_records.settings;
    const std::uint32_t weightDecimals = m_records.texts->weightDecimals;
    const char16_t separator = m_records.texts->separators[settings.separatorIndex & 1];

    m_notShown = false;
    SetCaptions(step <= kPieceStepsEnd);
    for (std::u16string& value : m_values) value = kDash;
    if (step >= kFirstDigitStep && step <= kLastDigitStep) {
        const char16_t d = static_cast<char16_t>(u'0' + (step - kFirstDigitStep));
        m_values[kBoxWeight] = DigitPattern(d, settings.weightDigits, separator, weightDecimals);
        m_values[kBoxTare] = m_values[kBoxWeight];
        m_values[kBoxPrice] = DigitPattern(d, settings.priceDigits, separator, settings.priceDecimals);
        m_values[kBoxCost] =
                DigitPattern(d, settings.priceDigits + settings.weightDigits, separator, settings.priceDecimals);
    }
    CheckValues(true);
    SetWarmUpIndicators(step);
    if (!LoadIndicators()) NotShown();
    InvalidateWindows();
    return m_notShown ? 0 : 1;
}

// Line 1: the host's metrological format of the current language with the Max part (the
// range maxima that exist, then Max), Min, the intervals in grams and the tare limit.
std::u16string CByerDisplay::ComposeMetrologicalLine() const {
    const DisplaySettings& settings = *m_records.settings;
    const DisplayTexts& texts = *m_records.texts;
    const DispatcherInfo& info = *m_records.info;
    const double* rangeMax = m_records.rangeMax;
    const std::u16string_view u0 = byertext::Slot(texts.units[settings.language][0]);
    const std::u16string_view grams = byertext::Slot(texts.units[settings.language][2]);

    std::u16string maxPart;
    if (rangeMax[0] > kPresentLimit) {
        maxPart = Str16Format(u"%g", rangeMax[0]);
        for (int i = 1; i < 3; ++i)
            if (rangeMax[i] > kPresentLimit) maxPart += Str16Format(u"/%g", rangeMax[i]);
        maxPart += Str16Format(u"/%g", info.maxWeight);
    } else {
        maxPart = Str16Format(u"%g", info.maxWeight);
    }
    std::u16string intervals = Str16Format(u"%g", info.intervals[0] * 1000);
    for (int i = 1; i < 4; ++i)
        if (info.intervals[i] > kPresentLimit) intervals += Str16Format(u"/%g", info.intervals[i] * 1000);

    return Str16Format(byertext::Slot(texts.captions[settings.language][kCaptionMetrological]), maxPart, u0,
                       info.minWeight, u0, intervals, grams, info.tareLimit, u0);
}
