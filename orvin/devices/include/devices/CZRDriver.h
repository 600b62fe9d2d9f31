// CZRDriver: Orvin's single door to its three devices, the weighing module (CDrvKV), the
// label printer (Etikon's control through CCreateLabel) and the scale keyboard
// (CZRKeyboard). Connect attaches a device; every other operation returns 0 for success or
// a small code of its own (below). GUI thread only.
//
// No exception leaves the driver: a control call that fails is that operation's failure.
#pragma once

#include <memory>
#include <string>

#include <platform/clock.h>
#include <platform/types.h>

class CDrvKV;
class CCreateLabel;
class CZRKeyboard;

// Device kinds of CZRDriver::Connect.
enum : int {
    DRIVER_SCALE = 101,     // the weighing module
    DRIVER_PRINTER = 102,   // the label printer (Etikon's control)
    DRIVER_KEYBOARD = 103,  // the keyboard library
};

// Connection error codes, reported with the place "CZRDriver::Connect".
enum : unsigned {
    DRIVER_ERROR_SCALE_CREATE = 3001,    // creating the weighing control failed
    DRIVER_ERROR_SCALE_RATE = 3002,      // the module answered, switching to rate 6 failed
    DRIVER_ERROR_PRINTER_CREATE = 3003,  // creating Etikon's label control failed
    DRIVER_ERROR_SCALE_SEARCH = 3019,    // no port and rate at which the module answers
};

// Operation results (0 is success everywhere).
enum : int {
    DRV_OK = 0,
    DRV_NO_CONTROL = 1,       // no weighing control / no label control (status, versions, queries)
    DRV_LIMITS_FAILED = 2,    // limits: not connected or reading failed; Connect: module failed
    DRV_ZERO_FAILED = 3,
    DRV_TARE_FAILED = 4,
    DRV_WEIGHT_FAILED = 5,
    DRV_NO_LABEL = 7,         // no label control (load, print, feed, settings, label fields)
    DRV_LOAD_FAILED = 9,
    DRV_PRINT_FAILED = 10,
    DRV_IMAGE_FAILED = 11,
    DRV_BAD_FIELD = 13,       // label field not in the table; barcode does not fit
    DRV_FEED_FAILED = 28,
    DRV_COPY_FAILED = 29,
    DRV_BRIGHTNESS_FAILED = 30,
    DRV_PAPER_FAILED = 37,
    DRV_STATUS_FAILED = 38,
    DRV_SENSOR_FAILED = 39,
    DRV_PRINTER_FIRST = 42,   // 42 to 50: the printer's result after a print, feed or copy
    DRV_PRINTER_LAST = 50,
    DRV_DEVICE_VERSION_FAILED = 51,
};

class CZRDriver {
public:
    static constexpr int kWeighingFlags = 9;  // status bits 0 to 8 of the weighing module
    static constexpr int kPrinterFlags = 8;   // status bits 0 to 7 of the printer
    static constexpr std::size_t kDescriptionLength = 254;  // of GetLabelDescription
    static constexpr std::size_t kVersionLength = 259;      // of every version text

    CZRDriver();
    ~CZRDriver();  // Release()
    CZRDriver(const CZRDriver&) = delete;
    CZRDriver& operator=(const CZRDriver&) = delete;

    // Connects the device of the kind (101, 102, 103) with parent as the parent window of
    // its control; reserved is not read. 0 = connected; 1 or 2 for the weighing module and
    // 7 for the label printer when it failed (reported through the error reporter under
    // the caption "Ошибка ZRDriver"). The keyboard and unknown kinds always give 0.
    int Connect(platform::HWND parent, int reserved, int kind);
    // Deletes both controls (their windows are destroyed) and the keyboard binding.
    void Release();

    // Whether connection errors are shown in a box (they are always posted and logged).
    void SetShowErrors(platform::BOOL show) { m_bShowErrors = show; }
    platform::BOOL GetShowErrors() const { return m_bShowErrors; }

    // Weighing module: 0, 1 (no control) or the operation's code.
    int Zero();                                        // 3 when failed
    int SetTare(double tareKg);                        // 4 when failed
    int Tare();                                        // 4 when failed
    // Weight and tare in kilograms and the nine status flags (bit n of the status word);
    // weight and tare are 0 and the flags cleared when reading failed (5).
    int GetWeight(double* weight, double* tare, platform::BOOL flags[kWeighingFlags]);
    // Each output may be null. 2 when the module is not connected or reading failed.
    int GetScaleLimits(double* minimum, double* maximum, double* tareLimit, double* interval1,
                       double* interval2, double* interval3, double* interval4);
    // Copies of the weighing version texts; each output may be null. Always 0.
    int GetScaleVersions(std::string* driverVersion, std::string* deviceVersion) const;

    // Label printer.
    int LoadLabel(const std::string& fileName);        // 0, 7, 9
    // One label field by index (table in the source); 13 for an index not in the table.
    int SetLabelField(int index, const std::string& text, int integer, double number);
    int SetLabelDateTime(const platform::LocalTime& time);  // 0, 7: both Date and Time
    int PrintLabel();    // 0, 7, 10, 11, 42 to 50
    int Feed();          // 0, 7, 28, 42 to 50
    int PrintCopy();     // 0, 7, 29, 42 to 50
    int SetBrightness(int level);  // level clamped to 1 to 15; 0, 7, 30
    int SetPaper(int flag);        // 0, 7, 37
    int SetSensor(int value);      // 0, 7, 39
    // Flag n := bit n of the printer's status. 0, 1, 38.
    int GetPrinterStatus(platform::BOOL flags[kPrinterFlags]);
    // Copies of the four printer version texts; each output may be null. Always 0.
    int GetPrinterVersions(std::string* driverVersion, std::string* configVersion,
                           std::string* libraryVersion, std::string* deviceVersion) const;
    // The loaded template's description, at most 254 characters; null does nothing. 0, 1.
    int GetLabelDescription(std::string* description);
    int GetPrinterSettings(int* brightness, int* offset);  // each may be null; 0, 1
    int GetBarcodeType(int* type);                         // 0, 1 (also for null)
    int CheckBarcodeSize();                                // 0 fits, 13 not, 1 no control

private:
    int ConnectScale();
    int ConnectPrinter();
    void ConnectKeyboard();
    int SwitchToPreferredRate();
    bool SearchPortAndRate();
    void CompleteConnection();
    void ReadScaleVersions();
    int ReadPrinterVersions();
    int PrinterResult(int failure);
    void DeleteScale();
    void DeletePrinter();
    void ReportConnectError(unsigned code) const;

    platform::HWND m_hParent = nullptr;
    platform::BOOL m_bShowErrors = platform::TRUE;
    std::unique_ptr<CDrvKV> m_pScale;
    std::unique_ptr<CCreateLabel> m_pLabel;
    std::unique_ptr<CZRKeyboard> m_pKeyboard;
    std::string m_sScaleDriverVersion;
    std::string m_sScaleDeviceVersion;
    std::string m_sPrinterDriverVersion;
    std::string m_sPrinterConfigVersion;
    std::string m_sLabelLibraryVersion;
    std::string m_sPrinterDeviceVersion;
};
