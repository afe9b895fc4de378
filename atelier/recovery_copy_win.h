#pragma once
// This run's recovery copy of unsaved work, in the user's local application
// folder, with the lock that tells other ateliers it is alive; and the copies
// of runs that ended without saving, offered back once.

#include <windows.h>

#include <filesystem>
#include <optional>

#include "atelier/model/recovery.h"
#include "win32/owned_handle_win.h"

class RecoveryCopy {
public:
    // The copy's name for this run, and its lock held from now on.
    void start();
    void write(const Document& document, const std::filesystem::path& source);
    void drop();
    // Each copy another run left is offered to the author, once; the one
    // taken back is returned (it becomes this run's to write).
    std::optional<Recovered> offer(HWND owner);
    // Whether offer() has anything to ask about: a copy of a run that is over.
    bool anyToOffer() const;

private:
    bool left(const std::filesystem::path& copy) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;  // this run's copy
    FileHandle lock_;             // held while this atelier runs: its copy is not to be offered
};
