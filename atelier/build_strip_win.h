#pragma once
// The build strip over the problems pane, while a quiz is made on its
// thread: what is being made and how far it is, and Annuler. It follows one
// job at a time; a cancelled job's result is dropped when it comes back.

#include <windows.h>

#include <memory>
#include <string>

#include "atelier/model/atelier_layout.h"
#include "atelier/quiz_job_win.h"
#include "atelier/window_moves_win.h"

class BuildStrip {
public:
    void create(HWND parent, const BuildStripPlaces& places);
    void place(const BuildStripPlaces& places, WindowMoves& moves);

    bool busy() const { return awaited_ != nullptr; }
    // The job just handed to its thread (known by its address, never read:
    // the thread owns it), shown as `making` until it comes back.
    void follow(const BuildJob* job, std::shared_ptr<BuildProgress> progress, std::wstring making);
    // A job back from its thread: the one followed, or none when it was cancelled.
    std::unique_ptr<BuildJob> finished(BuildJob* job);
    // The worker stops at its next file and its result, if any, is dropped: nothing is written.
    void cancel();
    // The window is going: a job still running has nowhere to come back to.
    void abandon();
    void onTimer();  // ProgressTimer

private:
    void show(bool building);
    void setMoving(bool moving);

    HWND parent_ = nullptr;
    HWND words_ = nullptr;
    HWND bar_ = nullptr;
    HWND cancel_ = nullptr;
    const BuildJob* awaited_ = nullptr;        // owned by its thread until it comes back
    std::shared_ptr<BuildProgress> progress_;  // awaited_'s counts, and the way to stop it
    std::wstring making_;
};
