// The current product on the sale screen and on the screens that mirror it (product card,
// self-service information, customer window): showing a product record, forgetting it, and
// finding it again in the hot keys and the database view.
#include <gol/CGOL.h>
#include <gol/CGOLList.h>
#include <storage/dbmodule.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreDeviceState.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"
#include "CZRScaleCoreCommoditySaleBy.h"

using namespace commodity;

namespace {

// Makes a product record current, puts it on the screens and clears it again. For a new selection
// ShowProduct has SelectProduct run ClearCommodity and copy the record into m_Product; a refresh
// only displays the record passed in. The fields go to the screen objects first, because the cost
// is then read back from those objects. ResetCommodity takes the same path with an emptied record,
// and LocateCommodity moves the hot keys and the database view to m_Product.
constexpr unsigned kEventProductShown = 7;
constexpr unsigned kEventProductCleared = 8;
constexpr int kErrTareNotCleared = 5010;

constexpr int kKeyCardJump = 14;
constexpr int kKeyDefaultLabel = 213;
constexpr int kKeyHotKeyPages = 402;
constexpr int kHotKeysPerPage = 18;

constexpr int kFieldBarcode = 1;
constexpr int kFieldName = 2;
constexpr int kFieldGroup1 = 5;
constexpr int kFieldPlu = 10;
constexpr int kFieldShelfLife = 11;
constexpr int kFieldSaleBy = 12;
constexpr int kFieldLabel = 13;
constexpr int kFieldCertificate = 21;
constexpr int kFieldTare2 = 23;
constexpr int kFieldTare3 = 24;
constexpr int kFieldShortText = 29;
constexpr int kFieldPicture = 30;
constexpr int kFieldLongText = 31;
constexpr int kLabelName = 1;
constexpr int kAddUnitWeight = 1;

constexpr platform::UINT kStrPieceHead = 26, kStrPieceType = 23, kStrPieceCaption = 21, kStrPiecePrice = 140;
constexpr platform::UINT kStrTareHead = 67, kStrWeighedType = 22, kStrWeightCaption = 20, kStrWeightPrice = 37;
constexpr platform::UINT kStrPieceChosen = 69;  // "Выбран штучный товар"
constexpr platform::UINT kStrCurrentLabel = 36;  // "Текущая"
constexpr platform::UINT kStrYes = 29, kStrNo = 28;
constexpr platform::UINT kStrTareNotSet = 709;

constexpr platform::COLORREF kWhite = 0xFFFFFF, kGreen = 0x008000;

void SetNumber(const CZRScaleCore& core, std::initializer_list<int> indexes, double value) {
    for (int index : indexes) CoreObject(core, index).SetValue(value);
}

void SetText(const CZRScaleCore& core, std::initializer_list<int> indexes, const std::string& text) {
    for (int index : indexes) CoreObject(core, index).SetText(text);
}

// The unit weight stored for a piece product, milligrams per piece (0 when none).
int StoredUnitWeight(int code) {
    CZRRecordProductAdd add;
    if (!DbFindProductAdd(&add, static_cast<unsigned long>(code))) return 0;
    return IntField(add, kAddUnitWeight);
}

// Captions and quantity of piece goods; gives the card jump (settings key 14) when the
// quantity was put into the weight field, else 0.
int ShowPieceGoods(CZRScaleCore& core, int code, bool newSelection) {
    SetText(core, {txtCardHeadTare}, CoreString(kStrPieceHead));
    SetText(core, {txtCardType}, CoreString(kStrPieceType));
    SetText(core, {txtWeightCaption}, CoreString(kStrPieceCaption));
    SetText(core, {txtPriceCaption}, CoreString(kStrPiecePrice));
    SetStatus(core, txtWeight, 0);
    CoreObject weight(core, txtWeight);
    if (weight.Value() == 0 && !core.m_bLearnMode) weight.SetValue(1);

    const int unitWeight = StoredUnitWeight(code);
    SetFolderPicture(core, picCardUnitWeight, unitWeight != 0 ? "IBQ1.bmp" : "IBQ3.bmp");
    if (core.m_dUnitFactor >= 0) core.m_dUnitFactor = unitWeight != 0 ? 1000000.0 / unitWeight : 0.0;
    const int quantity = core.m_dUnitFactor > 0 ? PiecesOf(core.m_dWeight, core.m_dUnitFactor) : 1;

    int cardJump = 0;
    if (newSelection || core.m_dUnitFactor > 0) {
        weight.SetValue(quantity);
        cardJump = core.m_Config.GetIntValue(kKeyCardJump);
        core.SetStatusLine(CoreString(kStrPieceChosen).c_str(), kWhite, kGreen);
    }
    // The card shows the quantity being sold: a count typed on the card stays in the weight
    // field, and the card's field shows that count, not the one piece of a new selection.
    SetNumber(core, {txtCardQuantity}, weight.Value());
    return cardJump;
}

void ShowWeighedGoods(CZRScaleCore& core) {
    SetText(core, {txtCardHeadTare}, CoreString(kStrTareHead));
    SetText(core, {txtCardType}, CoreString(kStrWeighedType));
    SetText(core, {txtWeightCaption}, CoreString(kStrWeightCaption));
    SetText(core, {txtPriceCaption}, CoreString(kStrWeightPrice));
    SetStatus(core, txtWeight, 3);
    CoreObject(core, txtWeight).SetValue(core.m_dWeight);
}

// The product's own label format, or the default format of key 213 when it has none or it
// cannot be loaded.
void ShowLabelFormat(CZRScaleCore& core, CZRRecordProduct& product) {
    unsigned long key = static_cast<unsigned long>(IntField(product, kFieldLabel));
    CZRRecordLabel label;
    if (key != 0) {
        if (core.LoadLabelById(&label, key) && !label.Field(kLabelName).empty())
            SetText(core, {txtCardLabel}, label.Field(kLabelName));
        else
            key = 0;
    }
    // Key 0 means either that the product has no format or, through the reset above, that its
    // format failed to load or has no name. The card then shows string 36, not a format name.
    if (key == 0) {
        key = static_cast<unsigned long>(core.m_Config.GetIntValue(kKeyDefaultLabel));
        core.LoadLabelById(&label, key);
        SetText(core, {txtCardLabel}, CoreString(kStrCurrentLabel));
    }
}

void ShowPictureAndTexts(CZRScaleCore& core, CZRRecordProduct& product, int code) {
    const int picture = IntField(product, kFieldPicture);
    for (int index : {picProduct, picBuyerProduct, picInfoSelf}) {
        // Without a picture number, NOC.bmp stands for a product that has no picture and NOP.bmp
        // for no product at all (code 0).
        if (picture == 0)
            SetFolderPicture(core, index, code != 0 ? "NOC.bmp" : "NOP.bmp");
        else
            core.SetPictureById(index, static_cast<unsigned long>(picture));
    }
    const auto shortText = static_cast<unsigned long>(IntField(product, kFieldShortText));
    core.SetTareNameById(txtCardDescription, shortText);
    core.SetTareNameById(txtBuyerText, shortText);
    const auto longText = static_cast<unsigned long>(IntField(product, kFieldLongText));
    core.SetTextById(vwrCardDescription, longText);
    core.SetTextById(vwrBuyer, longText);
    CoreObject(core, btnCardDescriptionUp).Show(longText != 0);
    CoreObject(core, btnCardDescriptionDown).Show(longText != 0);
}

void ShowDates(CZRScaleCore& core, CZRRecordProduct& product) {
    SaleByTexts dates = ComposeSaleBy(product.Field(kFieldShelfLife), product.Field(kFieldSaleBy),
                                      platform::GetLocalTime());
    SetText(core, {txtCardShelfLife, txtInfoSelfShelfLife}, dates.shelfLife);
    SetText(core, {txtCardSaleBy, txtInfoSelfSaleBy}, dates.saleBy);
}

// A new selection: the product becomes current and its preset tare is applied when the scale
// holds no tare the operator may keep.
void SelectProduct(CZRScaleCore& core, const CZRRecordProduct& record) {
    // The choosing screens mark the product chosen before they show it: forgetting the product
    // shown before does not take that mark away again.
    const platform::BOOL chosen = core.m_bProductChosen;
    // Must run before Assign, because it empties m_Product.
    core.ClearCommodity();
    core.m_bProductChosen = chosen;
    core.m_Product.Assign(record);
    core.m_Product.SetKind(record.GetKind());
    core.ShowTareChoice();
    double presetTare = NumberField(core.m_Product, kFieldPresetTare);
    if (presetTare < 0) presetTare = 0;
    // A tare already on the scale survives only if the operator has the right to set one;
    // otherwise the preset replaces it. A preset of 0 or less changes nothing.
    if (presetTare > 0 && (!core.m_bWeighingFlags[kBitTare] || !HasRight(core, kRightSetTare)))
        core.ApplyPresetTare(txtCardTareValue2);
}

}  // namespace

void CZRScaleCore::ShowProduct(CZRRecordProduct& product, int newSelection, int stay) {
    // The record may be the current product itself, which a new selection empties first.
    CZRRecordProduct record(product);
    CZRRecordProduct& shown = newSelection ? m_Product : record;
    int code = 0;
    {
        // The product cleared and the one shown are written to the log with one flush.
        CZREventLog::Hold hold(m_Log);
        if (newSelection) SelectProduct(*this, record);
        code = IntField(shown, kFieldCode);
        if (code != 0) Log(kEventProductShown, static_cast<unsigned long>(code), 0, 0, 0, " ");
    }
    SetNumber(*this, {txtCode}, code);
    SetNumber(*this, {txtCardHotKey}, FindHotKey(code));

    int cardJump = 0;
    if (IntField(shown, kFieldType) == 1)
        cardJump = ShowPieceGoods(*this, code, newSelection != 0);
    else
        ShowWeighedGoods(*this);
    Draw(*this, txtWeight);

    SetText(*this, {txtProductName, txtInfoSelfName}, shown.Field(kFieldName));
    SetText(*this, {txtCardBarcode}, shown.Field(kFieldBarcode));
    SetNumber(*this, {txtCardPlu, txtInfoSelfPlu}, IntField(shown, kFieldPlu));
    SetNumber(*this, {txtPrice, txtCardPrice, txtInfoSelfPrice}, NumberField(shown, kFieldPrice));
    ShowLabelFormat(*this, shown);
    SetText(*this, {txtCardBlocked}, CoreString(IntField(shown, kFieldBlocked) != 0 ? kStrYes : kStrNo));
    SetText(*this, {txtCardCertificate}, shown.Field(kFieldCertificate));
    const bool flagged = NumberField(shown, kFieldTare2) != 0 || NumberField(shown, kFieldTare3) != 0;
    for (int level = 0; level < 4; ++level)
        SetGroupName(txtCardGroup1 + level, static_cast<unsigned long>(IntField(shown, kFieldGroup1 + level)));
    ShowPictureAndTexts(*this, shown, code);
    ShowDates(*this, shown);
    SetFolderPicture(*this, picProductFlag, flagged ? "PSC.bmp" : "PSCN.bmp");
    if (newSelection) SetFolderPicture(*this, picPieceGoods, "PCCN.bmp");

    MarkCurrentHotKey();
    EvaluateStatus();
    UpdateCost();
    UpdateBarcode();
    MirrorToBuyerWindow();
    AutoPrint();
    if (!stay && cardJump != 0 && !m_bSelfService) OnObject(ObjectId(btnModeCard), FALSE);
}

void CZRScaleCore::ClearCommodity() {
    // Read before Clear empties the record. With code 0 nothing is logged, so clearing twice in a
    // row gives one event.
    const int code = ProductCode(*this);
    if (code != 0) Log(kEventProductCleared, static_cast<unsigned long>(code), 0, 0, 0, " ");
    // Only a tare marked automatic is zeroed here; one set otherwise stays on the scale. A failure
    // is reported, but the product is still cleared.
    if (m_bWeighingFlags[kBitTare] && m_bAutoTare && !SetTare(0))
        ShowError(CoreString(kStrTareNotSet).c_str(), kErrTareNotCleared, kSlotWeighing);
    PollDevices(0);
    m_Product.Clear();
    m_dUnitFactor = 0;
    m_bLearnRequest = m_bLearnMode = m_bAutoTare = m_bProductChosen = FALSE;
    EvaluateStatus();
}

void CZRScaleCore::ResetCommodity() {
    // Needed although ShowProduct clears too: ShowProduct copies its record first and
    // SelectProduct restores the chosen mark, so without this call the old product would be
    // selected again.
    ClearCommodity();
    ShowProduct(m_Product, 1, 0);
    if (m_nMode == kModeCard) ShowCardPanel(2);
}

void CZRScaleCore::LocateCommodity() {
    const int code = ProductCode(*this);
    const int hotKey = FindHotKey(code);
    // Hot keys count from 1 and pages from 0: key 18 gives 17 / 18 = page 0, key 19 gives 18 / 18
    // = page 1. Hot key 0, or one beyond the configured pages, leaves the page as it is.
    if (hotKey != 0 && (hotKey - 1) / kHotKeysPerPage < m_Config.GetIntValue(kKeyHotKeyPages))
        ShowHotKeyPage((hotKey - 1) / kHotKeysPerPage, m_nNavigation[kNavNamesMode]);
    for (int level = 0; level < 4; ++level)
        m_nNavigation[kNavGroupPath + level] = IntField(m_Product, kFieldGroup1 + level);
    FillDbView(1, 0);

    CGOL* gol = CGOL::Main();
    const std::uint16_t list = gol ? ObjectId(lstDbCode) : 0;
    int found = -1;
    if (list != 0) {
        auto* rowsOf = dynamic_cast<CGOLList*>(gol->pObject(list));
        const int rows = rowsOf ? rowsOf->RowCount() : 0;
        for (int row = 0; row < rows && found < 0; ++row) {
            // The value read is that of the selected row, so each row is selected in turn. This
            // moves the code column alone; SelectDbRow brings all columns back to one row.
            gol->SetStatus(list, row);
            if (gol->GetValue(list) == code) found = row;
        }
    }
    // A product not found in the listed level selects row 0.
    SelectDbRow(found < 0 ? 0 : found, 0);
}
