// The dispatch-id table of CreateLabel: every member in the order of the method table,
// with its dispatch id and kind (26 and 38 name a get and a put each), and the type
// information built from it for the four interfaces that share it.
#include "TCreateLabelControl.h"

namespace etikon {

using namespace platform;
using C = TCreateLabelControl;

// Two things are read from this table: a row's id, which links a dispatch call to its member, and
// a row's position, which TypeInfo uses to divide the rows among the interfaces. Rows therefore
// follow the declaration order in ICreateLabel.h, not the ids: LoadLabel is row 1 with id 2, while
// Feed is row 22 with id 1. A row inserted or moved in the middle shifts every later one and
// upsets the division even when all the ids are right.
const DispatchTable<C>& C::Dispatch() {
    // The strings after a member's name are its parameter names, separated by spaces; the final
    // Res is left out, so GetDriverVersion lists four names for five parameters. Timeout and
    // BarcodeType take two rows each under one id, which is why 60 rows cover 58 ids. In COM a
    // DATE is a double, so the signature of put_Date looks like that of put_Weight; DispPutDate is
    // what marks the two date members.
    static const DispatchTable<C> table{
        DispMethod<&C::LoadLabel>(dispLoadLabel, "LoadLabel", "FileName"),
        DispMethod<&C::CreateImage>(dispCreateImage, "CreateImage"),
        DispMethod<&C::PrintImage>(dispPrintImage, "PrintImage"),
        DispMethod<&C::ShowImage>(dispShowImage, "ShowImage"),
        DispPut<&C::put_Weight>(dispWeight, "Weight"),
        DispPut<&C::put_Price>(dispPrice, "Price"),
        DispPut<&C::put_Cost>(dispCost, "Cost"),
        DispPut<&C::put_Barcode>(dispBarcode, "Barcode"),
        DispPut<&C::put_ItemCode>(dispItemCode, "ItemCode"),
        DispPut<&C::put_Name>(dispName, "Name"),
        DispPut<&C::put_ShelfLife>(dispShelfLife, "ShelfLife"),
        DispPut<&C::put_ValidityDate>(dispValidityDate, "ValidityDate"),
        DispPut<&C::put_Tare>(dispTare, "Tare"),
        DispPut<&C::put_LabelNumber>(dispLabelNumber, "LabelNumber"),
        DispPut<&C::put_ScaleNumber>(dispScaleNumber, "ScaleNumber"),
        DispPut<&C::put_Equivalent>(dispEquivalent, "Equivalent"),
        DispPut<&C::put_ROSTEST>(dispROSTEST, "ROSTEST"),
        DispPut<&C::put_StringMessage>(dispStringMessage, "StringMessage"),
        DispPut<&C::put_ShopName>(dispShopName, "ShopName"),
        DispPut<&C::put_WeightMark>(dispWeightMark, "WeightMark"),
        DispMethod<&C::SetPrinter>(dispSetPrinter, "SetPrinter", "FPrinterName"),
        DispMethod<&C::Feed>(dispFeed, "Feed"),
        DispGet<&C::get_Description>(dispDescription, "Description"),
        DispMethod<&C::Reset>(dispReset, "Reset"),
        DispMethod<&C::Brightness>(dispBrightness, "Brightness", "Value"),
        DispMethod<&C::PrintCopy>(dispPrintCopy, "PrintCopy"),
        DispMethod<&C::Offset>(dispOffset, "Offset", "Value"),
        DispMethod<&C::ClearBuffer>(dispClearBuffer, "ClearBuffer"),
        DispMethod<&C::SetPaper>(dispSetPaper, "SetPaper", "Value"),
        DispMethod<&C::Sensor>(dispSensor, "Sensor", "Value"),
        DispGet<&C::get_aCommand>(dispaCommand, "aCommand"),
        DispGet<&C::get_aResultCode>(dispaResultCode, "aResultCode"),
        DispGet<&C::get_aStatus>(dispaStatus, "aStatus"),
        DispGet<&C::get_aBrightness>(dispaBrightness, "aBrightness"),
        DispGet<&C::get_aOffset>(dispaOffset, "aOffset"),
        DispMethod<&C::GetStatus>(dispGetStatus, "GetStatus"),
        DispGet<&C::get_Timeout>(dispTimeout, "Timeout"),
        DispPut<&C::put_Timeout>(dispTimeout, "Timeout"),
        DispPut<&C::put_Operator>(dispOperator, "Operator"),
        DispPutDate<&C::put_Date>(dispDate, "Date"),
        DispPutDate<&C::put_Time>(dispTime, "Time"),
        DispMethod<&C::GetDeviceVersion>(dispGetDeviceVersion, "GetDeviceVersion"),
        DispGet<&C::get_MinorVersion>(dispMinorVersion, "MinorVersion"),
        DispGet<&C::get_MajorVersion>(dispMajorVersion, "MajorVersion"),
        DispMethod<&C::GetDriverVersion>(dispGetDriverVersion, "GetDriverVersion",
                                              "DriverVersionMS DriverVersionLS ConfigFileVersionMS ConfigFileVersionLS"),
        DispGet<&C::get_VersionMS>(dispVersionMS, "VersionMS"),
        DispGet<&C::get_VersionLS>(dispVersionLS, "VersionLS"),
        DispGet<&C::get_BarcodeType>(dispBarcodeType, "BarcodeType"),
        DispPut<&C::put_BarcodeType>(dispBarcodeType, "BarcodeType"),
        DispMethod<&C::CheckBarcodeSize>(dispCheckBarcodeSize, "CheckBarcodeSize"),
        DispMethod<&C::GetPE>(dispGetPE, "GetPE"),
        DispMethod<&C::GetLAB>(dispGetLAB, "GetLAB"),
        DispGet<&C::get_ADCValue>(dispADCValue, "ADCValue"),
        DispGet<&C::get_aSnsrPE>(dispaSnsrPE, "aSnsrPE"),
        DispGet<&C::get_aSnsrLAB>(dispaSnsrLAB, "aSnsrLAB"),
        DispGet<&C::get_aSnsrTM>(dispaSnsrTM, "aSnsrTM"),
        DispGet<&C::get_aSnsrRUL>(dispaSnsrRUL, "aSnsrRUL"),
        DispMethod<&C::MemoryTest>(dispMemoryTest, "MemoryTest"),
        DispMethod<&C::TestPrint>(dispTestPrint, "TestPrint"),
        DispMethod<&C::GetErrorCnt>(dispGetErrorCnt, "GetErrorCnt"),
    };
    // The table is built on the first call and shared by all later ones, so the reference stays
    // valid between calls.
    return table;
}

// Rows 1 to 49 are ICreateLabel's; each later interface adds the rows after them.
ITypeInfo* C::TypeInfo() {
    // Each number is how many rows an interface adds, not where it ends: 49 covers rows 1 to 49, 1
    // covers row 50, 3 covers rows 51 to 53 and 7 covers rows 54 to 60. The counts must add up to
    // the length of the table, so a new member needs its row, its place in the interface and its
    // count changed together.
    static const ComPtr<ITypeInfo> info = ComPtr<ITypeInfo>::Attach(CreateDispatchTypeInfo(
        Dispatch(), {{"ICreateLabel", ICreateLabel::kIID, 49, "Dispatch interface for CreateLabel Object"},
                     {"ICreateLabel2", ICreateLabel2::kIID, 1},
                     {"ICreateLabel3", ICreateLabel3::kIID, 3},
                     {"ICreateLabel4", ICreateLabel4::kIID, 7}}));
    // The static keeps holding the object; the caller gets a plain pointer to it, the same one on
    // every call.
    return info.Get();
}

}  // namespace etikon
