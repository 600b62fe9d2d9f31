// The metrological text: the weighing module's limits as they are shown right on the status
// bar and on the customer window ("НПВ" maximum, "НмПВ" minimum, "е = dd" the scale
// intervals, "Т" the tare limit, and the accuracy class).
#include <gol/CGOL.h>
#include <devices/CZRDriver.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr platform::UINT kStrMaximum = 102;   // "   НПВ = %1g кг"
constexpr platform::UINT kStrMinimum = 103;   // "   НмПВ = %1g г"
constexpr platform::UINT kStrInterval = 104;  // "   е = dd = %1g"
constexpr platform::UINT kStrNextInterval = 105;  // " / %1g"
constexpr platform::UINT kStrTareLimit = 106;  // "   Т = -%1g кг"
constexpr platform::UINT kStrClass = 107;      // "   (III)"
constexpr platform::UINT kStrGrams = 108;      // " г"

}  // namespace

std::string CZRScaleCore::FormatMetrologyText(const ScaleLimits& limits) {
    std::string text;
    if (limits.maximum != 0) text += FillNumber(CoreString(kStrMaximum), limits.maximum);
    if (limits.minimum != 0) text += FillNumber(CoreString(kStrMinimum), limits.minimum * 1000);
    if (limits.interval[0] != 0) {
        text += FillNumber(CoreString(kStrInterval), limits.interval[0] * 1000);
        for (int i = 1; i < 4; ++i)
            if (limits.interval[i] != 0) text += FillNumber(CoreString(kStrNextInterval), limits.interval[i] * 1000);
        text += CoreString(kStrGrams);
    }
    if (limits.tareLimit != 0) text += FillNumber(CoreString(kStrTareLimit), limits.tareLimit);
    text += CoreString(kStrClass);
    return text;
}

std::string CZRScaleCore::BuildMetrologyText() {
    if (!m_pDriver) return std::string();
    ScaleLimits read;
    int result = m_pDriver->GetScaleLimits(&read.minimum, &read.maximum, &read.tareLimit, &read.interval[0],
                                           &read.interval[1], &read.interval[2], &read.interval[3]);
    if (result != 0) return std::string();
    m_Limits = read;
    return FormatMetrologyText(read);
}

// With the weighing module connected: the text on the status bar and the customer window,
// and the title picture on the slideshow window.
void CZRScaleCore::ShowMetrology() {
    CGOL* gol = CGOL::Main();
    if (!m_bWeighingOK || !m_pDriver || !gol) return;
    std::string text = BuildMetrologyText();
    SetObjectText(txtStatusRight, text.c_str());
    SetObjectText(txtBuyerStatusRight, text.c_str());
    if (std::uint16_t slideshow = ObjectId(wndSlideshow)) gol->SetPicture(slideshow, "Title.bmp", FALSE);
}

// Sets the text of a table entry that the screens hold (nothing for an entry not built).
void CZRScaleCore::SetObjectText(int index, const char* text) {
    CGOL* gol = CGOL::Main();
    std::uint16_t id = ObjectId(index);
    if (gol && id != 0) gol->SetText(id, text);
}
