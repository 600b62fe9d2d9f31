// The coclass CreateLabel (see TCreateLabelControl.h).
#include "TCreateLabelControl.h"

#include "platform/process.h"
#include "platform/registry.h"

#include <exception>

namespace etikon {

using namespace platform;

// Carries COM calls over to the label object label_ and brings the outcome back in COM terms.
// Members that answer in a LONG Res go through Method, property puts that store something through
// Put, and LONG property reads through Get; text is converted from BSTR to code page 1251 on the
// way in. Printer commands go to label_.Printer(), which keeps the last reply, so a host sends a
// command first and reads the aXxx properties afterwards. The library's version is looked up once,
// here at construction.
TCreateLabelControl::TCreateLabelControl(ServerModule* module)
    : DispatchObject(module, {ICreateLabel::kIID, ICreateLabel2::kIID, ICreateLabel3::kIID}) {
    ReadOwnVersion();
}

// The library's file version through its own registration: ProgID -> class id -> the
// in-process server's path -> that file's version. Anything missing leaves both 0.
void TCreateLabelControl::ReadOwnVersion() {
    // The class id text read here is pasted unchanged into the next key, so both places in the
    // registry must spell it the same way.
    const auto clsid = RegGetString(HKEY_CLASSES_ROOT, std::string("\\") + kCreateLabelProgId + "\\CLSID");
    if (!clsid) return;
    const auto path = RegGetString(HKEY_CLASSES_ROOT, "\\CLSID\\" + *clsid + "\\InprocServer32");
    FileVersion v;
    // The path is tested before it is dereferenced, and the members are written only after every
    // step has succeeded, so a partly read version never shows.
    if (!path || path->empty() || !GetModuleVersion(*path, v)) return;
    versionMS_ = (static_cast<DWORD>(v.part[0]) << 16) | v.part[1];
    versionLS_ = (static_cast<DWORD>(v.part[2]) << 16) | v.part[3];
}

// A method's outcome goes to Res; a failure inside (out of memory, a toolkit error) is
// reported as -1 rather than thrown at the host.
template <class F>
HRESULT TCreateLabelControl::Method(LONG* Res, F&& f) {
    // Checked before f runs: with a null Res nothing is done and no command reaches the printer.
    if (!Res) return E_POINTER;
    try {
        *Res = static_cast<LONG>(f());
    } catch (const std::exception&) {
        *Res = resFailed;
    }
    // S_OK says only that the call was delivered. A host has to look at Res to learn whether the
    // work succeeded.
    return S_OK;
}

// For puts there is no Res, so a failure stays unreported. The text conversion sits inside f and
// is therefore covered by the catch as well.
template <class F>
HRESULT TCreateLabelControl::Put(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // A text that cannot be stored (out of memory) leaves the field as it was.
    }
    return S_OK;
}

// The argument v is computed by the caller before the null check and outside any try block, so
// this suits plain reads that neither throw nor have side effects.
HRESULT TCreateLabelControl::Get(LONG* Value, LONG v) {
    if (!Value) return E_POINTER;
    *Value = v;
    return S_OK;
}

HRESULT TCreateLabelControl::LoadLabel(BSTR FileName, LONG* Res) {
    return Method(Res, [&] { return label_.LoadLabel(Cp1251FromBstr(FileName)); });
}
// The order is LoadLabel, CreateImage, then PrintImage or ShowImage. Out of turn, label_ answers
// resNotLoaded or resNoImage instead of working on a missing template or picture.
HRESULT TCreateLabelControl::CreateImage(LONG* Res) { return Method(Res, [&] { return label_.CreateImage(); }); }
HRESULT TCreateLabelControl::PrintImage(LONG* Res) { return Method(Res, [&] { return label_.PrintImage(); }); }
HRESULT TCreateLabelControl::ShowImage(LONG* Res) { return Method(Res, [&] { return label_.ShowImage(); }); }

HRESULT TCreateLabelControl::put_Weight(DOUBLE v) { return Put([&] { label_.SetWeight(v); }); }
HRESULT TCreateLabelControl::put_Price(DOUBLE v) { return Put([&] { label_.SetPrice(v); }); }
HRESULT TCreateLabelControl::put_Cost(DOUBLE v) { return Put([&] { label_.SetCost(v); }); }
// All text fields share SetText and are told apart by the fk constant alone. A wrong constant
// would compile and fill another field.
HRESULT TCreateLabelControl::put_Barcode(BSTR v) { return Put([&] { label_.SetText(fkBarcode, Cp1251FromBstr(v)); }); }
HRESULT TCreateLabelControl::put_ItemCode(LONG v) { return Put([&] { label_.SetItemCode(v); }); }
HRESULT TCreateLabelControl::put_Name(BSTR v) { return Put([&] { label_.SetText(fkName, Cp1251FromBstr(v)); }); }
HRESULT TCreateLabelControl::put_ShelfLife(LONG v) { return Put([&] { label_.SetShelfLife(v); }); }
HRESULT TCreateLabelControl::put_ValidityDate(BSTR v) {
    return Put([&] { label_.SetText(fkValidityDate, Cp1251FromBstr(v)); });
}
HRESULT TCreateLabelControl::put_Tare(DOUBLE v) { return Put([&] { label_.SetTare(v); }); }
HRESULT TCreateLabelControl::put_LabelNumber(LONG v) { return Put([&] { label_.SetLabelNumber(v); }); }
HRESULT TCreateLabelControl::put_ScaleNumber(LONG v) { return Put([&] { label_.SetScaleNumber(v); }); }
HRESULT TCreateLabelControl::put_Equivalent(DOUBLE v) { return Put([&] { label_.SetEquivalent(v); }); }
HRESULT TCreateLabelControl::put_ROSTEST(BSTR v) { return Put([&] { label_.SetText(fkRostest, Cp1251FromBstr(v)); }); }
HRESULT TCreateLabelControl::put_StringMessage(BSTR v) {
    return Put([&] { label_.SetText(fkStringMessage, Cp1251FromBstr(v)); });
}
HRESULT TCreateLabelControl::put_ShopName(BSTR v) { return Put([&] { label_.SetText(fkShopName, Cp1251FromBstr(v)); }); }
// VARIANT_BOOL is a 16-bit integer whose true is -1; comparing with 0 takes every nonzero value as
// true.
HRESULT TCreateLabelControl::put_WeightMark(VARIANT_BOOL v) { return Put([&] { label_.SetWeightMark(v != 0); }); }
HRESULT TCreateLabelControl::put_Operator(LONG v) { return Put([&] { label_.SetOperator(v); }); }
// A DATE is a double counting days, with the time of day as its fraction: 1.5 is noon of day 1.
// Both puts pass the whole value on.
HRESULT TCreateLabelControl::put_Date(DATE v) { return Put([&] { label_.SetDate(v); }); }
HRESULT TCreateLabelControl::put_Time(DATE v) { return Put([&] { label_.SetTime(v); }); }

HRESULT TCreateLabelControl::SetPrinter(BSTR name, LONG* Res) {
    return Method(Res, [&] { return label_.SetPrinter(Cp1251FromBstr(name)); });
}
// The host owns the returned string and frees it with SysFreeString.
HRESULT TCreateLabelControl::get_Description(BSTR* Value) {
    if (!Value) return E_POINTER;
    *Value = BstrFromCp1251(label_.Description());
    return S_OK;
}

// Res tells whether the exchange with the printer worked. A fault the printer itself reports
// leaves Res at 0 and shows in aResultCode.
HRESULT TCreateLabelControl::Feed(LONG* Res) { return Method(Res, [&] { return label_.Printer().Feed(); }); }
HRESULT TCreateLabelControl::Reset(LONG* Res) { return Method(Res, [&] { return label_.Printer().Reset(); }); }
// The range is checked further down: 16 comes back as -2 in Res, and so does SetPaper with 2.
HRESULT TCreateLabelControl::Brightness(LONG v, LONG* Res) {
    return Method(Res, [&] { return label_.Printer().Brightness(v); });
}
HRESULT TCreateLabelControl::PrintCopy(LONG* Res) { return Method(Res, [&] { return label_.Printer().PrintCopy(); }); }
HRESULT TCreateLabelControl::Offset(LONG v, LONG* Res) { return Method(Res, [&] { return label_.Printer().Offset(v); }); }
HRESULT TCreateLabelControl::ClearBuffer(LONG* Res) {
    return Method(Res, [&] { return label_.Printer().ClearBuffer(); });
}
HRESULT TCreateLabelControl::SetPaper(LONG v, LONG* Res) {
    return Method(Res, [&] { return label_.Printer().SetPaper(v); });
}
HRESULT TCreateLabelControl::Sensor(VARIANT_BOOL v, LONG* Res) {
    return Method(Res, [&] { return label_.Printer().Sensor(v != 0); });
}
HRESULT TCreateLabelControl::GetStatus(LONG* Res) { return Method(Res, [&] { return label_.Printer().GetStatus(); }); }
HRESULT TCreateLabelControl::GetDeviceVersion(LONG* Res) {
    return Method(Res, [&] { return label_.Printer().GetDeviceVersion(); });
}
HRESULT TCreateLabelControl::GetPE(LONG* Res) { return Method(Res, [&] { return label_.Printer().GetPE(); }); }
HRESULT TCreateLabelControl::GetLAB(LONG* Res) { return Method(Res, [&] { return label_.Printer().GetLAB(); }); }
HRESULT TCreateLabelControl::MemoryTest(LONG* Res) {
    return Method(Res, [&] { return label_.Printer().MemoryTest(); });
}
HRESULT TCreateLabelControl::TestPrint(LONG* Res) { return Method(Res, [&] { return label_.Printer().TestPrint(); }); }
HRESULT TCreateLabelControl::GetErrorCnt(LONG* Res) {
    return Method(Res, [&] { return label_.Printer().GetErrorCnt(); });
}

HRESULT TCreateLabelControl::get_aCommand(LONG* v) { return Get(v, label_.Printer().Reply().Command()); }
HRESULT TCreateLabelControl::get_aResultCode(LONG* v) { return Get(v, label_.Printer().Reply().ResultCode()); }
HRESULT TCreateLabelControl::get_aStatus(LONG* v) { return Get(v, label_.Printer().Reply().Status()); }
// Brightness and offset share one field of the reply, so the value belongs to whichever command
// was answered last. After Offset, aBrightness would read the offset.
HRESULT TCreateLabelControl::get_aBrightness(LONG* v) { return Get(v, label_.Printer().Reply().Setting()); }
HRESULT TCreateLabelControl::get_aOffset(LONG* v) { return Get(v, label_.Printer().Reply().Setting()); }
HRESULT TCreateLabelControl::get_MinorVersion(LONG* v) { return Get(v, label_.Printer().Reply().MinorVersion()); }
HRESULT TCreateLabelControl::get_MajorVersion(LONG* v) { return Get(v, label_.Printer().Reply().MajorVersion()); }
HRESULT TCreateLabelControl::get_aSnsrPE(LONG* v) { return Get(v, label_.Printer().Reply().SnsrPE()); }
HRESULT TCreateLabelControl::get_aSnsrLAB(LONG* v) { return Get(v, label_.Printer().Reply().SnsrLAB()); }
HRESULT TCreateLabelControl::get_aSnsrTM(LONG* v) { return Get(v, label_.Printer().Reply().SnsrTM()); }
HRESULT TCreateLabelControl::get_aSnsrRUL(LONG* v) { return Get(v, label_.Printer().Reply().SnsrRUL()); }
// Always 0 and independent of any reply; the member still has to exist to hold its place in the
// interface.
HRESULT TCreateLabelControl::get_ADCValue(LONG* v) { return Get(v, 0); }

HRESULT TCreateLabelControl::get_Timeout(LONG* v) { return Get(v, label_.Timeout()); }
HRESULT TCreateLabelControl::put_Timeout(LONG v) { return Put([&] { label_.SetTimeout(v); }); }
// The cast keeps the bits, so a major part of 0x8000 or more reads as a negative LONG.
HRESULT TCreateLabelControl::get_VersionMS(LONG* v) { return Get(v, static_cast<LONG>(versionMS_)); }
HRESULT TCreateLabelControl::get_VersionLS(LONG* v) { return Get(v, static_cast<LONG>(versionLS_)); }
// Reads -1 until a template with a barcode has been loaded.
HRESULT TCreateLabelControl::get_BarcodeType(LONG* v) { return Get(v, label_.BarcodeType()); }
HRESULT TCreateLabelControl::put_BarcodeType(LONG) { return S_OK; }  // set by the template only

// A machine without a Windows printer answers FALSE here; the pairs stay as passed then.
HRESULT TCreateLabelControl::GetDriverVersion(LONG* dMS, LONG* dLS, LONG* cMS, LONG* cLS, VARIANT_BOOL* Res) {
    // All five pointers are checked before any is read, so a refused call has changed nothing.
    if (!dMS || !dLS || !cMS || !cLS || !Res) return E_POINTER;
    // The locals start with the host's values, so a pair that label_ leaves alone goes back
    // unchanged. They are long because label_ takes references to long, which need not be the same
    // type as LONG.
    long a = *dMS, b = *dLS, c = *cMS, d = *cLS;
    bool ok = false;
    try {
        ok = label_.GetDriverVersion(a, b, c, d);
    } catch (const std::exception&) {
        ok = false;
    }
    *dMS = static_cast<LONG>(a); *dLS = static_cast<LONG>(b);
    *cMS = static_cast<LONG>(c); *cLS = static_cast<LONG>(d);
    *Res = ok ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT TCreateLabelControl::CheckBarcodeSize(VARIANT_BOOL* Res) {
    if (!Res) return E_POINTER;
    // Method would not do here: its failure value -1 is also VARIANT_TRUE, so an exception would
    // read as a barcode that fits.
    bool fits = false;
    try {
        fits = label_.CheckBarcodeSize();
    } catch (const std::exception&) {
        fits = false;
    }
    *Res = fits ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

}  // namespace etikon
