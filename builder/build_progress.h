#pragma once
// How far a build is, for a window to show while a worker builds, and the
// window's request that it stop. The worker writes the counts and reads the
// request; the window does the opposite.

#include <atomic>

struct BuildProgress {
    std::atomic<int> done{0};   // media files through
    std::atomic<int> total{0};  // media files the quiz names; 0 until they are counted
    std::atomic<bool> cancelled{false};
};

// 0 to 100; 0 while the total is unknown.
inline int percentDone(const BuildProgress& progress) {
    int total = progress.total.load(), done = progress.done.load();
    if (total <= 0) return 0;
    return done >= total ? 100 : done * 100 / total;
}
