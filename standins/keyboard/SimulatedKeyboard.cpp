// The simulated scale keyboard and its delivery thread.
#include "SimulatedKeyboard.h"

#include <chrono>

namespace standins::keyboard {

// Queues key presses and hands them over on a worker thread that lives from Start to Stop. Press
// puts a key in the queue, Run takes it out and Deliver calls the callback. One mutex guards the
// queue and state, another the callback; where both are needed, the callback's is taken first,
// because a callback may call Stop.
SimulatedKeyboard& SimulatedKeyboard::Instance() {
    static SimulatedKeyboard keyboard;
    return keyboard;
}

SimulatedKeyboard::~SimulatedKeyboard() { Stop(); }

void SimulatedKeyboard::SetFunction(KBFunction callback) {
    std::lock_guard<std::recursive_mutex> running(callbackMutex_);
    callback_ = callback;
}

int SimulatedKeyboard::Start(int port) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (port != port_) return 0;
    if (started_) return 1;
    started_ = true;
    startedPort_ = port;
    // A number of its own for each thread: the first Start gives 1, Stop makes it 2, the next
    // Start 3. A thread still inside a callback across a restart thus sees that it is outdated.
    const unsigned generation = ++generation_;
    worker_ = std::thread([this, generation] { Run(generation); });
    return 1;
}

void SimulatedKeyboard::Stop() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_) return;
        started_ = false;
        startedPort_ = -1;
        ++generation_;
        queue_.clear();
        // Taken out under the lock but joined after it, since the thread needs the mutex to end.
        // It also leaves worker_ empty for the next Start.
        worker = std::move(worker_);
    }
    wake_.notify_all();
    // Stop called from the callback: the thread ends by itself once the callback returns.
    if (worker.get_id() == std::this_thread::get_id()) worker.detach();
    else if (worker.joinable()) worker.join();
    // Clearing the queue may have made it idle, so waiters must look again.
    idle_.notify_all();
}

bool SimulatedKeyboard::Connected() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

void SimulatedKeyboard::SetPort(int port) {
    std::lock_guard<std::mutex> lock(mutex_);
    port_ = port;
}

bool SimulatedKeyboard::Press(int keyFunction) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_) return false;
        queue_.push_back(keyFunction);
    }
    wake_.notify_all();
    return true;
}

bool SimulatedKeyboard::WaitIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return queue_.empty() && !handing_; });
}

KeyboardInfo SimulatedKeyboard::Info() {
    KeyboardInfo info{};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        info.started = started_ ? 1 : 0;
        info.port = port_;
        info.startedPort = startedPort_;
        info.delivered = delivered_;
        info.dropped = dropped_;
    }
    // Taken only after mutex_ is released: holding both in this order could deadlock with a
    // callback that calls Stop. Info therefore waits for a running callback.
    std::lock_guard<std::recursive_mutex> running(callbackMutex_);
    info.callbackSet = callback_ ? 1 : 0;
    return info;
}

void SimulatedKeyboard::Reset() {
    Stop();
    SetFunction(nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    port_ = kDefaultPort;
    delivered_ = 0;
    dropped_ = 0;
}

void SimulatedKeyboard::Run(unsigned generation) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return generation_ != generation || !queue_.empty(); });
        // Checked before the queue, so that an ended thread takes no press meant for its
        // successor.
        if (generation_ != generation) break;
        const int keyFunction = queue_.front();
        queue_.pop_front();
        handing_ = true;
        lock.unlock();
        Deliver(keyFunction);
        lock.lock();
        handing_ = false;
        idle_.notify_all();
    }
}

void SimulatedKeyboard::Deliver(int keyFunction) {
    bool handed = false;
    {
        std::lock_guard<std::recursive_mutex> running(callbackMutex_);
        if (callback_) {
            callback_(keyFunction);
            handed = true;
        }
    }
    // Counted before Run clears handing_, so a successful WaitIdle finds the press in the
    // counters.
    std::lock_guard<std::mutex> lock(mutex_);
    ++(handed ? delivered_ : dropped_);
}

}  // namespace standins::keyboard
