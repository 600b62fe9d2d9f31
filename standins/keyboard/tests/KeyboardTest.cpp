// The keyboard library as a host uses it, loaded by name with its four functions looked up:
// the port it starts on, presses handed to the callback on the library's thread in order,
// presses refused or dropped, and a replaced callback that is no longer running.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "Klavrin.h"
#include "KlavrinSim.h"

#include "platform/library.h"

namespace standins::keyboard {
namespace {

using namespace platform;

// What the callbacks saw; the callbacks are plain functions, as the host's is.
struct Seen {
    // Guards both vectors: the callback fills them on the library's thread while the test reads
    // them on its own.
    std::mutex mutex;
    std::vector<int> functions;
    std::vector<std::thread::id> threads;
};
// Global because the callback type carries no context pointer.
Seen g_seen;

// Adds one entry to each vector per press, so equal indexes belong to the same press.
void RecordingCallback(int keyFunction) {
    std::lock_guard<std::mutex> lock(g_seen.mutex);
    g_seen.functions.push_back(keyFunction);
    g_seen.threads.push_back(std::this_thread::get_id());
}

class StandinsKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = LoadLibrary(kLibraryName);
        ASSERT_NE(library_, nullptr) << LibraryLastError();
        setFunction_ = GetProc<decltype(&SetKBFunction)>(library_, "SetKBFunction");
        start_ = GetProc<decltype(&Start)>(library_, "Start");
        stop_ = GetProc<decltype(&Stop)>(library_, "Stop");
        connected_ = GetProc<decltype(&GetConnected)>(library_, "GetConnected");
        ASSERT_TRUE(setFunction_ && start_ && stop_ && connected_);
        ResetKeyboard();
        // Cleared after the reset, which has stopped the keyboard and removed the callback, so
        // nothing from an earlier test is added afterwards.
        std::lock_guard<std::mutex> lock(g_seen.mutex);
        g_seen.functions.clear();
        g_seen.threads.clear();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the library may not
        // have been loaded.
        if (!library_) return;
        // Ends the keyboard's thread and removes the callback before this fixture gives up its
        // hold on the library.
        ResetKeyboard();
        FreeLibrary(library_);
    }

    // The host's start: ports 0 to 3 until one answers; the port, or -1.
    int StartOnFirstPort() {
        for (int port = 0; port <= 3; ++port)
            if (start_(port) > 0) return port;
        return -1;
    }

    HMODULE library_ = nullptr;
    decltype(&SetKBFunction) setFunction_ = nullptr;
    decltype(&Start) start_ = nullptr;
    decltype(&Stop) stop_ = nullptr;
    decltype(&GetConnected) connected_ = nullptr;
};

TEST_F(StandinsKeyboardTest, StartsOnlyOnTheKeyboardsPort) {
    // With -1 none of the ports 0 to 3 matches, so the search returns -1 and startedPort stays -1
    // too. The same comparisons therefore serve the attached and the missing keyboard.
    for (int port : {0, 1, 3, -1}) {
        SCOPED_TRACE("keyboard on port " + std::to_string(port));
        ResetKeyboard();
        SetKeyboardPort(port);
        EXPECT_EQ(StartOnFirstPort(), port);
        EXPECT_EQ(connected_(), port >= 0 ? 1 : 0);
        EXPECT_EQ(GetKeyboardInfo().startedPort, port);
    }
}

TEST_F(StandinsKeyboardTest, StartingAgainOnItsPortKeepsItStarted) {
    ASSERT_EQ(start_(kDefaultPort), 1);
    EXPECT_EQ(start_(kDefaultPort), 1);
    // Port 2 is refused because the keyboard answers on 1, and the refusal leaves the running
    // start alone, as the next check shows.
    EXPECT_EQ(start_(kDefaultPort + 1), 0);
    EXPECT_EQ(connected_(), 1);
    stop_();
    EXPECT_EQ(connected_(), 0);
    stop_();   // a second stop does nothing
    EXPECT_EQ(start_(kDefaultPort), 1);
}

TEST_F(StandinsKeyboardTest, PressesReachTheCallbackInOrderOnTheKeyboardsThread) {
    setFunction_(RecordingCallback);
    ASSERT_EQ(start_(kDefaultPort), 1);
    // Tare comes twice, so the expected order 1, 2, 4, 5, 2 also shows that equal presses are not
    // merged.
    const std::vector<int> pressed = {kKeyZero, kKeyTare, kKeyFeed, kKeyPrint, kKeyTare};
    for (int key : pressed) ASSERT_TRUE(PressKey(key));
    // Waits before taking the lock below; holding it here would block the recording callback and
    // the wait would time out.
    ASSERT_TRUE(WaitKeysDelivered());
    std::lock_guard<std::mutex> lock(g_seen.mutex);
    EXPECT_EQ(g_seen.functions, pressed);
    for (std::thread::id id : g_seen.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, g_seen.threads.front());
    }
    EXPECT_EQ(GetKeyboardInfo().delivered, static_cast<int>(pressed.size()));
}

TEST_F(StandinsKeyboardTest, PressesWhileStoppedOrWithoutCallbackGoNowhere) {
    EXPECT_FALSE(PressKey(kKeyPrint));   // not started
    ASSERT_EQ(start_(kDefaultPort), 1);
    ASSERT_TRUE(PressKey(kKeyPrint));    // started, but nobody listens
    ASSERT_TRUE(WaitKeysDelivered());
    // Only the press made while started counts as dropped; the one refused before the start never
    // reached the queue.
    EXPECT_EQ(GetKeyboardInfo().dropped, 1);
    setFunction_(RecordingCallback);
    // Removing a callback that was set before must have the same effect as never setting one.
    setFunction_(nullptr);
    ASSERT_TRUE(PressKey(kKeyFeed));
    ASSERT_TRUE(WaitKeysDelivered());
    EXPECT_EQ(GetKeyboardInfo().delivered, 0);
    std::lock_guard<std::mutex> lock(g_seen.mutex);
    EXPECT_TRUE(g_seen.functions.empty());
}

// A callback held inside until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
};
// Points at the running test's local gate, as the callback receives nothing but the key.
Gate* g_gate = nullptr;

void GatedCallback(int) {
    std::unique_lock<std::mutex> lock(g_gate->mutex);
    g_gate->entered = true;
    g_gate->changed.notify_all();
    // Waiting releases the gate's mutex, so the test can open the gate, while the library still
    // holds its own callback lock.
    g_gate->changed.wait(lock, [] { return g_gate->open; });
}

TEST_F(StandinsKeyboardTest, ReplacingTheCallbackWaitsForTheOneRunning) {
    Gate gate;
    g_gate = &gate;
    setFunction_(GatedCallback);
    ASSERT_EQ(start_(kDefaultPort), 1);
    ASSERT_TRUE(PressKey(kKeyZero));
    {
        std::unique_lock<std::mutex> lock(gate.mutex);
        // Makes sure the callback is inside before the replacement starts; otherwise the
        // replacement could finish first and prove nothing.
        ASSERT_TRUE(gate.changed.wait_for(lock, std::chrono::seconds(5), [&] { return gate.entered; }));
    }
    // Needs a thread of its own, because the call blocks until the gate opens and this test is
    // what opens it.
    auto replaced = std::async(std::launch::async, [this] { setFunction_(nullptr); });
    // Still pending after 50 ms means that SetKBFunction is waiting for the callback. If it did
    // not wait, the future would normally be ready by now.
    EXPECT_EQ(replaced.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.open = true;
    }
    gate.changed.notify_all();
    EXPECT_EQ(replaced.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The finished replacement shows that the callback has returned, so nothing uses the local
    // gate any more.
    g_gate = nullptr;
}

// Atomic because the test writes it and the library's thread reads it.
std::atomic<decltype(&Stop)> g_stopFromCallback{nullptr};

// Runs Stop on the keyboard's own thread, which cannot join itself and is detached instead.
void StoppingCallback(int) { g_stopFromCallback.load()(); }

TEST_F(StandinsKeyboardTest, ACallbackMayStopTheKeyboard) {
    g_stopFromCallback = stop_;
    setFunction_(StoppingCallback);
    ASSERT_EQ(start_(kDefaultPort), 1);
    ASSERT_TRUE(PressKey(kKeyPrint));
    // Returns once the callback is back and the queue is empty, so the stop has taken effect
    // before the check.
    ASSERT_TRUE(WaitKeysDelivered());
    EXPECT_EQ(connected_(), 0);
    setFunction_(RecordingCallback);
    ASSERT_EQ(start_(kDefaultPort), 1);   // a new thread serves the next start
    ASSERT_TRUE(PressKey(kKeyFeed));
    ASSERT_TRUE(WaitKeysDelivered());
    std::lock_guard<std::mutex> lock(g_seen.mutex);
    // Only the second press is here: the first went to StoppingCallback, which records nothing.
    EXPECT_EQ(g_seen.functions, std::vector<int>{kKeyFeed});
}

}  // namespace
}  // namespace standins::keyboard
