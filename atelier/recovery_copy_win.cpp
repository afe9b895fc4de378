/*
 * Keeps one recovery copy per run in the user's local application data, named from the start time
 * and the process id. Beside it sits a lock file that this run holds open sharing nothing, and
 * that the system deletes when the process ends. start must come first: until it has named the
 * copy, write and drop do nothing, and anyToOffer and offer find nothing. Another run counts as
 * alive only while opening its lock fails for sharing. The copies of runs that are over are the
 * ones offered, and each is deleted whether taken back, declined or unreadable.
 */
#include "atelier/recovery_copy_win.h"

#include <shlobj.h>

#include <string>
#include <system_error>
#include <vector>

#include "atelier/dialogs_win.h"
#include "builder/file_io.h"
#include "builder/size_limits.h"
#include "builder/utf16_win.h"

namespace fs = std::filesystem;

namespace {

// Another atelier holds the copy's lock: it is alive, and the copy its own.
// A lock nobody holds, or none at all, says its owner is gone (closed,
// killed, or before a restart).
bool ownerAlive(const fs::path& copy) {
    // Every share mode is asked for, so the open can fail for sharing only because the owner
    // opened the lock sharing nothing, as start does.
    const DWORD anyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const FileHandle lock(
        CreateFileW(recoveryLockOf(copy).c_str(), GENERIC_READ, anyShare, nullptr, OPEN_EXISTING, 0, nullptr));
    return !lock.valid() && GetLastError() == ERROR_SHARING_VIOLATION;
}

void removeCopy(const fs::path& copy) {
    std::error_code error;
    fs::remove(copy, error);
    fs::remove(recoveryLockOf(copy), error);
}

}  // namespace

void RecoveryCopy::start() {
    wchar_t local[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local))) return;
    folder_ = fs::path(local) / L"Zelto Atelier" / L"recuperation";
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // FILETIME's two halves joined into one 64-bit count of 100-nanosecond intervals.
    const uint64_t started = uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    file_ = folder_ / pathFromUtf8(recoveryCopyName(started, GetCurrentProcessId()));
    // The lock beside this run's copy, held open by nobody else and deleted
    // by the system when this process ends, cleanly or not.
    std::error_code error;
    fs::create_directories(folder_, error);
    lock_.reset(CreateFileW(recoveryLockOf(file_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

void RecoveryCopy::write(const Document& document, const fs::path& source) {
    if (file_.empty()) return;
    std::error_code error;
    // Made again in case the folder was removed while the atelier ran. A failed write is not
    // reported; its reason is dropped.
    fs::create_directories(folder_, error);
    const std::string text = recoveryText(document, source);
    std::string reason;
    writeFileAtomic(file_, reinterpret_cast<const uint8_t*>(text.data()), text.size(), reason);
}

void RecoveryCopy::drop() {
    std::error_code error;
    if (!file_.empty()) fs::remove(file_, error);
}

// Another run's copy, and that run is over.
bool RecoveryCopy::left(const fs::path& copy) const {
    return isRecoveryCopy(copy) && copy != file_ && !ownerAlive(copy);
}

bool RecoveryCopy::anyToOffer() const {
    std::error_code error;
    if (folder_.empty() || !fs::is_directory(folder_, error)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error))
        if (left(entry.path())) return true;
    return false;
}

std::optional<Recovered> RecoveryCopy::offer(HWND owner) {
    std::error_code error;
    if (folder_.empty() || !fs::is_directory(folder_, error)) return std::nullopt;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        if (!left(entry.path())) continue;  // not a copy, ours, or another live atelier's
        std::vector<uint8_t> bytes;
        Recovered recovered;
        std::string reason;
        const bool readable = readFileBytes(entry.path(), MaxTextFileBytes, bytes, reason) &&
                              readRecovery(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           recovered, reason);
        if (readable) {
            const std::wstring what =
                recovered.source.empty() ? std::wstring(UntitledName) : recovered.source.wstring();
            const std::wstring question = L"L'atelier s'est fermé sans que ce travail soit enregistré :\n" + what +
                                          L"\n\nReprendre le travail non enregistré ?";
            if (MessageBoxW(owner, question.c_str(), AtelierName, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                // Removed before returning, so it is not offered again; copies later in the folder
                // wait for a later call.
                removeCopy(entry.path());
                return recovered;
            }
        }
        // Declined or unreadable copies are deleted too, so each is offered only once.
        removeCopy(entry.path());
        removeStaleTemporaries(entry.path());
    }
    return std::nullopt;
}
