#pragma once
// What a long-lived caller (the atelier) lends a build, all optional: a
// progress to show and to cancel it by, and the pictures earlier builds
// fitted.

#include <atomic>

class FittedPictureCache;

// The worker writes the counts and reads the request to stop; the window does
// the opposite.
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

struct BuildAids {
    BuildProgress* progress = nullptr;
    FittedPictureCache* pictures = nullptr;
};
