// CCreateLabel: the window that hosts Etikon's label control CreateLabel and calls its
// members by dispatch id. Only CZRDriver uses it.
//
// A failed dispatch call raises platform::ComException to the caller; the wrapper catches
// nothing (CZRDriver turns every such failure into the failure code of its operation).
#pragma once

#include <string>

#include "devices/CDeviceControlWnd.h"

#include <platform/com.h>
#include <platform/types.h>

// Class id of Etikon's control CreateLabel.
inline constexpr platform::CLSID CLSID_CreateLabel =
    platform::MakeGuid(0x03CA02ED, 0x6A7E, 0x4FD9, 0x90, 0xB6, 0xD8, 0x48, 0x0B, 0x61, 0xE1, 0x3A);

class CCreateLabel : public CDeviceControlWnd {
public:
    // Hosts the control as a child window of parent (hidden unless visible) with the given
    // window name and control id; deleting the wrapper destroys the window and releases the
    // control. FALSE when the control cannot be created.
    platform::BOOL Create(const char* windowName, const platform::RECT& rect, platform::HWND parent,
                          platform::UINT id, bool visible = false);

    // Methods: each returns the control's result code (0 = success).
    platform::LONG Feed();
    platform::LONG LoadLabel(const std::string& fileName);
    platform::LONG CreateImage();
    platform::LONG PrintImage();
    platform::LONG Brightness(platform::LONG value);
    platform::LONG PrintCopy();
    platform::LONG SetPaper(platform::LONG value);
    platform::LONG Sensor(bool value);
    platform::LONG GetStatus();
    platform::LONG GetDeviceVersion();
    // Versions of the printer's driver and configuration file (high and low double words).
    platform::BOOL GetDriverVersion(platform::LONG* driverMS, platform::LONG* driverLS, platform::LONG* configMS,
                                    platform::LONG* configLS);
    // TRUE when the loaded template's barcode fits the label.
    platform::BOOL CheckBarcodeSize();

    // Property gets.
    std::string GetDescription();
    platform::LONG GetBarcodeType();
    platform::LONG GetaResultCode();
    platform::LONG GetaStatus();
    platform::LONG GetaBrightness();
    platform::LONG GetaOffset();
    platform::LONG GetMinorVersion();
    platform::LONG GetMajorVersion();
    platform::LONG GetVersionMS();
    platform::LONG GetVersionLS();

    // Property puts.
    void SetWeight(double value);
    void SetPrice(double value);
    void SetCost(double value);
    void SetBarcode(const std::string& value);
    void SetItemCode(platform::LONG value);
    void SetName(const std::string& value);
    void SetShelfLife(platform::LONG value);
    void SetValidityDate(const std::string& value);
    void SetTare(double value);
    void SetLabelNumber(platform::LONG value);
    void SetScaleNumber(platform::LONG value);
    void SetEquivalent(double value);
    void SetROSTEST(const std::string& value);
    void SetStringMessage(const std::string& value);
    void SetShopName(const std::string& value);
    void SetWeightMark(bool value);
    void SetTimeout(platform::LONG value);
    void SetOperator(platform::LONG value);
    void SetDate(platform::DATE value);
    void SetTime(platform::DATE value);
};
