// Win32 threads: Debian's mingw-w64 with win32 threads has no std::thread.
#include <windows.h>

#include <atomic>
#include <vector>

#include "builder/parallel.h"

namespace {

// Shared by the caller and every thread it starts; it lives on the caller's stack, so all threads
// are joined before it goes out of scope.
struct SharedWork {
    const std::function<void(std::size_t)>* work;
    std::size_t count;
    // Post-increment hands out each index once, whichever thread asks.
    std::atomic<std::size_t> next{0};

    void run() {
        for (std::size_t i = next++; i < count; i = next++) (*work)(i);
    }
};

DWORD WINAPI runWorker(LPVOID shared) {
    static_cast<SharedWork*>(shared)->run();
    return 0;
}

}  // namespace

void forEachOnAllCores(std::size_t count, const std::function<void(std::size_t)>& work) {
    SharedWork shared;
    shared.work = &work;
    shared.count = count;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // The caller counts as one worker, so at most workers - 1 threads are started; a count of 0
    // starts none.
    std::size_t workers = system.dwNumberOfProcessors;
    if (workers > count) workers = count;
    std::vector<HANDLE> threads;
    for (std::size_t w = 1; w < workers; ++w) {
        HANDLE thread = CreateThread(nullptr, 0, runWorker, &shared, 0, nullptr);
        if (thread) threads.push_back(thread);  // fewer threads still finish the work
    }
    shared.run();
    // Each thread is waited for before its handle is closed and before shared leaves scope.
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

// The pointer member itself serves as the SRWLOCK's storage.
static_assert(sizeof(SRWLOCK) == sizeof(void*), "an SRWLOCK is one pointer");
WorkLock::WorkLock() : state_(nullptr) {}  // SRWLOCK_INIT
WorkLock::~WorkLock() = default;
void WorkLock::lock() { AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&state_)); }
void WorkLock::unlock() { ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&state_)); }

struct MemoryBudget::State {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE freed = CONDITION_VARIABLE_INIT;
    std::uintmax_t size = 0;
    std::uintmax_t used = 0;
};

MemoryBudget::MemoryBudget(std::uintmax_t bytes) : state_(new State) { state_->size = bytes; }
MemoryBudget::~MemoryBudget() { delete state_; }

void MemoryBudget::take(std::uintmax_t bytes) {
    AcquireSRWLockExclusive(&state_->lock);
    // The same test as the POSIX version, in a loop, so a waiter woken without room sleeps again.
    while (state_->used != 0 && (state_->used > state_->size || bytes > state_->size - state_->used))
        SleepConditionVariableSRW(&state_->freed, &state_->lock, INFINITE, 0);
    state_->used += bytes;
    ReleaseSRWLockExclusive(&state_->lock);
}

void MemoryBudget::give(std::uintmax_t bytes) {
    AcquireSRWLockExclusive(&state_->lock);
    state_->used -= bytes;
    ReleaseSRWLockExclusive(&state_->lock);
    // Waiters are woken after the lock is released; each rechecks the room itself.
    WakeAllConditionVariable(&state_->freed);
}
