// The product card: the entry of price, quantity, hot key or tare for the weighing at hand,
// the product type, the preset tares and the card's caption colours. Only the current product
// record changes; the hot key goes into the settings store.
#include <string>

#include <storage/decimal.h>

#include "CZRScaleCoreHotKeys.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

using namespace hotkeys;

namespace {

enum : int { kEntryPrice = 2, kEntryQuantity = 3, kEntryHotKey = 4, kEntryTare = 5 };
constexpr unsigned kEventPrice = 16, kEventQuantity = 17, kEventTare = 18, kEventType = 19, kEventPresetTare = 23;
constexpr int kKeyPriceDecimals = 12;
constexpr int kFieldPrice = 4;
constexpr int kFieldTare1 = 22;      // 22 to 24: preset tares in kilograms
constexpr int kFieldTareName1 = 25;  // 25 to 27: resource numbers of their names
constexpr std::size_t kPriceCharacters = 7;
constexpr std::size_t kCountDigits = 5;
constexpr int kTareDecimals = 3;
constexpr int kErrTypedTare = 5009, kErrPresetTare = 5014;
constexpr platform::UINT kStrTareNotSet = 709, kStrBadHotKey = 704;
constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255), kRed = platform::RGB(255, 0, 0);

// Values and buttons match by index, and entry i belongs to product field kFieldTare1 + i. The
// first button and txtCardTareValue1 are not product presets and are left out.
constexpr int kTareValues[] = {txtCardTareValue2, txtCardTareValue3, txtCardTareValue4};
constexpr int kTareButtons[] = {btnCardTare2, btnCardTare3, btnCardTare4};
constexpr int kCardHeads[] = {txtCardHeadPlu,   txtCardHeadBarcode,   txtCardHeadType,        txtCardHeadPrice,
                              txtCardHeadTare,  txtCardHeadBlocked,   txtCardHeadShelfLife,   txtCardHeadSaleBy,
                              txtCardHeadCertificate, txtCardHeadHotKey, txtCardHeadLabel, txtCardHeadDescription};

double NumberField(CZRRecord& record, int field) {
    double value = 0;
    record.GetDouble(&value, field);
    return value;
}

// The count of a quantity or hot-key entry: leading "0" dropped (the last character kept),
// then the digits up to the first other character, at most five of them.
unsigned long EntryCount(const std::string& text) {
    // Examples: "007" gives 7, "000" gives 0, "12,5" gives 12, "1234567" gives 12345 and an empty
    // text gives 0. Five digits at most also keep the count from overflowing.
    std::size_t first = 0;
    while (first + 1 < text.size() && text[first] == '0') ++first;
    unsigned long count = 0;
    for (std::size_t i = first; i < text.size() && i - first < kCountDigits; ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        count = count * 10 + static_cast<unsigned long>(text[i] - '0');
    }
    return count;
}

// The object's status carries the number of decimals, so it is set before the value is written.
void ShowNumber(const CZRScaleCore& core, int index, double value, int decimals) {
    SetStatus(core, index, decimals);
    CoreObject(core, index).SetValue(value);
}

}  // namespace

void CZRScaleCore::ResetCardColours() {
    for (int index : kCardHeads) SetColours(index, 0, 0);
}

void CZRScaleCore::ShowTareChoice() {
    for (int index : {btnCardTare1, btnCardTare2, btnCardTare3, btnCardTare4}) SetStatus(*this, index, 0);
    double tares[3];
    for (int i = 0; i < 3; ++i) {
        tares[i] = NumberField(m_Product, kFieldTare1 + i);
        CoreObject(*this, kTareValues[i]).SetValue(tares[i]);
        SetTareNameById(txtCardTareName2 + i, static_cast<unsigned long>(IntField(m_Product, kFieldTareName1 + i)));
    }
    CoreObject(*this, btnCardTare2).SetEnable(TRUE);
    // A later preset is offered only when those before it are set: tares of 0.010, 0 and 0.020
    // leave both the third and fourth buttons disabled.
    CoreObject(*this, btnCardTare3).SetEnable(tares[0] > 0 && tares[1] > 0 ? TRUE : FALSE);
    CoreObject(*this, btnCardTare4).SetEnable(tares[0] > 0 && tares[1] > 0 && tares[2] > 0 ? TRUE : FALSE);
}

// Takes the tare from the value object on the card, so ShowTareChoice must have filled the preset
// fields before. Without working scales or with a negative value nothing happens; a refused tare
// is reported and leaves m_bAutoTare and the buttons as they were.
void CZRScaleCore::ApplyPresetTare(int tareValueIndex) {
    if (!m_bWeighingOK) return;
    const double tare = CoreObject(*this, tareValueIndex).Value();
    if (tare < 0) return;
    Log(kEventPresetTare, static_cast<unsigned long>(Code(m_Product)), 0, 0, 0, " ");
    if (!SetTare(tare)) {
        ShowError(CoreString(kStrTareNotSet).c_str(), kErrPresetTare, kSlotWeighing);
        return;
    }
    // The devices are polled after the tare is set and before EvaluateStatus, so that the status
    // is judged on fresh readings.
    PollDevices(0);
    // A preset of the product counts as automatic tare, the first value does not. For that first
    // value the loop below finds no match and releases all three preset buttons.
    m_bAutoTare = tareValueIndex != txtCardTareValue1 ? TRUE : FALSE;
    for (int i = 0; i < 3; ++i) SetStatus(*this, kTareButtons[i], kTareValues[i] == tareValueIndex ? 1 : 0);
    EvaluateStatus();
}

void CZRScaleCore::ToggleProductType() {
    const unsigned long code = static_cast<unsigned long>(Code(m_Product));
    Log(kEventType, code, 0, 0, 0, " ");
    // Row 1 of the list is piece goods; any other selection counts as weighed goods. An unchanged
    // type ends here, after the event has been logged.
    const int type = Status(*this, lstCardType) == 1 ? 1 : 0;
    if (type == IntField(m_Product, kFieldType)) return;
    m_Product.SetString(std::to_string(type), kFieldType);
    // Piece goods start with a quantity of 1 without decimals; weighed goods get the measured
    // weight back with three.
    if (type == 1)
        ShowNumber(*this, txtWeight, 1, 0);
    else
        ShowNumber(*this, txtWeight, m_dWeight, 3);
    ShowProduct(m_Product, 0, 0);
    SetFolderPicture(*this, picPieceGoods, "PCC.bmp");
}

// Applies the typed text to the field chosen in m_nCardEntryField. Each case leaves by break, so
// the product is shown again and the entry emptied even when the input was refused.
void CZRScaleCore::CommitEntry() {
    const std::string text = CoreObject(*this, txtCardEditEntry).Text();
    const unsigned long code = static_cast<unsigned long>(Code(m_Product));
    bool tareRefused = false;
    switch (m_nCardEntryField) {
    case kEntryPrice: {
        Log(kEventPrice, code, 0, 0, 0, " ");
        const double price = ParseDecimal(text.substr(0, kPriceCharacters));
        ShowNumber(*this, txtCardEditEntry, price, m_Config.GetIntValue(kKeyPriceDecimals));
        // The record takes the text read back from the entry object, not the typed one, so the
        // stored price has the decimals that the settings ask for.
        m_Product.SetString(CoreObject(*this, txtCardEditEntry).Text(), kFieldPrice);
        SetFolderPicture(*this, picPieceGoods, "PCC.bmp");
        break;
    }
    case kEntryQuantity: {
        Log(kEventQuantity, code, 0, 0, 0, " ");
        const unsigned long count = EntryCount(text);
        ShowNumber(*this, txtCardEditEntry, static_cast<double>(count), 0);
        // The count must be in txtWeight before PrintLabel, since UpdateBarcode reads the quantity
        // of piece goods from that object.
        CoreObject(*this, txtWeight).SetValue(static_cast<double>(count));
        ShowProduct(m_Product, 0, 0);
        if (m_bAutoPrintOn && !m_bLearnMode) PrintLabel();
        m_dUnitFactor = -1;
        // In learn mode the quantity is not printed but raises the learn request; outside it the
        // request is cleared.
        m_bLearnRequest = m_bLearnMode;
        break;
    }
    case kEntryHotKey: {
        const unsigned long number = EntryCount(text);
        // Key numbers start at 1 and end with the last key of the pages in use. An empty or
        // non-numeric entry counts as 0 and is refused here too.
        if (number < 1 || number > static_cast<unsigned long>(kKeysPerPage * PagesInUse(*this))) {
            ShowNumber(*this, txtCardEditEntry, 0, 0);
            SetStatusLine(CoreString(kStrBadHotKey).c_str(), kWhite, kRed);
            break;
        }
        ShowNumber(*this, txtCardEditEntry, static_cast<double>(number), 0);
        // A product keeps one hot key, so its old one is released first. The order matters when
        // the typed number is the key already held: releasing it afterwards would wipe the new
        // assignment.
        if (const int held = FindHotKey(static_cast<int>(code)); held != 0) {
            m_Config.SetInt(kKeyFirstHotKey + held - 1, 0);
            m_HotKeys[static_cast<std::size_t>(held - 1)].Clear();
        }
        // Settings and m_HotKeys are changed together and count from 0: key 12 is setting
        // kKeyFirstHotKey + 11 and record 11. A product that held the key before is replaced.
        m_Config.SetInt(kKeyFirstHotKey + static_cast<int>(number) - 1, static_cast<int>(code));
        m_HotKeys[number - 1] = m_Product;
        ShowHotKeyPage(m_nNavigation[kNavHotKeyPage], m_nNavigation[kNavNamesMode]);
        break;
    }
    case kEntryTare: {
        Log(kEventTare, code, 0, 0, 0, " ");
        const double tare = ParseDecimal(text);
        ShowNumber(*this, txtCardEditEntry, tare, kTareDecimals);
        // A refusal is only remembered here and reported at the end, once the card has been
        // redrawn and the entry emptied.
        tareRefused = !SetTare(tare);
        PollDevices(0);
        m_bAutoTare = FALSE;
        EvaluateStatus();
        break;
    }
    default:
        break;
    }
    ShowProduct(m_Product, 0, 0);
    CoreObject(*this, txtCardEditEntry).SetText("");
    if (tareRefused) {
        ShowError(CoreString(kStrTareNotSet).c_str(), kErrTypedTare, kSlotWeighing);
        // After a refused entry the tare is set to zero, whereas ApplyPresetTare returns without a
        // further SetTare.
        SetTare(0);
    }
}
