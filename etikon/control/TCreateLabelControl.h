// The coclass CreateLabel: one object serving ICreateLabel .. ICreateLabel4 (and IDispatch
// by the dispatch-id table), forwarding every member to the label object TCreateLabel.
// Members complete with S_OK; failures go to Res, and nothing is thrown at a caller.
#pragma once

#include "ICreateLabel.h"
#include "TCreateLabel.h"

#include "platform/comserver.h"

namespace etikon {

// One COM object that holds one label object and passes the calls on to it. The class hands itself
// to DispatchObject as a template argument, and Dispatch and TypeInfo supply the member table and
// the type description for calls by dispatch id. Both routes, Invoke and the vtable, end in the
// overrides below and so work on the same label_. Field values, the drawn image and the printer's
// last reply persist in it between calls, which makes the order of calls matter.
class TCreateLabelControl final
    : public platform::DispatchObject<TCreateLabelControl, ICreateLabel4> {
public:
    explicit TCreateLabelControl(platform::ServerModule* module);
    // Returned by reference, so the table has to outlive every object that uses it.
    static const platform::DispatchTable<TCreateLabelControl>& Dispatch();
    // The description of ICreateLabel4 and, through its bases, of the three before it.
    static platform::ITypeInfo* TypeInfo();

    // ICreateLabel
    HRESULT LoadLabel(BSTR FileName, LONG* Res) override;
    // Vtable slots are fixed by the order in the ICreateLabel interfaces, not by the order of
    // these overrides. Moving a line here changes nothing for a host; moving one in an interface
    // breaks it.
    HRESULT CreateImage(LONG* Res) override;
    HRESULT PrintImage(LONG* Res) override;
    HRESULT ShowImage(LONG* Res) override;
    HRESULT put_Weight(DOUBLE Value) override;
    HRESULT put_Price(DOUBLE Value) override;
    HRESULT put_Cost(DOUBLE Value) override;
    HRESULT put_Barcode(BSTR Value) override;
    HRESULT put_ItemCode(LONG Value) override;
    HRESULT put_Name(BSTR Value) override;
    HRESULT put_ShelfLife(LONG Value) override;
    HRESULT put_ValidityDate(BSTR Value) override;
    HRESULT put_Tare(DOUBLE Value) override;
    HRESULT put_LabelNumber(LONG Value) override;
    HRESULT put_ScaleNumber(LONG Value) override;
    HRESULT put_Equivalent(DOUBLE Value) override;
    HRESULT put_ROSTEST(BSTR Value) override;
    HRESULT put_StringMessage(BSTR Value) override;
    HRESULT put_ShopName(BSTR Value) override;
    HRESULT put_WeightMark(VARIANT_BOOL Value) override;
    HRESULT SetPrinter(BSTR FPrinterName, LONG* Res) override;
    HRESULT Feed(LONG* Res) override;
    HRESULT get_Description(BSTR* Value) override;
    HRESULT Reset(LONG* Res) override;
    HRESULT Brightness(LONG Value, LONG* Res) override;
    HRESULT PrintCopy(LONG* Res) override;
    HRESULT Offset(LONG Value, LONG* Res) override;
    HRESULT ClearBuffer(LONG* Res) override;
    HRESULT SetPaper(LONG Value, LONG* Res) override;
    HRESULT Sensor(VARIANT_BOOL Value, LONG* Res) override;
    HRESULT get_aCommand(LONG* Value) override;
    HRESULT get_aResultCode(LONG* Value) override;
    HRESULT get_aStatus(LONG* Value) override;
    HRESULT get_aBrightness(LONG* Value) override;
    HRESULT get_aOffset(LONG* Value) override;
    HRESULT GetStatus(LONG* Res) override;
    HRESULT get_Timeout(LONG* Value) override;
    HRESULT put_Timeout(LONG Value) override;
    HRESULT put_Operator(LONG Value) override;
    HRESULT put_Date(DATE Value) override;
    HRESULT put_Time(DATE Value) override;
    HRESULT GetDeviceVersion(LONG* Res) override;
    HRESULT get_MinorVersion(LONG* Value) override;
    HRESULT get_MajorVersion(LONG* Value) override;
    // The four LONG pointers are read as well as written: a pair with no version to report keeps
    // the value passed in.
    HRESULT GetDriverVersion(LONG* DriverVersionMS, LONG* DriverVersionLS, LONG* ConfigFileVersionMS,
                             LONG* ConfigFileVersionLS, VARIANT_BOOL* Res) override;
    HRESULT get_VersionMS(LONG* Value) override;
    HRESULT get_VersionLS(LONG* Value) override;
    HRESULT get_BarcodeType(LONG* Value) override;
    HRESULT put_BarcodeType(LONG Value) override;
    // ICreateLabel2
    HRESULT CheckBarcodeSize(VARIANT_BOOL* Res) override;
    // ICreateLabel3
    HRESULT GetPE(LONG* Res) override;
    HRESULT GetLAB(LONG* Res) override;
    HRESULT get_ADCValue(LONG* Value) override;
    // ICreateLabel4
    HRESULT get_aSnsrPE(LONG* Value) override;
    HRESULT get_aSnsrLAB(LONG* Value) override;
    HRESULT get_aSnsrTM(LONG* Value) override;
    HRESULT get_aSnsrRUL(LONG* Value) override;
    HRESULT MemoryTest(LONG* Res) override;
    HRESULT TestPrint(LONG* Res) override;
    HRESULT GetErrorCnt(LONG* Res) override;

private:
    // Private, so the object cannot live on the stack or be deleted from outside; its lifetime
    // follows the reference count.
    ~TCreateLabelControl() override = default;
    void ReadOwnVersion();
    // This template and the next are defined in the .cpp file and can be used only there.
    template <class F> HRESULT Method(LONG* Res, F&& f);
    template <class F> HRESULT Put(F&& f);
    HRESULT Get(LONG* Value, LONG v);

    // Held by value, so every control object has its own template, fields and last reply.
    TCreateLabel label_;
    // Filled once by the constructor. Later changes to the registration do not show in an existing
    // object.
    platform::DWORD versionMS_ = 0, versionLS_ = 0;
};

}  // namespace etikon
