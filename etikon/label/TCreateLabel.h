// The label control's object: the loaded template, the field texts, the drawn images and
// the printer link. The COM surface (etikon/control) forwards every member here; members
// answer the result codes of the control (Res) and never throw.
#pragma once

#include "FieldTexts.h"
#include "PrinterLink.h"
#include "TLabelObject.h"

#include "platform/paint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace etikon {

// Res codes beyond the printer link's.
enum TLabelResult : int {
    resOk = 0,
    resFailed = -1,
    resParMissing = 1,
    resParEmpty = 2,
    resParLength = 3,
    resLprLength = 4,
    resParVersion = 5,
    // From here the values repeat those above, so a code has meaning only together with the call
    // that gave it: 5 from LoadLabel is resParVersion, 5 from PrintImage is resNoImage.
    resBarcodeNotDrawn = 2,
    resNotLoaded = 4,
    resNoImage = 5,
};

// The 1-bit print image: rows top first, leftmost dot in the top bit, 1 = a dot to print.
struct TMonoImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bits;
    // Rounds up to whole bytes: 432 dots take 54 bytes, 433 take 55.
    int RowBytes() const { return (width + 7) / 8; }
    // No range check, so x and y must lie inside the image. For x = 10 it tests mask 0x20 in the
    // row's second byte.
    bool Dot(int x, int y) const { return bits[y * RowBytes() + x / 8] & (0x80 >> (x % 8)); }
    bool Empty() const { return width == 0 || height == 0; }
};

// Each LoadLabel call, even a failed one, replaces workImage_ with a fresh bitmap, and PrintImage
// refuses a null one. A label therefore has to be drawn again after a load before it can be
// printed.
class TCreateLabel {
public:
    explicit TCreateLabel(TDeviceCandidates printers = DefaultPrinterCandidates);

    // Templates and field texts.
    int LoadLabel(const std::string& fileName);
    const std::string& Description() const { return description_; }
    int BarcodeType() const { return barcodeType_; }
    bool Loaded() const { return loaded_; }
    int LabelWidth() const { return labelWidth_; }
    int LabelHeight() const { return labelHeight_; }
    // LoadLabel clears and refills this vector, so references to its elements must not be kept
    // across a load.
    const std::vector<TLabelObject>& Objects() const { return objects_; }

    // Stores only the number and leaves the fkWeight text alone, unlike the price, cost and tare
    // puts. WeightText also needs weightMark_, which has a put of its own.
    void SetWeight(double v) { weight_ = v; }
    void SetWeightMark(bool on) { weightMark_ = on; }
    void SetPrice(double v) { fieldText_[fkPrice] = PriceText(v); }
    void SetCost(double v) { fieldText_[fkCost] = CostText(v); }
    void SetTare(double v) { fieldText_[fkTare] = TareText(v); }
    void SetEquivalent(double v) { fieldText_[fkEquivalent] = EquivalentText(v); }
    // The number shows only if the table's format contains "%d"; otherwise the format itself
    // becomes the field text.
    void SetItemCode(long v) { fieldText_[fkItemCode] = FormatInt(EtikonString(idsItemCodeFormat), v); }
    void SetShelfLife(long v) { fieldText_[fkShelfLife] = FormatInt(EtikonString(idsShelfLifeFormat), v); }
    void SetLabelNumber(long v) { fieldText_[fkLabelNumber] = FormatInt(EtikonString(idsLabelNumberFormat), v); }
    void SetScaleNumber(long v) { fieldText_[fkScaleNumber] = FormatInt(EtikonString(idsScaleNumberFormat), v); }
    void SetOperator(long v) { fieldText_[fkOperator] = FormatInt(EtikonString(idsOperatorFormat), v); }
    // The check comes first so that OleDateToParts is given only values within the calendar range.
    void SetDate(double oleDate) {
        if (IsCalendarDate(oleDate)) fieldText_[fkDate] = DateText(oleDate);
    }
    void SetTime(double oleDate) {
        if (IsCalendarDate(oleDate)) fieldText_[fkTime] = TimeText(oleDate);
    }
    // Stores the text unformatted. The kind indexes the array unchecked, so it must be below
    // kFieldKinds.
    void SetText(TFieldKind kind, const std::string& text) { fieldText_[kind] = text; }
    const std::string& FieldText(TFieldKind kind) const { return fieldText_[kind]; }

    // Rendering and preview.
    int CreateImage();
    int ShowImage();
    bool CheckBarcodeSize();
    const platform::CBitmap& WorkImage() const { return workImage_; }
    const TMonoImage& MonoImage() const { return monoImage_; }
    bool RotateLabel() const { return rotateLabel_; }

    // The printer.
    TPrinterLink& Printer() { return printer_; }
    int PrintImage();
    // Keeps the value for Timeout() and hands it to the printer link, so both must be set
    // together.
    void SetTimeout(int ms) { timeout_ = ms; printer_.SetReplyTimeout(ms); }
    int Timeout() const { return timeout_; }
    int SetPrinter(const std::string& name);
    int PrinterIndex() const { return printerIndex_; }
    bool GetDriverVersion(long& driverMS, long& driverLS, long& configMS, long& configLS);

private:
    // Drops only the objects; label size, description and field texts stay.
    void FreeObjects() { objects_.clear(); }
    // LoadLabel must set templateDir_ and templateName_ first, because picture paths are built
    // from them. The size must match the record count exactly: two records need 9 + 2 * 55 = 119
    // bytes.
    int ParsePar(const std::string& bytes, const std::vector<std::string>& strings);
    void DrawObject(platform::CDC& dc, TLabelObject& object, bool& barcodeMissed);
    void DrawFieldText(platform::CDC& dc, const TLabelObject& o, const std::string& text,
                       const platform::RECT& field, bool wrap, bool frame);
    void DrawBarcodeObject(platform::CDC& dc, TLabelObject& o, bool& barcodeMissed);
    void DrawPicture(platform::CDC& dc, const TLabelObject& o);
    void DrawTextBlock(platform::CDC& dc, const TLabelObject& o);
    bool ReadRotate(bool& rotate) const;

    platform::CBitmap workImage_;
    TMonoImage monoImage_;
    TFieldTextArray fieldText_;
    std::vector<TLabelObject> objects_;
    std::string templateDir_, templateName_;
    // Millimetres, 3 less than the header says and capped at the printable size: a header width of
    // 50 gives 47, one of 100 gives 54.
    int labelWidth_ = 0, labelHeight_ = 0;
    bool weightMark_ = true;
    double weight_ = 0;
    int printerIndex_ = -1;
    std::string description_;
    // Stays -1 when the template has no barcode; otherwise it is the align byte of the first
    // barcode object, which later barcodes take over.
    int barcodeType_ = -1;
    int timeout_ = 0;
    bool loaded_ = false;
    bool rotateLabel_ = false;
    TPrinterLink printer_;
};

}  // namespace etikon
