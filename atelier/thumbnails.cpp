/*
 * ask queues keys under a critical section and wakes the one worker thread. The worker takes keys
 * from the front one at a time, decodes each outside the lock and posts the result to the window,
 * which owns it from then on. ThumbnailStore sits in front of the worker: findOrAsk returns a kept
 * thumbnail or asks for it once, and store keeps what the window received and forgets the ask.
 * bitmapOfThumbnail turns RGB rows into a DIB section.
 */
#include "atelier/thumbnails_win.h"

#include <cstring>
#include <exception>
#include <memory>

#include "builder/file_io.h"

ThumbnailWorker::ThumbnailWorker(HWND notify) : notify_(notify) {
    // Both must exist before the thread starts, since its loop takes the lock at once.
    InitializeCriticalSection(&lock_);
    InitializeConditionVariable(&wake_);
    thread_.reset(CreateThread(nullptr, 0, &ThumbnailWorker::run, this, 0, nullptr));
}

ThumbnailWorker::~ThumbnailWorker() {
    EnterCriticalSection(&lock_);
    stopping_ = true;
    pending_.clear();
    LeaveCriticalSection(&lock_);
    WakeConditionVariable(&wake_);
    // Waits for a decode already under way; only after the thread has ended can the critical
    // section be deleted.
    if (thread_.valid()) WaitForSingleObject(thread_.get(), INFINITE);
    DeleteCriticalSection(&lock_);
}

void ThumbnailWorker::ask(const ThumbnailKey& key, bool urgent) {
    EnterCriticalSection(&lock_);
    if (urgent)
        pending_.push_front(key);
    else
        pending_.push_back(key);
    LeaveCriticalSection(&lock_);
    WakeConditionVariable(&wake_);
}

DWORD WINAPI ThumbnailWorker::run(void* self) {
    static_cast<ThumbnailWorker*>(self)->loop();
    return 0;
}

void ThumbnailWorker::loop() {
    for (;;) {
        EnterCriticalSection(&lock_);
        while (pending_.empty() && !stopping_) SleepConditionVariableCS(&wake_, &lock_, INFINITE);
        if (stopping_) {
            LeaveCriticalSection(&lock_);
            return;
        }
        ThumbnailKey key = pending_.front();
        pending_.pop_front();
        LeaveCriticalSection(&lock_);

        auto made = std::make_unique<ThumbnailMade>();
        made->key = key;
        try {
            made->thumbnail = thumbnailOfFile(pathFromUtf8(key.path), key.side);
        } catch (const std::exception&) {
            // A picture that cannot be decoded still gets an answer, a placeholder, so store
            // clears its key from those waited for.
            made->thumbnail = placeholderThumbnail(key.side);
        }
        // The window takes it over; when the window is gone, it ends here.
        if (PostMessageW(notify_, WmThumbnailMade, 0, reinterpret_cast<LPARAM>(made.get()))) made.release();
    }
}

const Thumbnail* ThumbnailStore::findOrAsk(const ThumbnailKey& key, bool urgent) {
    if (const Thumbnail* made = made_.find(key)) return made;
    if (worker_ && asked_.insert(key).second) worker_->ask(key, urgent);
    return nullptr;
}

ThumbnailKey ThumbnailStore::store(std::unique_ptr<ThumbnailMade> made) {
    asked_.erase(made->key);
    made_.store(made->key, std::move(made->thumbnail));
    return made->key;
}

HBITMAP bitmapOfThumbnail(const Thumbnail& thumbnail) {
    const int side = thumbnail.side;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return bitmap;
    // Each DIB row is padded to a multiple of four bytes: a side of 13 gives 39 bytes, rounded up
    // to 40.
    const int stride = (side * 3 + 3) & ~3;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < side; ++y) {
        const uint8_t* from = &thumbnail.rgb[static_cast<std::size_t>(y) * side * 3];
        uint8_t* to = rows + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < side; ++x) {  // DIBs are blue, green, red
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
    }
    GdiFlush();
    return bitmap;
}
