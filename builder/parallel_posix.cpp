/*
 * Spreads work over the cores with standard threads: each worker, the caller included, takes the
 * next index from one atomic counter until count is passed. WorkLock owns a heap std::mutex, and
 * MemoryBudget keeps its used bytes under a mutex, waking every waiter on each give.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "builder/parallel.h"

void forEachOnAllCores(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    // hardware_concurrency may return 0; then no thread is started and the caller does all the
    // work.
    std::size_t workers = std::thread::hardware_concurrency();
    if (workers > count) workers = count;
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
}

WorkLock::WorkLock() : state_(new std::mutex) {}
WorkLock::~WorkLock() { delete static_cast<std::mutex*>(state_); }
void WorkLock::lock() { static_cast<std::mutex*>(state_)->lock(); }
void WorkLock::unlock() { static_cast<std::mutex*>(state_)->unlock(); }

struct MemoryBudget::State {
    std::mutex lock;
    std::condition_variable freed;
    std::uintmax_t size;
    std::uintmax_t used = 0;
};

MemoryBudget::MemoryBudget(std::uintmax_t bytes) : state_(new State) { state_->size = bytes; }
MemoryBudget::~MemoryBudget() { delete state_; }

void MemoryBudget::take(std::uintmax_t bytes) {
    std::unique_lock<std::mutex> lock(state_->lock);
    state_->freed.wait(lock, [&] {
        // An empty budget always admits, so a piece larger than the whole runs alone, and while
        // used exceeds size nothing else enters. With size 100 and used 60, a take of 40 goes on
        // and one of 50 waits.
        return state_->used == 0 || (state_->used <= state_->size && bytes <= state_->size - state_->used);
    });
    state_->used += bytes;
}

void MemoryBudget::give(std::uintmax_t bytes) {
    {
        std::lock_guard<std::mutex> lock(state_->lock);
        state_->used -= bytes;
    }
    state_->freed.notify_all();
}
