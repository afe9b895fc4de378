#pragma once
// Independent pieces of work spread over one thread per core, and the lock
// they take around what they share.

#include <cstddef>
#include <functional>

// Calls work(i) for every i below count, each exactly once, and returns when
// all are done. work must not throw.
void forEachOnAllCores(std::size_t count, const std::function<void(std::size_t)>& work);

// std::lock_guard-able; std::mutex is missing from the Windows toolchain.
class WorkLock {
public:
    WorkLock();
    ~WorkLock();
    WorkLock(const WorkLock&) = delete;
    WorkLock& operator=(const WorkLock&) = delete;
    void lock();
    void unlock();

private:
    void* state_;  // an SRWLOCK on Windows, a std::mutex elsewhere
};
