// Taking over the weight module's and the printer's new data into the live WeighingState,
// and the printer readiness bits derived from the printer flags.
#include <algorithm>

#include "DriverLockScope.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/CPollThreads.h"
#include "dispatcher/CPrinterDriver.h"
#include "dispatcher/CWeightDriver.h"

using namespace dispatcher;

namespace {

// Printer flags as the printer manager reports them.
constexpr std::uint32_t kFlagOnline = 0x01;
constexpr std::uint32_t kFlagBlockA = 0x02;      // together with kFlagBlockB: no printing
constexpr std::uint32_t kFlagPrintableA = 0x04;  // this or kFlagPrintableB needed to print
constexpr std::uint32_t kFlagFault = 0x08;
constexpr std::uint32_t kFlagCommand3 = 0x10;
constexpr std::uint32_t kFlagPrintableB = 0x20;
constexpr std::uint32_t kFlagBlockB = 0x40;
constexpr std::uint32_t kFlagState83 = 0x80;
constexpr std::uint32_t kFlagState80 = 0x100;

// The printer's answer that leaves flags and readiness bits as they were.
constexpr std::int32_t kPrinterPassThrough = -20;

void RaiseState(std::uint32_t& state, std::uint32_t atLeast) { state = std::max(state, atLeast); }

bool Has(std::uint32_t flags, std::uint32_t bit) { return (flags & bit) != 0; }

// The readiness bits 0 to 2 and the states of flags 0x80 and 0x100; bit 3 is kept.
void DeriveReadiness(WeighingState& state, bool pieceGoods) {
    const std::uint32_t f = state.plFlags;
    const bool ready = Has(f, kFlagOnline) && !Has(f, kFlagFault) && !Has(f, kFlagState83);
    const bool canPrint = ready && (Has(f, kFlagPrintableA) || Has(f, kFlagPrintableB)) &&
                          !(Has(f, kFlagBlockA) && Has(f, kFlagBlockB)) && !Has(f, kFlagState80);
    const bool weightAllows = pieceGoods || Has(state.kvStatus, kKVStable);
    std::uint32_t bits = state.readiness & kReadyLastCommand5;
    if (canPrint && weightAllows) bits |= kReadyPrintAllowed;
    if (ready) bits |= kReadyPrinter;
    if (canPrint && Has(f, kFlagCommand3)) bits |= kReadyCommand3;
    state.readiness = bits;
    if (Has(f, kFlagState83)) RaiseState(state.plState, kDevicePLFlag80);
    if (Has(f, kFlagState80)) RaiseState(state.plState, kDevicePLFlag100);
}

}  // namespace

void CDispatcher::PollKV() {
    if (!m_kvReread || m_kvPollingPaused || m_state.kvState == kDeviceNotConnected || m_goods.pieceGoods == 1)
        return;
    const std::int32_t previousError = m_state.kvError;
    const std::uint32_t previousStatus = m_state.kvStatus;
    m_state.weight = 0;
    m_state.tare = 0;
    m_state.kvStatus = 0;
    m_state.kvError = 0;
    m_state.kvState = kDeviceWorking;
    m_kvReread = false;

    bool changed = false;
    if (!m_pKVDriver) {
        m_state.kvState = kDeviceNoBinding;
    } else {
        double weight = 0;
        double tare = 0;
        std::int32_t status = 0;
        std::int32_t error = CPollThreads::kStoreTimedOut;
        if (m_pPollThreads) {
            error = m_pPollThreads->GetWeightData(weight, tare, status);
        } else {
            error = m_pKVDriver->GetError();
            m_pKVDriver->GetWeight(weight);
            m_pKVDriver->GetTare(tare);
            m_pKVDriver->GetStatus(status);
        }
        const auto newStatus = static_cast<std::uint32_t>(status);
        changed = error != previousError || (error == 0 && newStatus != previousStatus);
        m_state.kvError = error;
        if (error != 0) RaiseState(m_state.kvState, kDeviceKVError);
        if (m_state.kvState == kDeviceWorking) {
            m_state.weight = weight;
            m_state.tare = tare;
            m_state.kvStatus = newStatus;
        }
    }
    UpdatePLStatus(0);   // printing allowed depends on the weight status
    if (changed) NotifyHost(kNotifyWeighing);
}

// With notify 1 the printer's new reading is taken over; with notify 0 the readiness is
// derived again from the last reading (its error and the flags read with it), so a printer
// error stays in force until the printer reports otherwise.
void CDispatcher::UpdatePLStatus(int notify) {
    if (notify == 1 && !m_plReread) return;
    if (m_state.plState == kDeviceNotConnected) {
        m_state.readiness = 0;
        return;
    }
    if (notify == 1) m_plReread = false;
    const std::int32_t previousError = m_state.plError;
    const std::uint32_t previousFlags = m_state.plFlags;
    // Only a new reading starts the state afresh: a derivation keeps a refused command (11)
    // shown until the printer is read again.
    if (notify == 1) m_state.plState = kDeviceWorking;

    bool changed = false;
    if (!m_pPLDriver) {
        m_state.plFlags = 0;
        m_state.plState = kDeviceNoBinding;
    } else {
        std::int32_t error = m_state.plError;
        std::int32_t flags = m_plFlagsRead;
        if (notify == 1) {
            error = CPollThreads::kStoreTimedOut;
            flags = 0;
            if (m_pPollThreads) {
                error = m_pPollThreads->GetPrinterData(flags);
            } else {
                error = m_pPLDriver->GetError();
                m_pPLDriver->GetFlags(flags);
            }
            m_plFlagsRead = flags;
            const auto newFlags = static_cast<std::uint32_t>(flags);
            changed = error != previousError || (error == 0 && newFlags != previousFlags);
        }
        m_state.plError = error;
        if (error == kPrinterPassThrough) return;
        if (error != 0) {
            m_state.plFlags = 0;
            RaiseState(m_state.plState, kDevicePLError);
        } else {
            m_state.plFlags = static_cast<std::uint32_t>(flags);
        }
    }
    DeriveReadiness(m_state, m_goods.pieceGoods == 1);
    if (changed && notify == 1) NotifyHost(kNotifyPrinter);
}
