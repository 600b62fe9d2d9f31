// The weight and printer poll threads, their stores and the driver and data locks.
#include "dispatcher/CPollThreads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "dispatcher/CDispatcher.h"
#include "dispatcher/CPrinterDriver.h"
#include "dispatcher/CWeightDriver.h"
#include "platform/window.h"

namespace {
// Runs two worker threads that poll the weight and printer bindings, keep the latest reading of
// each in a store and post a message to the target window when a reading changes. A cycle holds
// the driver lock while it reads the binding and takes the data lock inside it just to copy a
// changed reading. The getters take the data lock alone, so they do not wait for a device call.
// Starting a thread first stops and joins its predecessor, and only then replaces the binding
// pointer.
constexpr std::chrono::milliseconds kLockWait(CPollThreads::kLockWaitMs);
}

void CPollThreads::StopSignal::Raise() {
    // The flag is set before the mutex is taken. Pause holds the mutex from its test of the flag
    // until it sleeps, so it either sees the flag or is already asleep when the notification
    // comes.
    flag.exchange(1);
    std::lock_guard lock(mutex);
    wake.notify_all();
}

void CPollThreads::StopSignal::Pause(int ms) {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Raised(); });
}

CPollThreads::CPollThreads(platform::HWND target) : m_hTarget(target) {}

CPollThreads::~CPollThreads() {
    StopWeightThread();
    StopPrinterThread();
}

// The workers run below normal priority, so the host's own thread is served first.
void CPollThreads::LowerPriority() {
    const pid_t thread = gettid();
    // -1 is also a genuine nice value, so only errno tells a failed getpriority apart. A higher
    // nice value means a lower priority: 0 becomes 1.
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice + 1);
}

// A thread that cannot be created leaves its thread object empty: the dispatcher then simply
// receives no messages from it.
void CPollThreads::StartThread(std::thread& thread, StopSignal& stop, void (CPollThreads::*proc)()) {
    // A stop leaves the flag at 1, and without this reset a restarted thread would leave its loop
    // at once. The old thread must be joined by now, because assigning to a joinable std::thread
    // terminates the program.
    stop.flag.exchange(0);
    try {
        thread = std::thread(proc, this);
    } catch (const std::system_error&) {
        thread = std::thread();
    }
}

void CPollThreads::StartWeightThread(CWeightDriver* binding) {
    StopWeightThread();
    m_pWeightDriver = binding;
    StartThread(m_weightThread, m_weightStop, &CPollThreads::WeightThreadProc);
}

void CPollThreads::StartPrinterThread(CPrinterDriver* binding) {
    StopPrinterThread();
    m_pPrinterDriver = binding;
    StartThread(m_printerThread, m_printerStop, &CPollThreads::PrinterThreadProc);
}

void CPollThreads::StopWeightThread() {
    if (!m_weightThread.joinable()) return;
    m_weightStop.Raise();
    m_weightThread.join();
}

void CPollThreads::StopPrinterThread() {
    if (!m_printerThread.joinable()) return;
    m_printerStop.Raise();
    m_printerThread.join();
}

void CPollThreads::WeightThreadProc() {
    LowerPriority();
    m_weightPrevious = WeightValues{};
    while (!m_weightStop.Raised()) {
        PollWeightOnce();
        m_weightStop.Pause(kWeightPauseMs);
    }
}

void CPollThreads::PrinterThreadProc() {
    LowerPriority();
    m_printerPrevious = PrinterValues{};
    while (!m_printerStop.Raised()) {
        PollPrinterOnce();
        m_printerStop.Pause(kPrinterPauseMs);
    }
}

// All four values are read in every cycle, so that a change stores a whole new reading
// (never a new error beside readings of an earlier cycle).
bool CPollThreads::PollWeightOnce() {
    if (LockDriver(true) != 0) return false;
    WeightValues now;
    if (m_pWeightDriver) {
        now.error = m_pWeightDriver->GetError();
        m_pWeightDriver->GetWeight(now.weight);
        m_pWeightDriver->GetTare(now.tare);
        m_pWeightDriver->GetStatus(now.status);
    }
    bool changed = false;
    // The previous reading moves on only together with the store. When the data lock times out,
    // the next cycle still sees a difference and tries again.
    if (!(now == m_weightPrevious) && m_dataLock.try_lock_for(kLockWait)) {
        m_weightPrevious = now;
        m_weightStore = now;
        m_dataLock.unlock();
        changed = true;
    }
    LockDriver(false);
    // Posted after both locks are released, so the receiver can fetch the new values without
    // waiting for this cycle.
    if (changed) platform::PostMessage(m_hTarget, WM_DISPATCHER_KV_CHANGED, 0, 0);
    return changed;
}

bool CPollThreads::PollPrinterOnce() {
    if (LockDriver(true) != 0) return false;
    PrinterValues now;
    if (m_pPrinterDriver) {
        now.error = m_pPrinterDriver->GetError();
        m_pPrinterDriver->GetFlags(now.flags);
    }
    bool changed = false;
    if (!(now == m_printerPrevious) && m_dataLock.try_lock_for(kLockWait)) {
        m_printerPrevious = now;
        m_printerStore = now;
        m_dataLock.unlock();
        changed = true;
    }
    LockDriver(false);
    if (changed) platform::PostMessage(m_hTarget, WM_DISPATCHER_PL_CHANGED, 0, 0);
    return changed;
}

std::int32_t CPollThreads::GetWeightData(double& weight, double& tare, std::int32_t& status) {
    // On a timeout the caller's variables keep their old contents.
    if (!m_dataLock.try_lock_for(kLockWait)) return kStoreTimedOut;
    weight = m_weightStore.weight;
    tare = m_weightStore.tare;
    status = m_weightStore.status;
    std::int32_t error = m_weightStore.error;
    m_dataLock.unlock();
    return error;
}

std::int32_t CPollThreads::GetPrinterData(std::int32_t& flags) {
    if (!m_dataLock.try_lock_for(kLockWait)) return kStoreTimedOut;
    flags = m_printerStore.flags;
    std::int32_t error = m_printerStore.error;
    m_dataLock.unlock();
    return error;
}

int CPollThreads::LockDriver(bool take) {
    if (!take) {
        m_driverLock.unlock();
        return 0;
    }
    // The thread that took the lock must also release it, and only after a result of 0.
    return m_driverLock.try_lock_for(kLockWait) ? 0 : kLockTimedOut;
}
