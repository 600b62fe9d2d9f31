// Connecting the printer manager and the weight module, and the life of the poll threads
// and the two bindings around them.
#include <algorithm>

#include "DriverLockScope.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/CPollThreads.h"
#include "dispatcher/CPrinterDriver.h"
#include "dispatcher/CWeightDriver.h"
#include "platform/text.h"

using namespace dispatcher;

namespace {

// Connects the dispatcher to its two device libraries and manages the threads that poll them.
// ConnectPLDriver and ConnectKVDriver each replace the old binding, load the library, then take
// the driver lock and question the device, filling m_info and m_state. A weight connection that
// fails these checks deletes its binding, while the printer binding stays. StartPollThreads hands
// the bindings to the poll threads as plain pointers, so the threads have to be stopped before
// FreeDrivers deletes them.
constexpr const char* kPrinterLibrary = "Stampry.dll";
// Tried in this order, passed to the loader exactly so.
constexpr const char* kWeightLibraryPaths[] = {
    "Storage Card//Lumera//Pondrel.dll",
    "Pondrel.dll",
    "..//Pondrel.dll",
};
constexpr std::int32_t kPrinterTimeout = 1000;
constexpr std::int32_t kWeightTimeout = 150;
constexpr std::int32_t kWeightSettingConnected = 5;
constexpr std::uint32_t kOtherIdentifierOffset = 0x10000;

void RaiseState(std::uint32_t& state, std::uint32_t atLeast) { state = std::max(state, atLeast); }

// "%1u.%1u.%1u.%1u" of the high and low 16 bits of two 32-bit words.
void FormatFourPartVersion(TextSlot& slot, std::uint32_t first, std::uint32_t second) {
    platform::Str16FormatToSlot(slot, u"%1u.%1u.%1u.%1u", first >> 16, first & 0xFFFF, second >> 16,
                                second & 0xFFFF);
}

// Steps 4 and 5 of the weight-module connection: true when the module answers at a
// setting that it accepts.
bool FindWeightModule(CWeightDriver& kv, std::int32_t firstError, std::int32_t& error) {
    error = firstError;
    if (error != 0) {
        // Tries up to 3 * 7 = 21 pairs, from outer 3 with inner 6 down to outer 1 with inner 0.
        // Both loops test the error, so the first pair that Probe answers with 0 ends the search
        // and remains the last one sent to the module.
        for (std::int32_t outer = 3; outer >= 1 && error != 0; --outer) {
            kv.SetOuter(outer);
            for (std::int32_t inner = 6; inner >= 0 && error != 0; --inner) {
                kv.SetInner(inner);
                error = kv.Probe();
            }
        }
        if (error != 0) return false;
        kv.Connected();
        return true;
    }
    std::int32_t setting = 0;
    kv.GetSetting(setting);
    if (setting == kWeightSettingConnected) {
        kv.Connected();
        return true;
    }
    // The module answered but reported another setting, so it is given setting 5 and CheckSetting
    // decides. The error is still 0 whichever way that goes; the verdict is the return value
    // alone.
    kv.SetInner(kWeightSettingConnected);
    return kv.CheckSetting() == 0;
}

}  // namespace

void CDispatcher::CreatePollThreads() {
    if (!m_pPollThreads) m_pPollThreads = new CPollThreads(m_hWnd);
}

void CDispatcher::StartPollThreads() {
    if (!m_pPollThreads) return;
    // The printer thread starts even with a null binding, which PollPrinterOnce allows for; the
    // weight thread starts only when there is a binding.
    m_pPollThreads->StartPrinterThread(m_pPLDriver);
    if (m_pKVDriver) m_pPollThreads->StartWeightThread(m_pKVDriver);
}

void CDispatcher::DeletePollThreads() {
    if (!m_pPollThreads) return;
    // Both workers run methods of this object, so they have to be joined before it is deleted.
    m_pPollThreads->StopWeightThread();
    m_pPollThreads->StopPrinterThread();
    delete m_pPollThreads;
    m_pPollThreads = nullptr;
}

void CDispatcher::FreeDrivers() {
    delete m_pKVDriver;   // frees the library
    m_pKVDriver = nullptr;
    delete m_pPLDriver;
    m_pPLDriver = nullptr;
}

void CDispatcher::ConnectPLDriver() {
    m_state.plState = kDeviceWorking;
    delete m_pPLDriver;
    m_pPLDriver = new CPrinterDriver;
    m_pPLDriver->Load(kPrinterLibrary);   // the binding stays when the library is missing

    DriverLockScope lock(m_pPollThreads);
    if (!lock.Held()) return;
    CPrinterDriver& pl = *m_pPLDriver;
    pl.SetTimeout(kPrinterTimeout);
    FormatFourPartVersion(m_info.plZeros1, 0, 0);
    FormatFourPartVersion(m_info.plZeros2, 0, 0);
    std::int32_t high = 0;
    std::int32_t low = 0;
    pl.GetManagerVersionHigh(high);
    pl.GetManagerVersionLow(low);
    FormatFourPartVersion(m_info.plManagerVersion, static_cast<std::uint32_t>(high),
                          static_cast<std::uint32_t>(low));
    // A nonzero answer ends the connection before the printer's own version is read. The state is
    // raised, but the binding object remains.
    if (pl.VersionsUnavailable() != 0) {
        RaiseState(m_state.plState, kDeviceNoBinding);
        return;
    }
    std::int32_t major = 0;
    std::int32_t minor = 0;
    pl.GetPrinterMajor(major);
    pl.GetPrinterMinor(minor);
    platform::Str16FormatToSlot(m_info.plPrinterVersion, u"%1u.%1u", static_cast<std::uint32_t>(major),
                                static_cast<std::uint32_t>(minor));
    m_state.plState = kDeviceWorking;
}

void CDispatcher::ConnectKVDriver() {
    m_kvPollingPaused = false;
    m_state.kvState = kDeviceWorking;
    delete m_pKVDriver;
    m_pKVDriver = new CWeightDriver;
    for (const char* path : kWeightLibraryPaths)
        if (m_pKVDriver->Load(path)) break;   // the binding stays when none loads

    DriverLockScope lock(m_pPollThreads);
    if (!lock.Held()) return;
    // The pointer doubles as the success mark: once it is null, the later steps skip themselves
    // and the null test further down raises kvState. The reference kv must not be used after this
    // has run.
    auto giveUp = [this] {
        delete m_pKVDriver;
        m_pKVDriver = nullptr;
    };
    CWeightDriver& kv = *m_pKVDriver;
    kv.SetTimeout(kWeightTimeout);
    std::int32_t error = kv.Probe();
    m_state.kvError = error;
    const bool found = FindWeightModule(kv, m_state.kvError, error);
    m_state.kvError = error;
    if (!found) giveUp();

    if (m_pKVDriver) {
        FormatFourPartVersion(m_info.kvLibraryVersion, m_pKVDriver->VersionHigh(), m_pKVDriver->VersionLow());
        char16_t name[CWeightDriver::kDeviceNameChars];
        m_pKVDriver->GetDeviceName(name);
        platform::Str16CopyToSlot(m_info.kvDeviceName, name);
        m_pKVDriver->SetMode(0);
        m_state.kvError = m_pKVDriver->CheckMode();
        if (m_state.kvError != 0)
            giveUp();
        else
            m_pKVDriver->GetAuxiliary(m_auxiliaryValue);
    }
    if (m_pKVDriver) {
        if (m_pKVDriver->NoIdentifier() != 0) {
            m_deviceIdentifier = kNoDeviceIdentifier;
        } else {
            std::int32_t v = 0;
            m_pKVDriver->GetIdentifier(v);
            const auto id = static_cast<std::uint32_t>(v);
            // The fixed module identifier is kept as it is and any other is moved up by 0x10000,
            // so 5 becomes 0x10005.
            m_deviceIdentifier = id == CWeightDriver::kFixedModuleIdentifier ? id : id + kOtherIdentifierOffset;
        }
    }
    if (!m_pKVDriver) {
        RaiseState(m_state.kvState, kDeviceNoBinding);
        return;
    }
    m_pKVDriver->GetMin(m_info.minWeight);
    m_pKVDriver->GetMax(m_info.maxWeight);
    m_pKVDriver->GetTareLimit(m_info.tareLimit);
    // The driver counts from 1 and the arrays from 0: interval 1 goes to intervals[0], and range 3
    // below goes to m_rangeMax[2].
    for (int i = 0; i < 4; ++i) m_pKVDriver->GetInterval(i + 1, m_info.intervals[i]);
    for (int range = 1; range <= 3; ++range) m_pKVDriver->GetRangeMax(range, m_rangeMax[range - 1]);
    m_state.kvState = kDeviceWorking;
}
