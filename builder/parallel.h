#pragma once
// Independent pieces of work spread over one thread per core, and the lock
// they take around what they share.

#include <cstddef>
#include <cstdint>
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

// Memory shared by pieces of work running at once: each takes what it will
// need before it starts, waiting while that does not fit, and gives it back
// when done. A piece that needs more than the whole budget runs alone.
class MemoryBudget {
public:
    explicit MemoryBudget(std::uintmax_t bytes);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;
    void take(std::uintmax_t bytes);
    void give(std::uintmax_t bytes);

private:
    struct State;
    State* state_;
};

// Holds its share of a budget for as long as it lives.
class BudgetShare {
public:
    BudgetShare(MemoryBudget& budget, std::uintmax_t bytes) : budget_(budget), bytes_(bytes) { budget_.take(bytes_); }
    ~BudgetShare() { budget_.give(bytes_); }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

private:
    MemoryBudget& budget_;
    std::uintmax_t bytes_;
};
