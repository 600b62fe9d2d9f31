// What a stand-in library with one ExecCommand keeps for its tests: the command codes it was
// sent, oldest first (the newest 65536, so that a host polling for hours stays small), and
// whether a call came in while another one was still inside the library.
//
//   int Exec(int code, void* data) {
//       standins::CommandLog::Call call(log_, code);
//       if (call.Overlapped()) ...;
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>

namespace standins {

class CommandLog {
public:
    // One call into the library, from its start to its end.
    class Call {
    public:
        Call(CommandLog& log, int code) : log_(log), overlapped_(log.inside_.fetch_add(1) > 0) { log.Add(code); }
        ~Call() { log_.inside_.fetch_sub(1); }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        bool Overlapped() const { return overlapped_; }

    private:
        CommandLog& log_;
        bool overlapped_;
    };

    // With codes null: the number of codes in the log; else copies at most maxCodes of them
    // and returns how many it copied.
    int Copy(int* codes, int maxCodes) {
        std::lock_guard lock(mutex_);
        if (!codes) return static_cast<int>(codes_.size());
        const int n = std::min(static_cast<int>(codes_.size()), std::max(maxCodes, 0));
        std::copy_n(codes_.begin(), n, codes);
        return n;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        codes_.clear();
    }

private:
    static constexpr std::size_t kLength = 1 << 16;

    void Add(int code) {
        std::lock_guard lock(mutex_);
        if (codes_.size() == kLength) codes_.pop_front();
        codes_.push_back(code);
    }

    std::mutex mutex_;
    std::deque<int> codes_;
    std::atomic<int> inside_{0};
};

}  // namespace standins
