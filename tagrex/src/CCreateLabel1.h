// CCreateLabel1: Tagrex's window on Etikon's label control CreateLabel, one thin member per
// dispatch id the service pages use.
//
// A method's result is the control's result code: 0 when the exchange with the printer
// worked, anything else means there is no link. The printer's own outcome is read afterwards
// from the reply properties (aResultCode, aStatus, the versions, the sensors).
//
// A dispatch call that fails outright (the control gone or broken) is not an exchange with
// the printer: methods then answer -1 (no link), property gets 0, and the failure is written
// to stderr, so a page shows "no link" instead of the program ending.
#pragma once

#include <string>

#include <platform/com.h>
#include <platform/controlhost.h>
#include <platform/types.h>

class CCreateLabel1 : public platform::ControlHost {
public:
    // Creates the control by its class id (the label engine's contract) as a hidden child
    // of parent. The wizard does not
    // call it: it hosts the control in the place its dialog template gives (Attach).
    platform::BOOL Create(const platform::RECT& rect, platform::HWND parent, platform::UINT id);
    // Hosts the control named by the class id text of a template's control item inside that
    // item's window. FALSE when the text is no class id or the control cannot be created.
    platform::BOOL Attach(const std::string& classIdText, platform::HWND itemWindow, platform::UINT id);

    // Methods (dispatch ids 1, 2, 3, 4, 28, 31, 37, 42, 56, 57).
    platform::LONG Feed();
    platform::LONG LoadLabel(const std::string& fileName);
    platform::LONG CreateImage();
    platform::LONG PrintImage();
    platform::LONG Offset(platform::LONG value);
    platform::LONG Sensor(platform::BOOL on);
    platform::LONG GetStatus();
    platform::LONG GetDeviceVersion();
    platform::LONG MemoryTest();
    platform::LONG TestPrint();

    // Property puts (dispatch ids 8, 9, 10, 12, 14, 20).
    void SetWeight(double value);
    void SetPrice(double value);
    void SetCost(double value);
    void SetBarcode(const std::string& value);
    void SetName(const std::string& value);
    void SetLabelNumber(platform::LONG value);

    // Property gets of the printer's last reply (dispatch ids 33, 34, 36, 43, 44, 49, 53, 54, 55).
    platform::LONG GetaResultCode();
    platform::LONG GetaStatus();
    platform::LONG GetaOffset();
    platform::LONG GetMinorVersion();
    platform::LONG GetMajorVersion();
    platform::LONG GetaSnsrPE();
    platform::LONG GetaSnsrLAB();
    platform::LONG GetaSnsrTM();
    platform::LONG GetaSnsrRUL();

private:
    template <class... A>
    platform::LONG Method(platform::DISPID id, A&&... args);
    platform::LONG Get(platform::DISPID id);
    template <class T>
    void Put(platform::DISPID id, platform::VARTYPE type, T&& value);
};
