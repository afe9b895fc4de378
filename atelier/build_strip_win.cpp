/*
 * Shows a quiz build's progress in a strip of three child windows: the words, a progress bar and a
 * cancel button. create makes them hidden; follow records the job's address and its shared
 * BuildProgress, shows the strip and starts a timer. Each tick reads the shared counts in onTimer.
 * A returning job is matched against the recorded address by finished, and cancel or abandon sets
 * the shared cancel flag.
 */
#include "atelier/build_strip_win.h"

#include <commctrl.h>

#include <algorithm>

#include "atelier/control_ids.h"
#include "atelier/text_win.h"
#include "builder/build_aids.h"
#include "builder/french_words.h"
#include "win32/child_window_win.h"

namespace {

// The timer period; the marquee step uses a third of it, 100 / 3 = 33 ms in integer arithmetic.
constexpr UINT ProgressEveryMs = 100;

}  // namespace

void BuildStrip::create(HWND parent, const BuildStripPlaces& places) {
    parent_ = parent;
    words_ = createChild(parent, WC_STATICW, L"", WS_VISIBLE | SS_RIGHT, -1, at(places.words));
    bar_ = createChild(parent, PROGRESS_CLASSW, L"", WS_VISIBLE | PBS_MARQUEE, -1, at(places.bar));
    cancel_ = createChild(parent, WC_BUTTONW, L"Annuler", WS_VISIBLE | WS_TABSTOP, IdCancelBuild, at(places.cancel));
    // Stays hidden until a job is followed.
    show(false);
}

void BuildStrip::place(const BuildStripPlaces& places, WindowMoves& moves) {
    moves.place(words_, places.words);
    moves.place(bar_, places.bar);
    moves.place(cancel_, places.cancel);
}

void BuildStrip::follow(const BuildJob* job, std::shared_ptr<BuildProgress> progress, std::wstring making) {
    awaited_ = job;
    progress_ = std::move(progress);
    making_ = std::move(making);
    show(true);
}

std::unique_ptr<BuildJob> BuildStrip::finished(BuildJob* job) {
    // Ownership is taken first, so a job that is no longer awaited is deleted when this returns
    // nullptr.
    std::unique_ptr<BuildJob> owned(job);
    // Only addresses are compared; awaited_ is never dereferenced.
    if (owned.get() != awaited_) return nullptr;  // cancelled
    awaited_ = nullptr;
    show(false);
    return owned;
}

void BuildStrip::cancel() {
    // The flag is set on the BuildProgress shared with the job, and the strip stops awaiting at
    // once.
    if (progress_) progress_->cancelled = true;
    awaited_ = nullptr;
    show(false);
}

void BuildStrip::abandon() {
    // Unlike cancel, this only sets the flag: the strip is neither hidden nor cleared.
    if (progress_) progress_->cancelled = true;
}

void BuildStrip::show(bool building) {
    for (HWND w : {bar_, words_, cancel_}) ShowWindow(w, building ? SW_SHOWNA : SW_HIDE);
    setMoving(building);
    if (building) {
        SetTimer(parent_, ProgressTimer, ProgressEveryMs, nullptr);
        // One immediate update, so the words appear before the first tick.
        onTimer();
    } else {
        KillTimer(parent_, ProgressTimer);
        // Releasing the counts here makes any later onTimer return at once.
        progress_.reset();
    }
}

// A bar that moves to and fro while nothing is counted yet, or one that fills.
void BuildStrip::setMoving(bool moving) {
    LONG_PTR style = GetWindowLongPtrW(bar_, GWL_STYLE);
    // The marquee style and the marquee message are switched together: moving on at 33 ms, or off.
    SetWindowLongPtrW(bar_, GWL_STYLE, moving ? style | PBS_MARQUEE : style & ~PBS_MARQUEE);
    SendMessageW(bar_, PBM_SETMARQUEE, moving, ProgressEveryMs / 3);
    // A bar leaving the marquee starts filling from zero.
    if (!moving) SendMessageW(bar_, PBM_SETPOS, 0, 0);
}

// Once the media are counted: the share of them through, in the bar and in words.
void BuildStrip::onTimer() {
    if (!progress_) return;
    const BuildProgress& progress = *progress_;
    const int total = progress.total;
    std::wstring text = making_;
    if (total > 0) {
        // The bar switches to filling only once: after that the style no longer has PBS_MARQUEE.
        if (GetWindowLongPtrW(bar_, GWL_STYLE) & PBS_MARQUEE) setMoving(false);
        SendMessageW(bar_, PBM_SETPOS, percentDone(progress), 0);
        // "0 fichier sur 30", "2 fichiers sur 30": the count of those done takes the plural.
        text += L" " + widen(countOf(std::min<int>(progress.done, total), "fichier", "fichiers")) + L" sur " +
                std::to_wstring(total);
    }
    // The text is set only when it changes, so a tick with no new count leaves the label as it is.
    if (windowTextUtf8(words_) != narrow(text)) SetWindowTextW(words_, text.c_str());
}
