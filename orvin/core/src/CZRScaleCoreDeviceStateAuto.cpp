// What the tick does after the evaluation: one automatic label per stable load, and learning
// the unit weight of piece goods from a typed quantity and the weight on the platform.
#include <cctype>
#include <cstdlib>

#include <storage/dbmodule.h>

#include "CZRScaleCoreDeviceState.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

using namespace commodity;

namespace {

constexpr int kKeyAutoPrintMinimum = 203;
constexpr int kKeyAutoPrint = 210;
constexpr platform::UINT kStrYes = 29, kStrNo = 28;
constexpr int kAddUnitWeight = 1;

// The integer at the start of a text: blanks skipped, one sign, digits.
int LeadingInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    // Whatever follows the digits is ignored, so "12 pcs" gives 12, and a text without leading
    // digits gives 0, which PieceCounting takes as the wish to forget the unit weight.
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value < 1000000000LL) value = value * 10 + (text[at] - '0');
    return static_cast<int>(negative ? -value : value);
}

// Stores the unit weight of the current product, reads it back for its picture and gives the
// stored milligrams.
int StoreUnitWeight(CZRScaleCore& core, int milligrams) {
    CZRRecordProductAdd add;
    add.SetInt(ProductCode(core), 0);
    add.SetInt(milligrams, kAddUnitWeight);
    DbSaveProductAdd(&add, 0);
    CZRRecordProductAdd stored;
    // A record that cannot be found counts as no unit weight, so the picture reflects what the
    // database returned.
    const int found = DbFindProductAdd(&stored, static_cast<unsigned long>(ProductCode(core)))
                          ? IntField(stored, kAddUnitWeight)
                          : 0;
    SetFolderPicture(core, picCardUnitWeight, found != 0 ? "IBQ1.bmp" : "IBQ3.bmp");
    return found;
}

}  // namespace

int CZRScaleCore::AutoPrint() {
    const bool right = HasRight(*this, kRightAutoPrint);
    SetEnabledLook(txtSysAutoPrintValue, m_bPrinterOK && right);
    double minimum = 0;
    m_Config.GetDouble(kKeyAutoPrintMinimum, &minimum);
    // A minimum of zero or less switches automatic printing off, since a load could then not fall
    // below it to arm the next label.
    m_bAutoPrintOn = right && m_bPrinterOK && minimum > 0 && m_Config.GetIntValue(kKeyAutoPrint) != 0;
    CoreObject(*this, txtSysAutoPrintValue).SetText(CoreString(m_bAutoPrintOn ? kStrYes : kStrNo));
    SetFolderPicture(*this, picAutoPrintIndicator, m_bAutoPrintOn ? "AUTOOn.bmp" : "AUTOOff.bmp");
    // Piece goods leave only after the caption and indicator have been brought up to date.
    if (!m_bAutoPrintOn || IsPiece(*this)) return 1;

    // One label per load: with a minimum of 0.1 kg a load of 0.5 kg prints, adding goods up to 0.8
    // kg does not, and only a reading below 0.1 kg arms the next label. The arming tick never
    // prints.
    if (!m_bAutoPrintArmed) {
        if (m_dWeight < minimum) m_bAutoPrintArmed = TRUE;
        return 1;
    }
    // The same two ways to qualify as in EvaluateWeighing, so the right to sell below the minimum
    // load counts here too.
    const bool qualifies =
        m_bWeighingFlags[kBitWeighingStable0] || (m_bWeighingFlags[kBitSteady] && HasRight(*this, kRightBelowMinimum));
    if (m_dWeight >= minimum && NumberField(m_Product, kFieldPrice) > 0 && qualifies && m_bPrintAllowed &&
        (!m_bSelfService || m_bSelfPrintAllowed)) {
        // Disarmed before printing and whatever its outcome, so a failed label is not tried again
        // on each tick for the same load.
        m_bAutoPrintArmed = FALSE;
        PrintLabel();
    }
    return 1;
}

int CZRScaleCore::PieceCounting() {
    if (!IsPiece(*this) || !m_bLearnMode) return 1;
    const std::string text = CoreObject(*this, txtWeight).Text();
    const int pieces = LeadingInteger(text);
    CoreObject(*this, txtStatusRight).SetText(text);
    if (!m_bLearnRequest) return 1;

    // An unsteady or negative load, or a negative quantity, leaves the request standing for a
    // later tick.
    if (m_dWeight >= 0 && m_bWeighingFlags[kBitSteady] && pieces > 0) {
        // Milligrams per piece, rounded by the cast below: 0.25 kg for 10 pieces is 25000 mg,
        // about 40 pieces per kilogram.
        const double unitWeight = m_dWeight * 1000000.0 / pieces + 0.5;
        m_bLearnRequest = m_bLearnMode = FALSE;
        StoreUnitWeight(*this, static_cast<int>(unitWeight));
        // A unit weight that rounds to 0 mg gives factor 0, which EvaluateStatus treats as goods
        // not counted by weight.
        m_dUnitFactor = static_cast<int>(unitWeight) != 0 ? 1000000.0 / unitWeight : 0.0;
    } else if (pieces == 0) {
        // Quantity 0 forgets the unit weight: 0 is stored, the factor becomes unusable and the
        // quantity restarts at 1.
        m_bLearnRequest = m_bLearnMode = FALSE;
        StoreUnitWeight(*this, 0);
        m_dUnitFactor = -1.0;
        CoreObject(*this, txtWeight).SetValue(1);
    }
    return 1;
}
