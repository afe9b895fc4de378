#pragma once
// Thumbnails made on a worker thread, so that opening a quiz of many pictures
// never holds up typing; each comes back to the window by message.

#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <memory>
#include <set>

#include "atelier/model/thumbnail.h"
#include "win32/owned_handle_win.h"

constexpr UINT WmThumbnailMade = WM_APP + 3;  // lParam: a ThumbnailMade, which the window then owns

struct ThumbnailMade {
    ThumbnailKey key;
    Thumbnail thumbnail;
};

class ThumbnailWorker {
public:
    explicit ThumbnailWorker(HWND notify);
    ~ThumbnailWorker();  // waits for the picture being decoded, drops the rest
    ThumbnailWorker(const ThumbnailWorker&) = delete;
    ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

    // Urgent ones go before those already waiting.
    void ask(const ThumbnailKey& key, bool urgent);

private:
    static DWORD WINAPI run(void* self);
    void loop();

    HWND notify_;
    CRITICAL_SECTION lock_;
    CONDITION_VARIABLE wake_;
    std::deque<ThumbnailKey> pending_;
    bool stopping_ = false;
    KernelHandle thread_;
};

// The thumbnails the list and the form show: made once each on the worker,
// then kept by file and size. Stopped before the window it posts to is gone.
class ThumbnailStore {
public:
    void start(HWND notify) { worker_ = std::make_unique<ThumbnailWorker>(notify); }
    void stop() { worker_.reset(); }
    bool running() const { return worker_ != nullptr; }

    // The thumbnail when it is made; otherwise none, and the worker is asked
    // for it once (urgent ones before those waiting).
    const Thumbnail* findOrAsk(const ThumbnailKey& key, bool urgent);
    // One back from the worker: kept, and no longer waited for.
    ThumbnailKey store(std::unique_ptr<ThumbnailMade> made);

private:
    std::unique_ptr<ThumbnailWorker> worker_;
    ThumbnailCache made_;
    std::set<ThumbnailKey> asked_;  // sent to the worker, not back yet
};

// A 24-bit DIB section of the thumbnail's pixels; the caller owns it.
HBITMAP bitmapOfThumbnail(const Thumbnail& thumbnail);

// The list's thumbnails (the list view shares them: LVS_SHAREIMAGELISTS).
struct ImageListKind : NullIsEmpty<HIMAGELIST> {
    static bool release(HIMAGELIST list) { return ImageList_Destroy(list) != FALSE; }
};
using ImageListHandle = Owned<ImageListKind>;
