// CZRDriver: the label-printer operations (load, print, feed, copy, printer settings,
// status, versions and the loaded template's properties).
#include "devices/CZRDriver.h"

#include "DriverCall.h"
#include "devices/CCreateLabel.h"

#include <algorithm>

using namespace platform;
using driver_detail::CallOr;

namespace {

// The range is inclusive at both ends: SetBrightness sends a level of 0 as 1 and a level of 20 as
// 15.
constexpr int kMinBrightness = 1;
constexpr int kMaxBrightness = 15;

// The printer's result codes after a print, feed or copy, and the driver's codes for them;
// any other printer result counts as success.
struct PrinterCondition {
    // What GetaResultCode gives once the control has accepted the operation.
    LONG printerCode;
    // What the driver operation then returns to its caller in place of DRV_OK.
    int driverCode;
};
// The driver code is not a fixed offset from the printer code: 6 becomes 47, but 9 becomes 48,
// because 7 and 8 have no entry. A new condition therefore needs its own row.
constexpr PrinterCondition kPrinterConditions[] = {
    {1, 42}, {2, 43}, {3, 44}, {4, 45}, {5, 46}, {6, 47}, {9, 48}, {10, 49}, {11, 50},
};

int MapPrinterResult(LONG printerCode) {
    for (const PrinterCondition& c : kPrinterConditions)
        if (c.printerCode == printerCode) return c.driverCode;
    // Reached for 0 and also for codes without a row, such as 7 and 8.
    return DRV_OK;
}

// A null target means that the caller does not want this value, so it is skipped.
void Store(std::string* target, const std::string& value) {
    if (target) *target = value;
}

}  // namespace

// The printer's own outcome of the last print, feed or copy; failure when it cannot be read.
int CZRDriver::PrinterResult(int failure) {
    // If reading the code raises, the caller's own failure code comes back as it is, without
    // passing through the table.
    return CallOr(failure, [&] { return MapPrinterResult(m_pLabel->GetaResultCode()); });
}

int CZRDriver::LoadLabel(const std::string& fileName) {
    if (!m_pLabel) return DRV_NO_LABEL;
    // The fallback of -1 is nonzero, so an exception and a nonzero result from the control both
    // end as DRV_LOAD_FAILED.
    const LONG result = CallOr(-1, [&] { return m_pLabel->LoadLabel(fileName); });
    return result == 0 ? DRV_OK : DRV_LOAD_FAILED;
}

int CZRDriver::SetLabelDateTime(const LocalTime& time) {
    if (!m_pLabel) return DRV_NO_LABEL;
    DateParts parts;
    parts.year = time.year;
    parts.month = time.month;
    parts.day = time.day;
    parts.hour = time.hour;
    parts.minute = time.minute;
    parts.second = time.second;
    // One OLE date carries both the day and the time of day, which is why the same value goes to
    // SetDate and SetTime below.
    const DATE date = OleDateFromParts(parts);
    // The lambda returns true so that CallOr has a result to tell completion from an exception. If
    // SetTime raises, the date has already been handed over.
    const bool done = CallOr(false, [&] {
        m_pLabel->SetDate(date);
        m_pLabel->SetTime(date);
        return true;
    });
    // An exception gives the same code as a missing control.
    return done ? DRV_OK : DRV_NO_LABEL;
}

int CZRDriver::PrintLabel() {
    if (!m_pLabel) return DRV_NO_LABEL;
    // The image has to be made before it can be printed. A failure here returns before PrintImage
    // is called, so nothing is printed.
    if (CallOr(-1, [&] { return m_pLabel->CreateImage(); }) != 0) return DRV_IMAGE_FAILED;
    if (CallOr(-1, [&] { return m_pLabel->PrintImage(); }) != 0) return DRV_PRINT_FAILED;
    // Acceptance by the control is not the end: the printer may still report a condition, for
    // example 3, which is returned as 44.
    return PrinterResult(DRV_PRINT_FAILED);
}

int CZRDriver::Feed() {
    if (!m_pLabel) return DRV_NO_LABEL;
    // A nonzero result ends the operation here, so the printer's result code is read only after an
    // accepted feed.
    if (CallOr(-1, [&] { return m_pLabel->Feed(); }) != 0) return DRV_FEED_FAILED;
    return PrinterResult(DRV_FEED_FAILED);
}

int CZRDriver::PrintCopy() {
    if (!m_pLabel) return DRV_NO_LABEL;
    // No image is created here, unlike in PrintLabel.
    if (CallOr(-1, [&] { return m_pLabel->PrintCopy(); }) != 0) return DRV_COPY_FAILED;
    return PrinterResult(DRV_COPY_FAILED);
}

int CZRDriver::SetBrightness(int level) {
    if (!m_pLabel) return DRV_NO_LABEL;
    const LONG clamped = std::clamp(level, kMinBrightness, kMaxBrightness);
    const LONG result = CallOr(-1, [&] { return m_pLabel->Brightness(clamped); });
    return result == 0 ? DRV_OK : DRV_BRIGHTNESS_FAILED;
}

int CZRDriver::SetPaper(int flag) {
    if (!m_pLabel) return DRV_NO_LABEL;
    // The flag is reduced to 0 or 1, so a caller's 5 reaches the control as 1.
    const LONG result = CallOr(-1, [&] { return m_pLabel->SetPaper(flag != 0 ? 1 : 0); });
    return result == 0 ? DRV_OK : DRV_PAPER_FAILED;
}

int CZRDriver::SetSensor(int value) {
    if (!m_pLabel) return DRV_NO_LABEL;
    const LONG result = CallOr(-1, [&] { return m_pLabel->Sensor(value != 0); });
    return result == 0 ? DRV_OK : DRV_SENSOR_FAILED;
}

// The flags are written only after a successful read; on failure the caller's array keeps its old
// contents.
int CZRDriver::GetPrinterStatus(BOOL flags[kPrinterFlags]) {
    if (!m_pLabel) return DRV_NO_CONTROL;
    // The ok member separates a failed read from a status word that is really 0.
    struct Status {
        bool ok = false;
        LONG bits = 0;
    };
    const Status s = CallOr(Status{}, [&] {
        Status read;
        // GetStatus has to succeed before the status word is taken from GetaStatus.
        if (m_pLabel->GetStatus() != 0) return read;
        read.bits = m_pLabel->GetaStatus();
        read.ok = true;
        return read;
    });
    if (!s.ok) return DRV_STATUS_FAILED;
    // Bit n of the word becomes flags[n]: a word of 18 (binary 10010) sets flags[1] and flags[4]
    // and clears the others.
    if (flags)
        for (int bit = 0; bit < kPrinterFlags; ++bit) flags[bit] = (s.bits >> bit) & 1 ? TRUE : FALSE;
    return DRV_OK;
}

int CZRDriver::GetPrinterVersions(std::string* driverVersion, std::string* configVersion,
                                  std::string* libraryVersion, std::string* deviceVersion) const {
    // These are copies of stored texts; the control is not called, so this works without one.
    Store(driverVersion, m_sPrinterDriverVersion);
    Store(configVersion, m_sPrinterConfigVersion);
    Store(libraryVersion, m_sLabelLibraryVersion);
    Store(deviceVersion, m_sPrinterDeviceVersion);
    return DRV_OK;
}

int CZRDriver::GetLabelDescription(std::string* description) {
    // Tested before the control, so a null description succeeds even when there is no label
    // control.
    if (!description) return DRV_OK;
    if (!m_pLabel) return DRV_NO_CONTROL;
    struct Text {
        bool ok = false;
        std::string value;
    };
    Text t = CallOr(Text{}, [&] { return Text{true, m_pLabel->GetDescription()}; });
    // On failure the caller's text is left alone. On success it gets at most kDescriptionLength
    // bytes, and a shorter description is copied whole.
    if (!t.ok) return DRV_NO_CONTROL;
    *description = t.value.substr(0, kDescriptionLength);
    return DRV_OK;
}

int CZRDriver::GetPrinterSettings(int* brightness, int* offset) {
    if (!m_pLabel) return DRV_NO_CONTROL;
    const bool done = CallOr(false, [&] {
        // Both values are read before either is stored, so an exception from the second read
        // leaves both outputs unchanged.
        const LONG b = m_pLabel->GetaBrightness();
        const LONG o = m_pLabel->GetaOffset();
        if (brightness) *brightness = b;
        if (offset) *offset = o;
        return true;
    });
    return done ? DRV_OK : DRV_NO_CONTROL;
}

int CZRDriver::GetBarcodeType(int* type) {
    // A null type is answered like a missing control, whereas GetLabelDescription accepts null.
    if (!m_pLabel || !type) return DRV_NO_CONTROL;
    const bool done = CallOr(false, [&] {
        *type = m_pLabel->GetBarcodeType();
        return true;
    });
    return done ? DRV_OK : DRV_NO_CONTROL;
}

int CZRDriver::CheckBarcodeSize() {
    if (!m_pLabel) return DRV_NO_CONTROL;
    // A FALSE from the control and an exception both end as DRV_BAD_FIELD.
    const BOOL fits = CallOr(FALSE, [&] { return m_pLabel->CheckBarcodeSize(); });
    return fits ? DRV_OK : DRV_BAD_FIELD;
}
