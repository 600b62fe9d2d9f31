// Printing the label of the current sale or of the whole basket: the label fields in their
// order, the print, the sale records, the event log, the label counter and what follows a
// print (forgetting the product).
#include <devices/CZRDriver.h>
#include <storage/dbmodule.h>
#include <storage/usagecounters.h>
#include <uikit/ShowMessage.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreBasket.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"
#include "CZRScaleCoreDialogs.h"

namespace {

constexpr int kModeBasket = 3;

constexpr int kKeyScaleNumber = 1;
constexpr int kKeyProductClearing = 7;
constexpr int kKeyLabelHeader = 201;
constexpr int kKeyShopName = 202;
constexpr int kKeyLabelCounter = 215;
constexpr int kKeyBasketFormat = 216;
constexpr int kKeySaleRecords = 608;
constexpr int kKeyScenarioHomeAfterPrint = 957;
constexpr int kClearAfterPrinting = 1;

constexpr int kProductCode = 0, kProductName = 2, kProductType = 3, kProductCertificate = 21;
constexpr int kOperatorNumber = 0;
constexpr int kPdf417 = 4;
constexpr int kLastLabelNumber = 9999;
constexpr unsigned long kSaleTableSize = 30000;
constexpr unsigned long kSaleWarningRange = 500;

constexpr unsigned kEventPrint = 10;
constexpr unsigned kEventGeneral = 0;
constexpr int kErrSaleTableFull = 5063;
constexpr int kErrSaleNotStored = 5052;
constexpr int kErrListTooLong = 5099;  // the list barcode does not fit the basket label
constexpr platform::UINT kStrPrintError = 721;     // "Ошибка печати!"
constexpr platform::UINT kStrSaleTableFull = 701;  // "Таблица транзакций переполнена! ..."
constexpr platform::UINT kStrSalesLeft = 752;      // "До переполнения осталось %1u транзакциий! ..."

// Sale record fields.
constexpr int kSaleDate = 1, kSaleScale = 2, kSaleOperator = 3, kSaleCode = 4, kSaleTime = 21,
              kSaleLabel = 22, kSaleQuantity = 23, kSalePrice = 24, kSaleCost = 25;

std::string Unsigned(unsigned long n) { return std::to_string(n); }

// The label fields of one print: each setting is skipped once one has failed, and the first
// failure's code is the print's error.
class LabelFields {
public:
    explicit LabelFields(CZRScaleCore& core) : m_Core(core) {}
    int Error() const { return m_nError; }
    void Fail(int code) {
        if (m_nError == 0) m_nError = code;
    }
    void Put(int field, const std::string& text, int integer, double number, int code) {
        Check([&](CZRDriver& d) { return d.SetLabelField(field, text, integer, number); }, code);
    }
    template <typename Call>
    void Check(Call call, int code) {
        if (m_nError != 0) return;
        if (!m_Core.m_pDriver || call(*m_Core.m_pDriver) != DRV_OK) m_nError = code;
    }

private:
    CZRScaleCore& m_Core;
    int m_nError = 0;
};

double Number(const CZRScaleCore& core, int index) { return CoreObject(core, index).Value(); }
std::string Text(const CZRScaleCore& core, int index) { return CoreObject(core, index).Text(); }
std::string Setting(const CZRScaleCore& core, int key) {
    std::string text;
    core.m_Config.GetString(key, text);
    return text;
}

int ProductCode(const CZRScaleCore& core) { return static_cast<int>(Number(core, txtCode)); }

// The basket label's format must load and carry a list barcode.
void LoadBasketFormat(CZRScaleCore& core, LabelFields& fields) {
    const int key = core.m_Config.GetIntValue(kKeyBasketFormat);
    CZRRecordLabel label;
    int type = -1;
    if (key == 0)
        fields.Fail(5094);
    else if (!core.LoadLabelById(&label, static_cast<unsigned long>(key)) || !core.m_bLabelLoaded)
        fields.Fail(5095);
    else if (!core.m_pDriver || core.m_pDriver->GetBarcodeType(&type) != DRV_OK || type != kPdf417)
        fields.Fail(5098);
    if (fields.Error() != 0) core.m_bLabelLoaded = FALSE;
}

void PutSaleFields(CZRScaleCore& core, LabelFields& fields, int code) {
    CZRRecordProduct& product = core.m_Product;
    const bool sale = code != 0;
    int type = 0;
    product.GetInt(&type, kProductType);
    fields.Put(0, "", code, 0, 5031);
    fields.Put(4, "", 0, Number(core, txtPrice), 5033);
    fields.Put(3, "", 0, Number(core, txtWeight), 5039);
    fields.Put(6, "", sale ? static_cast<int>(Number(core, txtCardShelfLife)) : 0, 0, 5035);
    fields.Put(7, sale ? Text(core, txtCardSaleBy) : "", 0, 0, 5036);
    fields.Put(15, sale ? product.Field(kProductCertificate) : "", 0, 0, 5037);
    fields.Put(14, "", type, 0, 5041);  // the driver marks weighed goods (type 0) as weighed
    fields.Put(8, "", 0, Number(core, txtTare), 5042);
    fields.Put(11, sale ? Text(core, txtCardDescription) : "", 0, 0, 5043);
}

void PutCommonFields(CZRScaleCore& core, LabelFields& fields, bool basket, int code) {
    // A basket whose list does not fit the label is not printed: the checkout that reads the
    // list would charge for the items that fitted only.
    std::string barcode = Text(core, txtBarcode);
    if (basket && !core.ComposeListText(&barcode)) fields.Fail(kErrListTooLong);
    fields.Put(1, barcode, 0, 0, 5032);
    fields.Put(5, "", 0, Number(core, basket ? txtBasketTotal : txtCost), 5040);
    fields.Put(2, code != 0 ? core.m_Product.Field(kProductName) : Setting(core, kKeyLabelHeader), 0, 0, 5034);
    fields.Put(12, Setting(core, kKeyShopName), 0, 0, 5038);
    fields.Put(10, "", core.m_Config.GetIntValue(kKeyScaleNumber), 0, 5044);
    int operatorNumber = 0;
    core.m_Operator.GetInt(&operatorNumber, kOperatorNumber);
    fields.Put(17, "", operatorNumber, 0, 5046);
    fields.Check([&](CZRDriver& d) { return d.SetLabelDateTime(core.m_LastTickTime); }, 5047);
    fields.Put(9, "", core.m_nNavigation[CZRScaleCore::kNavLabelCounter], 0, 5045);
    if (basket) fields.Check([](CZRDriver& d) { return d.CheckBarcodeSize(); }, 5099);
}

// The print itself. A printer condition (42 to 50) is the error; so is a failure of the
// driver's own (no label control, no image, the print not sent), since no label came out.
void Print(CZRScaleCore& core, LabelFields& fields) {
    if (fields.Error() != 0) return;
    const int result = core.m_pDriver ? core.m_pDriver->PrintLabel() : DRV_NO_LABEL;
    const int condition = core.PrinterStatusText(result, nullptr);
    fields.Fail(condition != 0 ? condition : result);
}

CZRRecordSale CommonSaleRecord(CZRScaleCore& core) {
    CZRRecordSale sale;
    int operatorNumber = 0;
    core.m_Operator.GetInt(&operatorNumber, kOperatorNumber);
    sale.SetString(core.m_sDate.c_str(), kSaleDate);
    sale.SetString(core.m_sTime.c_str(), kSaleTime);
    sale.SetString(Unsigned(static_cast<unsigned>(operatorNumber)), kSaleOperator);
    sale.SetString(Unsigned(static_cast<unsigned>(core.m_nNavigation[CZRScaleCore::kNavLabelCounter])), kSaleLabel);
    sale.SetString(Unsigned(static_cast<unsigned>(core.m_Config.GetIntValue(kKeyScaleNumber))), kSaleScale);
    return sale;
}

// The sale records of a printed label; the number of the last one stored, 0 when none was.
unsigned long StoreSales(CZRScaleCore& core, LabelFields& fields, bool basket, int code) {
    CZRRecordSale sale = CommonSaleRecord(core);
    unsigned long number = 0;
    if (basket) {
        const CZRBasket& items = core.Basket();
        for (int i = 0; i < items.Count(); ++i) {
            const CZRBasketItem& item = items.Item(i);
            sale.SetString(item.code, kSaleCode);
            sale.SetString(item.quantity, kSaleQuantity);
            sale.SetString(item.price, kSalePrice);
            sale.SetString(item.cost, kSaleCost);
            number = DbAddSale(&sale, 1);
            if (number == 0) {
                fields.Fail(kErrSaleNotStored);
                return 0;
            }
        }
    } else if (!core.m_bBasketMode) {
        sale.SetString(Unsigned(static_cast<unsigned>(code)), kSaleCode);
        sale.SetDouble(Number(core, txtWeight), kSaleQuantity);
        sale.SetDouble(Number(core, txtPrice), kSalePrice);
        sale.SetDouble(Number(core, txtCost), kSaleCost);
        number = DbAddSale(&sale, 1);
        if (number == 0) fields.Fail(kErrSaleNotStored);
    }
    return number;
}

// Warns as the sale table fills; a full table stops printing until the printer is re-armed.
void WarnSaleTable(CZRScaleCore& core, unsigned long saleNumber) {
    const long left = static_cast<long>(kSaleTableSize) - static_cast<long>(saleNumber);
    if (left <= 0) {
        core.m_bPrinterOK = FALSE;
        const std::string text = CoreString(kStrSaleTableFull);
        core.Log(kEventGeneral, 0, 0, 0, kErrSaleTableFull, text.c_str());
        ShowMessage(text.c_str(), "", 0);
    } else if (left <= static_cast<long>(kSaleWarningRange) && left % 10 == 0) {
        ShowMessage(FillUnsigned(CoreString(kStrSalesLeft), static_cast<unsigned long>(left)).c_str(), "", 0);
    }
}

void LogPrinted(CZRScaleCore& core, int code, unsigned long saleNumber) {
    const unsigned long counter = static_cast<unsigned long>(core.m_nNavigation[CZRScaleCore::kNavLabelCounter]);
    const unsigned long product = static_cast<unsigned long>(code);
    if (core.m_Config.GetIntValue(kKeySaleRecords) == 0) {
        core.Log(kEventPrint, product, 0, counter, 0, " ");
    } else if (saleNumber == 0) {
        core.Log(kEventPrint, product, 0, 0, 0, " ");
    } else {
        WarnSaleTable(core, saleNumber);
        core.Log(kEventPrint, product, saleNumber, counter, 0, " ");
        core.m_Config.SetInt(kKeyLabelCounter, static_cast<int>(counter));
    }
}

void AdvanceLabelCounter(CZRScaleCore& core) {
    int& counter = core.m_nNavigation[CZRScaleCore::kNavLabelCounter];
    counter = counter + 1 > kLastLabelNumber ? 1 : counter + 1;
    core.m_Config.SetInt(kKeyLabelCounter, counter);
}

// Piece goods are forgotten at once; weighed goods when they are taken off the platform.
void ForgetAfterPrint(CZRScaleCore& core) {
    int type = 0;
    core.m_Product.GetInt(&type, kProductType);
    if (type != 1) {
        core.m_bClearWhenEmptied = TRUE;
        return;
    }
    if (core.m_pScenario) {
        core.ResetCommodity();
        if (core.m_Config.GetIntValue(kKeyScenarioHomeAfterPrint) != 0) core.m_pScenario->ShowScreen(0);
        core.SetMode(0);
    } else {
        static constexpr int kPageGroups[] = {btnPageGroup1, btnPageGroup2, btnPageGroup3};
        const int page = core.m_nNavigation[CZRScaleCore::kNavHotKeyPage];
        core.OnObject(core.ObjectId(kPageGroups[((page % 3) + 3) % 3]), FALSE);
    }
}

}  // namespace

platform::BOOL CZRScaleCore::PrintLabel() {
    if (!m_bPrintAllowed) return FALSE;
    const bool basket = m_nMode == kModeBasket;
    const int code = basket ? 0 : ProductCode(*this);
    LabelFields fields(*this);
    if (basket)
        LoadBasketFormat(*this, fields);
    else
        PutSaleFields(*this, fields, code);
    PutCommonFields(*this, fields, basket, code);
    Print(*this, fields);

    m_dwLastPrint = platform::GetTickCount();
    unsigned long saleNumber = 0;
    if (fields.Error() == 0) {
        if (CZRUsageCounters* counters = CZRUsageCounters::Current()) counters->Count(CZRUsageCounters::kCountLabel);
        if (m_Config.GetIntValue(kKeySaleRecords) != 0) saleNumber = StoreSales(*this, fields, basket, code);
    }
    if (fields.Error() != 0) {
        const std::string text = CoreString(kStrPrintError);
        Log(kEventPrint, static_cast<unsigned long>(code), saleNumber,
            static_cast<unsigned long>(m_nNavigation[kNavLabelCounter]), static_cast<unsigned long>(fields.Error()),
            text.c_str());
        ShowError(text.c_str(), fields.Error(), kSlotPrinter);
        return FALSE;
    }
    LogPrinted(*this, code, saleNumber);
    m_bZeroSeen = FALSE;
    AdvanceLabelCounter(*this);
    if (m_Config.GetIntValue(kKeyProductClearing) == kClearAfterPrinting) ForgetAfterPrint(*this);
    return TRUE;
}
