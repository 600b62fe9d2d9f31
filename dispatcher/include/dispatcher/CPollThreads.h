// CPollThreads: the two worker threads that keep asking the weight module and the printer
// manager for their current values, so that the dispatcher's thread never waits on a
// device. Each thread keeps what it read in a small store and, only when something changed,
// posts a message to the dispatcher window (0x40F weight, 0x410 printer); the dispatcher then
// takes the values over on its own thread with GetWeightData / GetPrinterData.
//
// Locks: the driver lock serialises every ExecCommand call of both libraries, from any
// thread (the dispatcher takes it around its own calls with LockDriver); the data lock
// protects the two stores. The driver lock is always taken first; the dispatcher's thread
// takes the data lock only while it does not hold the driver lock. Both waits are bounded
// by 3000 ms.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/types.h"

class CWeightDriver;
class CPrinterDriver;

class CPollThreads {
public:
    static constexpr int kWeightPauseMs = 125;
    static constexpr int kPrinterPauseMs = 450;
    static constexpr int kLockWaitMs = 3000;
    static constexpr int kLockTimedOut = 0x102;   // LockDriver: the wait ran out
    static constexpr std::int32_t kStoreTimedOut = -1;

    // target: the dispatcher window that receives the posts.
    explicit CPollThreads(platform::HWND target);
    ~CPollThreads();   // stops both threads
    CPollThreads(const CPollThreads&) = delete;
    CPollThreads& operator=(const CPollThreads&) = delete;

    // Start a thread on the binding (not owned; it must outlive the thread). A thread that
    // runs already is stopped first.
    void StartWeightThread(CWeightDriver* binding);
    void StartPrinterThread(CPrinterDriver* binding);
    // Ask the thread to end and wait until it has; a thread that is not running is skipped.
    void StopWeightThread();
    void StopPrinterThread();
    bool WeightThreadRunning() const { return m_weightThread.joinable(); }
    bool PrinterThreadRunning() const { return m_printerThread.joinable(); }

    // The stored values: the stored error is returned and the values copied out; when the
    // data lock cannot be taken within 3000 ms, -1 is returned and the outputs are left alone.
    std::int32_t GetWeightData(double& weight, double& tare, std::int32_t& status);
    std::int32_t GetPrinterData(std::int32_t& flags);

    // take: wait up to 3000 ms for the driver lock; 0 when taken, else kLockTimedOut.
    // !take: release the lock this thread holds (returns 0).
    int LockDriver(bool take);

    // One cycle of a worker: read the device under the driver lock, store and post on a
    // change. True when the values changed.
    bool PollWeightOnce();
    bool PollPrinterOnce();

private:
    struct WeightValues {
        std::int32_t error = 0;
        double weight = 0;
        double tare = 0;
        std::int32_t status = 0;
        bool operator==(const WeightValues&) const = default;
    };
    struct PrinterValues {
        std::int32_t error = 0;
        std::int32_t flags = 0;
        bool operator==(const PrinterValues&) const = default;
    };
    // A worker's stop flag and the pause it sleeps between cycles, cut short by a stop.
    struct StopSignal {
        std::atomic<std::int32_t> flag{0};
        std::mutex mutex;
        std::condition_variable wake;
        void Raise();
        bool Raised() const { return flag.load() != 0; }
        void Pause(int ms);
    };

    void StartThread(std::thread& thread, StopSignal& stop, void (CPollThreads::*proc)());
    void WeightThreadProc();
    void PrinterThreadProc();
    static void LowerPriority();

    std::thread m_weightThread;
    std::thread m_printerThread;
    WeightValues m_weightStore;
    PrinterValues m_printerStore;
    std::recursive_timed_mutex m_driverLock;
    std::timed_mutex m_dataLock;
    CWeightDriver* m_pWeightDriver = nullptr;
    CPrinterDriver* m_pPrinterDriver = nullptr;

    platform::HWND m_hTarget;
    StopSignal m_weightStop;
    StopSignal m_printerStop;
    WeightValues m_weightPrevious;    // the weight thread's last cycle
    PrinterValues m_printerPrevious;  // the printer thread's last cycle
};
