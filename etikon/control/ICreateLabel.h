// The COM surface of Etikon's label control CreateLabel: class and interface ids, the
// dispatch ids hosts call, and the four dual interfaces ICreateLabel .. ICreateLabel4. Each
// interface derives from the one before; after IDispatch's seven slots the vtable holds the
// members in this order, so a host may call them through the vtable or through Invoke.
// Every member answers S_OK and reports failures in its Res result.
#pragma once

#include "platform/com.h"

namespace etikon {

using platform::BSTR;
using platform::DATE;
using platform::DOUBLE;
using platform::HRESULT;
using platform::LONG;
using platform::VARIANT_BOOL;

// {03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}
constexpr platform::CLSID CLSID_CreateLabel =
    platform::MakeGuid(0x03CA02ED, 0x6A7E, 0x4FD9, 0x90, 0xB6, 0xD8, 0x48, 0x0B, 0x61, 0xE1, 0x3A);
// {8AA7C32C-4457-4325-A7F3-51C5C7F94686}
constexpr platform::GUID LIBID_Etikon =
    platform::MakeGuid(0x8AA7C32C, 0x4457, 0x4325, 0xA7, 0xF3, 0x51, 0xC5, 0xC7, 0xF9, 0x46, 0x86);
// The server registers the class under this name, and hosts create the control by it, so changing
// it breaks existing scripts.
inline constexpr const char* kCreateLabelProgId = "Etikon.CreateLabel";
// Used as the class description at registration; the type information of ICreateLabel has its own
// text.
inline constexpr const char* kCreateLabelHelp = "Korvent: CreateLabel Object";

// Dispatch ids.
enum TCreateLabelDispId : platform::DISPID {
    // Ids are independent of the vtable order: Feed has id 1 but sits in slot 28, counting from 0.
    // Hosts may have these numbers compiled in, so an existing one must keep its meaning and a new
    // member needs an unused number.
    dispFeed = 1, dispLoadLabel = 2, dispCreateImage = 3, dispPrintImage = 4, dispShowImage = 5,
    dispSetPrinter = 6, dispDescription = 7, dispWeight = 8, dispPrice = 9, dispCost = 10,
    dispReset = 11, dispBarcode = 12, dispItemCode = 13, dispName = 14, dispShelfLife = 15,
    dispValidityDate = 16, dispBrightness = 17, dispPrintCopy = 18, dispTare = 19,
    dispLabelNumber = 20, dispScaleNumber = 21, dispEquivalent = 22, dispROSTEST = 23,
    dispStringMessage = 24, dispShopName = 25, dispBarcodeType = 26, dispWeightMark = 27,
    dispOffset = 28, dispClearBuffer = 29, dispSetPaper = 30, dispSensor = 31, dispaCommand = 32,
    dispaResultCode = 33, dispaStatus = 34, dispaBrightness = 35, dispaOffset = 36,
    dispGetStatus = 37, dispTimeout = 38, dispOperator = 39, dispDate = 40, dispTime = 41,
    dispGetDeviceVersion = 42, dispMinorVersion = 43, dispMajorVersion = 44,
    dispGetDriverVersion = 45, dispVersionMS = 46, dispVersionLS = 47, dispCheckBarcodeSize = 48,
    dispaSnsrPE = 49, dispGetPE = 50, dispGetLAB = 51, dispADCValue = 52, dispaSnsrLAB = 53,
    dispaSnsrTM = 54, dispaSnsrRUL = 55, dispMemoryTest = 56, dispTestPrint = 57,
    dispGetErrorCnt = 58,
};

// The 49 members take vtable slots 7 to 55, counting from 0 after IDispatch. Adding, removing or
// reordering one moves the slots of all later members, including those of the derived interfaces,
// and breaks hosts that call through the vtable. Extensions therefore go into a further interface
// with its own id.
class ICreateLabel : public platform::IDispatch {
public:
    // {2622EE4E-E1E5-418E-AA61-0BC61344E2A5}
    static constexpr platform::IID kIID =
        platform::MakeGuid(0x2622EE4E, 0xE1E5, 0x418E, 0xAA, 0x61, 0x0B, 0xC6, 0x13, 0x44, 0xE2, 0xA5);

    virtual HRESULT LoadLabel(BSTR FileName, LONG* Res) = 0;
    virtual HRESULT CreateImage(LONG* Res) = 0;
    virtual HRESULT PrintImage(LONG* Res) = 0;
    virtual HRESULT ShowImage(LONG* Res) = 0;
    // A put has no Res parameter, so a caller learns nothing about a refused value from the call
    // itself.
    virtual HRESULT put_Weight(DOUBLE Value) = 0;
    virtual HRESULT put_Price(DOUBLE Value) = 0;
    virtual HRESULT put_Cost(DOUBLE Value) = 0;
    virtual HRESULT put_Barcode(BSTR Value) = 0;
    virtual HRESULT put_ItemCode(LONG Value) = 0;
    virtual HRESULT put_Name(BSTR Value) = 0;
    virtual HRESULT put_ShelfLife(LONG Value) = 0;
    virtual HRESULT put_ValidityDate(BSTR Value) = 0;
    virtual HRESULT put_Tare(DOUBLE Value) = 0;
    virtual HRESULT put_LabelNumber(LONG Value) = 0;
    virtual HRESULT put_ScaleNumber(LONG Value) = 0;
    virtual HRESULT put_Equivalent(DOUBLE Value) = 0;
    virtual HRESULT put_ROSTEST(BSTR Value) = 0;
    virtual HRESULT put_StringMessage(BSTR Value) = 0;
    virtual HRESULT put_ShopName(BSTR Value) = 0;
    // In COM a true VARIANT_BOOL is -1, not 1, so test it against zero.
    virtual HRESULT put_WeightMark(VARIANT_BOOL Value) = 0;
    virtual HRESULT SetPrinter(BSTR FPrinterName, LONG* Res) = 0;
    virtual HRESULT Feed(LONG* Res) = 0;
    // By COM convention the caller owns the returned BSTR and frees it.
    virtual HRESULT get_Description(BSTR* Value) = 0;
    virtual HRESULT Reset(LONG* Res) = 0;
    virtual HRESULT Brightness(LONG Value, LONG* Res) = 0;
    virtual HRESULT PrintCopy(LONG* Res) = 0;
    virtual HRESULT Offset(LONG Value, LONG* Res) = 0;
    virtual HRESULT ClearBuffer(LONG* Res) = 0;
    virtual HRESULT SetPaper(LONG Value, LONG* Res) = 0;
    virtual HRESULT Sensor(VARIANT_BOOL Value, LONG* Res) = 0;
    virtual HRESULT get_aCommand(LONG* Value) = 0;
    virtual HRESULT get_aResultCode(LONG* Value) = 0;
    virtual HRESULT get_aStatus(LONG* Value) = 0;
    virtual HRESULT get_aBrightness(LONG* Value) = 0;
    virtual HRESULT get_aOffset(LONG* Value) = 0;
    virtual HRESULT GetStatus(LONG* Res) = 0;
    // The get and the put share one dispatch id but have separate vtable slots; the kind of the
    // Invoke call chooses between them.
    virtual HRESULT get_Timeout(LONG* Value) = 0;
    virtual HRESULT put_Timeout(LONG Value) = 0;
    virtual HRESULT put_Operator(LONG Value) = 0;
    // In a COM DATE the whole part counts days and the fraction is the time of day, so 0.75 stands
    // for 18:00.
    virtual HRESULT put_Date(DATE Value) = 0;
    virtual HRESULT put_Time(DATE Value) = 0;
    virtual HRESULT GetDeviceVersion(LONG* Res) = 0;
    virtual HRESULT get_MinorVersion(LONG* Value) = 0;
    virtual HRESULT get_MajorVersion(LONG* Value) = 0;
    // Four results come back through pointers ahead of Res, which here is a VARIANT_BOOL and not a
    // LONG code.
    virtual HRESULT GetDriverVersion(LONG* DriverVersionMS, LONG* DriverVersionLS, LONG* ConfigFileVersionMS,
                                     LONG* ConfigFileVersionLS, VARIANT_BOOL* Res) = 0;
    virtual HRESULT get_VersionMS(LONG* Value) = 0;
    virtual HRESULT get_VersionLS(LONG* Value) = 0;
    virtual HRESULT get_BarcodeType(LONG* Value) = 0;
    virtual HRESULT put_BarcodeType(LONG Value) = 0;

protected:
    // Protected and not virtual: it takes no vtable slot, which would shift the layout, and it
    // stops anyone deleting the object through an interface pointer instead of calling Release.
    ~ICreateLabel() = default;
};

// Adds slot 56 and leaves the inherited ones in place, so a pointer to it also serves as an
// ICreateLabel. Its kIID hides the inherited one; without it, ICreateLabel2::kIID would silently
// name the base interface.
class ICreateLabel2 : public ICreateLabel {
public:
    // {0214AE1A-3C41-4C1B-BF89-3A02A33BAE41}
    static constexpr platform::IID kIID =
        platform::MakeGuid(0x0214AE1A, 0x3C41, 0x4C1B, 0xBF, 0x89, 0x3A, 0x02, 0xA3, 0x3B, 0xAE, 0x41);
    virtual HRESULT CheckBarcodeSize(VARIANT_BOOL* Res) = 0;

protected:
    ~ICreateLabel2() = default;
};

// Adds slots 57 to 59 with ids 50 to 52; id 49 belongs to get_aSnsrPE in the next interface.
class ICreateLabel3 : public ICreateLabel2 {
public:
    // {30070D5E-57B6-4CFE-9C21-B394434610FE}
    static constexpr platform::IID kIID =
        platform::MakeGuid(0x30070D5E, 0x57B6, 0x4CFE, 0x9C, 0x21, 0xB3, 0x94, 0x43, 0x46, 0x10, 0xFE);
    virtual HRESULT GetPE(LONG* Res) = 0;
    virtual HRESULT GetLAB(LONG* Res) = 0;
    virtual HRESULT get_ADCValue(LONG* Value) = 0;

protected:
    ~ICreateLabel3() = default;
};

// Adds slots 60 to 66, with id 49 for the first member and 53 to 58 for the others.
class ICreateLabel4 : public ICreateLabel3 {
public:
    // {7E5BD392-13D1-4083-B6B8-811248A2FEB4}
    static constexpr platform::IID kIID =
        platform::MakeGuid(0x7E5BD392, 0x13D1, 0x4083, 0xB6, 0xB8, 0x81, 0x12, 0x48, 0xA2, 0xFE, 0xB4);
    virtual HRESULT get_aSnsrPE(LONG* Value) = 0;
    virtual HRESULT get_aSnsrLAB(LONG* Value) = 0;
    virtual HRESULT get_aSnsrTM(LONG* Value) = 0;
    virtual HRESULT get_aSnsrRUL(LONG* Value) = 0;
    virtual HRESULT MemoryTest(LONG* Res) = 0;
    virtual HRESULT TestPrint(LONG* Res) = 0;
    virtual HRESULT GetErrorCnt(LONG* Res) = 0;

protected:
    ~ICreateLabel4() = default;
};

}  // namespace etikon
