// The factory defaults of the dispatcher's records (record type 14).
#include <cstring>

#include "dispatcher/CDispatcher.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;
using namespace platform;

namespace {

// Holds the built-in texts and settings and writes them over the dispatcher's current ones.
// LoadDefaults fills m_texts and m_settings, clears the dispatcher error and sets both poll
// periods to 0. The tables are read by position, so the order of their entries decides which
// language, unit, caption, currency or font a text belongs to. The format string here serves both
// languages, and its eight conversions must agree in order and type with the arguments given to
// it.
constexpr std::u16string_view kMetrologicalFormat = u"Max %s%s  Min %g%s  e=%s%s  \u0422=-%g%s";

struct LanguageDefaults {
    std::u16string_view pieceWord;
    std::u16string_view units[3];
    std::u16string_view captions[8];
};

constexpr LanguageDefaults kLanguageDefaults[] = {
    {u"шт",
     {u"кг", u"100г", u"г"},
     {u"МАССА", u"ЦЕНА", u"СТОИМОСТЬ", u"ТАРА", u"КОЛИЧЕСТВО", kMetrologicalFormat,
      u"Сертификаты: %s, %s, %s, %s, %s, %s, %s", u"%s"}},
    {u"pcs",
     {u"kg", u"100g", u"g"},
     {u"WEIGHT", u"PRICE", u"TOTAL", u"TARE", u"NUMBER", kMetrologicalFormat,
      u"Certificates: %s, %s, %s, %s, %s, %s, %s", u"%s"}},
};

constexpr std::u16string_view kCurrencyDefaults[] = {u"руб", u"euro", u"$"};
constexpr std::u16string_view kFontFaceDefaults[] = {u"Times New Roman", u"a_GroticCnDemi",
                                                     u"Times New Roman"};
constexpr std::int32_t kFontWeightDefault = 700;
constexpr char16_t kLogPathDefault[] = u"\\Storage Card\\LMRDLog.txt";

// Everything but the owner line, which the defaults leave alone.
void LoadTextDefaults(DisplayTexts& texts) {
    // Starts right behind the owner line and so relies on that being the first member. Whatever
    // the steps below do not fill stays zero.
    std::memset(reinterpret_cast<std::uint8_t*>(&texts) + sizeof texts.owner, 0,
                sizeof texts - sizeof texts.owner);
    for (std::size_t language = 0; language < std::size(kLanguageDefaults); ++language) {
        const LanguageDefaults& defaults = kLanguageDefaults[language];
        Str16CopyToSlot(texts.pieceWords[language], defaults.pieceWord);
        for (std::size_t unit = 0; unit < std::size(defaults.units); ++unit) {
            Str16CopyToSlot(texts.units[language][unit], defaults.units[unit]);
        }
        for (std::size_t caption = 0; caption < std::size(defaults.captions); ++caption) {
            Str16CopyToSlot(texts.captions[language][caption], defaults.captions[caption]);
        }
    }
    for (std::size_t currency = 0; currency < std::size(kCurrencyDefaults); ++currency) {
        Str16CopyToSlot(texts.currencies[currency], kCurrencyDefaults[currency]);
    }
    // Positions 0 and 1 are the two values that CheckDisplaySettings accepts as separatorIndex.
    texts.separators[0] = u'.';
    texts.separators[1] = u',';
    texts.weightDecimals = 3;
    for (std::size_t font = 0; font < kFonts; ++font) {
        Str16CopyToSlot(texts.fontFaces[font], kFontFaceDefaults[font]);
        texts.fontWeights[font] = kFontWeightDefault;
    }
    // Comes last, because it is computed from the finished texts; CheckDisplayTexts compares a
    // record with the same function.
    texts.checksum = ComputeTextsChecksum(&texts);
}

void LoadSettingsDefaults(DisplaySettings& settings) {
    settings = DisplaySettings{};
    // These three values lie within the limits of CheckDisplaySettings: at most 3 decimals, and 2
    // to 4 digits.
    settings.priceDecimals = 2;
    settings.priceDigits = 4;
    settings.weightDigits = 2;
    Str16CopyToSlot(settings.logPath, kLogPathDefault);
    // The window width follows from the screen size: 800 x 480 gives 480 * 4 / 3 = 640, while 480
    // x 800 keeps the full 480. Multiplying first matters, since 4 / 3 alone is 1 in integers.
    settings.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    settings.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // A landscape screen gets a 4:3 window as high as the screen.
    settings.windowWidth = settings.screenWidth > settings.screenHeight
                               ? settings.screenHeight * 4 / 3
                               : settings.screenWidth;
}

}  // namespace

void CDispatcher::LoadDefaults() {
    LoadTextDefaults(m_texts);
    LoadSettingsDefaults(m_settings);
    m_state.error = kErrorNone;
    m_kvPollPeriod.periodMs = 0;
    m_plPollPeriod.periodMs = 0;
}
