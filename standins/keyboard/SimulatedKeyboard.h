// The simulated scale keyboard: presses queued by tests or the simulator panel, handed to the
// registered callback one by one on a thread of the keyboard's own, from Start to Stop.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Klavrin.h"
#include "KlavrinSim.h"

namespace standins::keyboard {

class SimulatedKeyboard {
public:
    static SimulatedKeyboard& Instance();
    ~SimulatedKeyboard();   // stops the thread (also when the library is unloaded started)

    // The library's functions.
    void SetFunction(KBFunction callback);
    int Start(int port);
    void Stop();
    bool Connected();

    // The test side.
    void SetPort(int port);
    bool Press(int keyFunction);
    bool WaitIdle(int timeoutMs);
    KeyboardInfo Info();
    void Reset();

private:
    SimulatedKeyboard() = default;
    void Run(unsigned generation);
    void Deliver(int keyFunction);

    std::mutex mutex_;
    std::condition_variable wake_;   // a press queued, or the thread is to end
    std::condition_variable idle_;   // the queue ran empty
    std::deque<int> queue_;
    std::thread worker_;
    unsigned generation_ = 0;        // each Start and Stop ends the thread of the one before
    bool started_ = false;
    bool handing_ = false;           // a press is with the callback right now
    int port_ = kDefaultPort;
    int startedPort_ = -1;
    int delivered_ = 0;
    int dropped_ = 0;

    // Held while the callback runs, so that SetFunction waits for a running callback. Recursive:
    // a callback may itself register another one.
    std::recursive_mutex callbackMutex_;
    KBFunction callback_ = nullptr;
};

}  // namespace standins::keyboard
