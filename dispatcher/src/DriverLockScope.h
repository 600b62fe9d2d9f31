// The driver lock around the dispatcher's own ExecCommand calls: while the poll threads
// exist, every call into the libraries from the dispatcher's thread holds it (waiting at most
// 3000 ms); without poll threads there is no one to serialise with and the scope is free.
#pragma once

#include "dispatcher/CPollThreads.h"

class DriverLockScope {
public:
    explicit DriverLockScope(CPollThreads* threads)
        : m_pThreads(threads), m_held(threads == nullptr || threads->LockDriver(true) == 0) {}
    ~DriverLockScope() {
        if (m_pThreads && m_held) m_pThreads->LockDriver(false);
    }
    DriverLockScope(const DriverLockScope&) = delete;
    DriverLockScope& operator=(const DriverLockScope&) = delete;

    // False when the lock could not be taken: the operation then does nothing.
    bool Held() const { return m_held; }

private:
    CPollThreads* m_pThreads;
    bool m_held;
};
