// CZRDriver: construction, release and the connection of the three devices (the
// weighing module with its search over ports and rates, the label control, the keyboard).
#include "devices/CZRDriver.h"

#include "DriverCall.h"
#include "devices/CCreateLabel.h"
#include "devices/CDrvKV.h"
#include "devices/CZRKeyboard.h"

#include <cstdio>

#include <platform/text.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ReportErrorCode.h>

using namespace platform;
using driver_detail::CallOr;
using driver_detail::UnknownVersion;

namespace {

// Set once before the first attempt and kept for the whole search. At one timeout per attempt, 28
// attempts take 28 x 150 ms = 4.2 s.
constexpr LONG kScaleTimeoutMs = 150;
constexpr LONG kPreferredRate = 6;
constexpr LONG kLabelTimeoutMs = 1000;
// Both controls can be children of the same parent window, so their ids must differ.
constexpr UINT kScaleControlId = 1;
constexpr UINT kLabelControlId = 3;
// The search: ports 4 down to 1, within each port the rate indexes 6 down to 0.
constexpr LONG kFirstPort = 4;
constexpr LONG kLastPort = 1;
constexpr LONG kFirstRate = 6;
constexpr LONG kLastRate = 0;
// Must equal the number of ProgressStep calls in a search that finds nothing: (4 - 1 + 1) x (6 - 0
// + 1) = 28.
constexpr WORD kSearchSteps = (kFirstPort - kLastPort + 1) * (kFirstRate - kLastRate + 1);  // 4 ports x 7 rates
constexpr int kProgressLow = 1;
constexpr std::string_view kVersionUnknown = "Неизвестна!"_cp1251;

}  // namespace

namespace driver_detail {

// The string is built at the first call, so it does not depend on the order in which source files
// initialise their statics.
const std::string& UnknownVersion() {
    static const std::string text(kVersionUnknown);
    return text;
}

std::string FourPartVersion(DWORD high, DWORD low) {
    char text[64];
    std::snprintf(text, sizeof text, "%1u.%1u.%1u.%1u", high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF);
    return text;
}

}  // namespace driver_detail

// Constructor and destructor are defined here because the header only forward-declares the classes
// held by unique_ptr, and deleting them needs the complete types.
CZRDriver::CZRDriver() = default;

CZRDriver::~CZRDriver() { Release(); }

// May be called repeatedly, as resetting an empty pointer does nothing. The version texts are
// kept.
void CZRDriver::Release() {
    m_pScale.reset();
    m_pLabel.reset();
    m_pKeyboard.reset();
}

int CZRDriver::Connect(HWND parent, int /*reserved*/, int kind) {
    // Stored before the switch because the connect functions take the parent from the member.
    m_hParent = parent;
    switch (kind) {
        case DRIVER_SCALE: return ConnectScale();
        case DRIVER_PRINTER: return ConnectPrinter();
        case DRIVER_KEYBOARD: ConnectKeyboard(); return DRV_OK;
        default: return DRV_OK;
    }
}

void CZRDriver::ReportConnectError(unsigned code) const {
    ReportErrorCode("CZRDriver::Connect", code, "Ошибка ZRDriver"_cp1251.data(), m_bShowErrors);
}

// ---------------------------------------------------------------------------------------
// Weighing module
// ---------------------------------------------------------------------------------------

void CZRDriver::DeleteScale() { m_pScale.reset(); }

int CZRDriver::ConnectScale() {
    // The old control goes first, so two never exist side by side and a failed reconnect leaves
    // none behind.
    DeleteScale();
    m_sScaleDriverVersion = m_sScaleDeviceVersion = UnknownVersion();
    auto scale = std::make_unique<CDrvKV>();
    // The control stays in a local until its window exists; a non-null m_pScale therefore means a
    // created control.
    if (!scale->Create("DriverKV", RECT{}, m_hParent, kScaleControlId)) {
        ReportConnectError(DRIVER_ERROR_SCALE_CREATE);
        return DRV_NO_CONTROL;
    }
    m_pScale = std::move(scale);

    // The first attempt sets no port or rate and so uses those the control already has. A call
    // that throws counts as no answer.
    const bool connected = CallOr(false, [&] {
        m_pScale->SetTimeout(kScaleTimeoutMs);
        return m_pScale->Connect() == 0;
    });
    if (connected) {
        ReadScaleVersions();
        return SwitchToPreferredRate();
    }
    if (!SearchPortAndRate()) {
        DeleteScale();
        ReportConnectError(DRIVER_ERROR_SCALE_SEARCH);
        return DRV_LIMITS_FAILED;
    }
    CompleteConnection();
    return DRV_OK;
}

// A module that answered at once runs at the preferred rate or is switched to it.
int CZRDriver::SwitchToPreferredRate() {
    const bool atPreferredRate = CallOr(false, [&] {
        // A module already at 6 is left alone; one at 4, say, gets 6 written and must then return
        // 0 from ApplyBaudRate.
        if (m_pScale->GetBaudRate() == kPreferredRate) return true;
        m_pScale->SetBaudRate(kPreferredRate);
        return m_pScale->ApplyBaudRate() == 0;
    });
    // A module that answered but could not be switched is given up as well: the control is deleted
    // and later operations find none.
    if (!atPreferredRate) {
        DeleteScale();
        ReportConnectError(DRIVER_ERROR_SCALE_RATE);
        return DRV_LIMITS_FAILED;
    }
    CompleteConnection();
    return DRV_OK;
}

// Tries every port and rate in turn with the progress window open; true at the first
// attempt at which the module answers.
bool CZRDriver::SearchPortAndRate() {
    ShowProgressDialog(kSearchSteps, kProgressLow, "Настройка весового модуля..."_cp1251.data());
    bool connected = false;
    // A module on port 3 at rate 5 is found at attempt 9: seven on port 4, then rates 6 and 5 on
    // port 3. The counters must be signed, since the rate loop ends at -1.
    for (LONG port = kFirstPort; port >= kLastPort && !connected; --port) {
        CallOr(false, [&] { m_pScale->SetPortNumber(port); return true; });
        for (LONG rate = kFirstRate; rate >= kLastRate && !connected; --rate) {
            connected = CallOr(false, [&] {
                m_pScale->SetBaudRate(rate);
                return m_pScale->Connect() == 0;
            });
            // Counts the successful attempt too.
            ProgressStep();
        }
    }
    ReadScaleVersions();
    CloseProgressDialog();
    return connected;
}

// The module's own completion step after every successful connection; its result is not
// looked at, so a failure of the call is not one of the connection either.
void CZRDriver::CompleteConnection() {
    CallOr(0, [&] { return m_pScale->CompleteConnect(); });
}

void CZRDriver::ReadScaleVersions() {
    m_sScaleDriverVersion = m_sScaleDeviceVersion = UnknownVersion();
    if (!m_pScale) return;
    // The texts are filled in order, so if reading the device version throws, the driver version
    // stays and only the device text remains unknown.
    CallOr(false, [&] {
        // The cast to DWORD keeps the later shift by 16 free of sign extension when the top bit is
        // set.
        const DWORD high = static_cast<DWORD>(m_pScale->GetDriverVersionMS());
        const DWORD low = static_cast<DWORD>(m_pScale->GetDriverVersionLS());
        m_sScaleDriverVersion = driver_detail::FourPartVersion(high, low);
        m_sScaleDeviceVersion = m_pScale->GetDeviceVersion().substr(0, kVersionLength);
        return true;
    });
}

// ---------------------------------------------------------------------------------------
// Label printer
// ---------------------------------------------------------------------------------------

void CZRDriver::DeletePrinter() { m_pLabel.reset(); }

int CZRDriver::ConnectPrinter() {
    DeletePrinter();
    m_sPrinterDriverVersion = m_sPrinterConfigVersion = m_sLabelLibraryVersion = m_sPrinterDeviceVersion =
        UnknownVersion();
    auto label = std::make_unique<CCreateLabel>();
    // The timeout is set only once the window exists. If that call fails, the local label is
    // destroyed on return and m_pLabel stays null.
    const bool created = label->Create("DriverPL", RECT{}, m_hParent, kLabelControlId) &&
                         CallOr(false, [&] { label->SetTimeout(kLabelTimeoutMs); return true; });
    if (!created) {
        ReportConnectError(DRIVER_ERROR_PRINTER_CREATE);
        return DRV_NO_LABEL;
    }
    m_pLabel = std::move(label);
    // The result is dropped on purpose of the flow: a printer whose version cannot be read still
    // counts as connected.
    ReadPrinterVersions();
    return DRV_OK;
}

int CZRDriver::ReadPrinterVersions() {
    m_sPrinterDriverVersion = m_sPrinterConfigVersion = m_sLabelLibraryVersion = m_sPrinterDeviceVersion =
        UnknownVersion();
    if (!m_pLabel) return DRV_OK;
    // Both return values are enumerators of the same enum, which lets the lambda deduce one return
    // type.
    return CallOr(DRV_DEVICE_VERSION_FAILED, [&] {
        LONG driverMS = 0, driverLS = 0, configMS = 0, configLS = 0;
        m_pLabel->GetDriverVersion(&driverMS, &driverLS, &configMS, &configLS);
        m_sPrinterDriverVersion =
            driver_detail::FourPartVersion(static_cast<DWORD>(driverMS), static_cast<DWORD>(driverLS));
        m_sPrinterConfigVersion =
            driver_detail::FourPartVersion(static_cast<DWORD>(configMS), static_cast<DWORD>(configLS));
        m_sLabelLibraryVersion = driver_detail::FourPartVersion(static_cast<DWORD>(m_pLabel->GetVersionMS()),
                                                                static_cast<DWORD>(m_pLabel->GetVersionLS()));
        // Must precede the two number reads. On failure the three texts above stay valid and only
        // the device text remains unknown; major 2 and minor 5 would give "2.5".
        if (m_pLabel->GetDeviceVersion() != 0) return DRV_DEVICE_VERSION_FAILED;
        char text[32];
        std::snprintf(text, sizeof text, "%1u.%1u", static_cast<unsigned>(m_pLabel->GetMajorVersion()),
                      static_cast<unsigned>(m_pLabel->GetMinorVersion()));
        m_sPrinterDeviceVersion = text;
        return DRV_OK;
    });
}

// ---------------------------------------------------------------------------------------
// Keyboard
// ---------------------------------------------------------------------------------------

// The binding stays only when the library started; a missing library is dropped silently.
void CZRDriver::ConnectKeyboard() {
    // The old binding must end before the new one starts: its destructor unregisters the callback
    // and stops the library, which would otherwise hit the new registration.
    m_pKeyboard.reset();
    auto keyboard = std::make_unique<CZRKeyboard>();
    // Start gives 0 when the library is not loaded. Below 1 the local binding is destroyed on
    // return, which also unloads a library that loaded but did not start.
    if (keyboard->Start() >= 1) m_pKeyboard = std::move(keyboard);
}
