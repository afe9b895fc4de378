/*
 * Writes and reads the recovery copy (one comment line naming the source, then the document's
 * text) and names the copy and its lock. RecoverySchedule works out, from the times of changes,
 * when the next copy is due.
 */
#include "atelier/model/recovery.h"

#include <algorithm>
#include <cstdio>

#include "atelier/model/document_file.h"
#include "builder/file_io.h"

namespace {
constexpr std::string_view SourceLine = "# Zelto Atelier, copie de récupération de : ";
constexpr char CopyPrefix[] = "copie-";
constexpr char CopyExtension[] = ".toml";
constexpr char LockExtension[] = ".verrou";
}  // namespace

std::string recoveryText(const Document& document, const std::filesystem::path& source) {
    std::string name = pathToUtf8(source);
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';
    return std::string(SourceLine) + name + "\n" + documentText(document);
}

bool readRecovery(std::string_view text, Recovered& recovered, std::string& reason) {
    if (text.substr(0, SourceLine.size()) != SourceLine) {
        reason = "ce n'est pas une copie de récupération de l'atelier";
        return false;
    }
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        reason = "copie de récupération incomplète";
        return false;
    }
    // The name runs from the end of the prefix to the first line break.
    std::string name(text.substr(SourceLine.size(), end - SourceLine.size()));
    OpenedSource opened;
    if (!documentFromText(text.substr(end + 1), "copie de récupération", opened, reason)) return false;
    recovered.document = std::move(opened.document);
    // An empty name gives an empty source, the state of a quiz never saved.
    recovered.source = name.empty() ? std::filesystem::path() : pathFromUtf8(name);
    return true;
}

std::string recoveryCopyName(uint64_t startTime, uint32_t processId) {
    char name[64];
    // The start time is written as 16 zero-padded hex digits and the process id in decimal: start
    // time 255 with id 1234 gives "copie-00000000000000ff-1234.toml".
    std::snprintf(name, sizeof name, "%s%016llx-%lu%s", CopyPrefix, static_cast<unsigned long long>(startTime),
                  static_cast<unsigned long>(processId), CopyExtension);
    return name;
}

bool isRecoveryCopy(const std::filesystem::path& file) {
    const std::string name = pathToUtf8(file.filename());
    // Both tests are needed. A lock has the same prefix but the ".verrou" extension.
    return name.rfind(CopyPrefix, 0) == 0 && file.extension() == CopyExtension;
}

std::filesystem::path recoveryLockOf(const std::filesystem::path& copy) {
    std::filesystem::path lock = copy;
    return lock.replace_extension(LockExtension);
}

void RecoverySchedule::changed(int64_t nowMs) {
    // firstChange_ is set only when nothing is pending, so later changes cannot push the maximum
    // wait back.
    if (!pending_) firstChange_ = nowMs;
    pending_ = true;
    lastChange_ = nowMs;
}

// Example: first change at 0 and a change every second until 4000. The quiet limit gives 6000 and
// the wait limit gives 5000, so the copy is due at 5000.
int64_t RecoverySchedule::dueAt() const { return std::min(lastChange_ + QuietMs, firstChange_ + MaxWaitMs); }
