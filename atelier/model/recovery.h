#pragma once
// The recovery copy: unsaved work written aside while the author edits, and
// offered back when the atelier starts after a crash or a power cut. The copy
// is the document's source text after one comment line naming the file it
// belongs to.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "atelier/model/document.h"

std::string recoveryText(const Document& document, const std::filesystem::path& source);

struct Recovered {
    Document document;
    std::filesystem::path source;  // empty for a quiz never saved
};

// False, with a French reason, for a damaged copy.
bool readRecovery(std::string_view text, Recovered& recovered, std::string& reason);

// A copy's file name, unique to one run of the atelier: its start time and
// its process id ("copie-01da2f...-1234.toml"). A run after a restart may
// get the same process id as one that died; it never takes that run's copy
// for its own.
std::string recoveryCopyName(uint64_t startTime, uint32_t processId);
// Whether a file of the recovery folder is a copy (not its lock, nor the
// temporary file of a copy being written).
bool isRecoveryCopy(const std::filesystem::path& file);
// The lock beside a copy: a live atelier holds it open, alone, for as long
// as it runs; nobody holds it once that atelier has ended, however it ended.
std::filesystem::path recoveryLockOf(const std::filesystem::path& copy);

// When the copy is due: a short pause after the last change, and never later
// than a few seconds after the first change it does not hold yet, so that
// steady typing is copied too. A crash loses at most MaxWaitMs of work.
class RecoverySchedule {
public:
    static constexpr int64_t QuietMs = 2000;
    static constexpr int64_t MaxWaitMs = 5000;
    void changed(int64_t nowMs);
    void written() { pending_ = false; }
    bool pending() const { return pending_; }
    // The time the copy is due at; meaningful while pending.
    int64_t dueAt() const;

private:
    bool pending_ = false;
    int64_t firstChange_ = 0;
    int64_t lastChange_ = 0;
};
