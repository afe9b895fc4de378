/*
 * Replaces a file whole: clears temporaries that killed writes left, creates a new
 * TARGET.tmpNNNNNN beside the target, writes, flushes and closes it, and only then moves it over
 * the target. On any failure the temporary is deleted, the target stays as it was, and the first
 * error is kept for GetLastError.
 */
#include "win32/atomic_replace_win.h"

#include <algorithm>

#include "win32/owned_handle_win.h"

namespace {

// Chunks of at most 1 MiB keep each WriteFile length within a DWORD.
constexpr std::size_t WriteChunk = 1u << 20;
// NAME.tmp and digits: the builder's pattern too, so that a file a killed
// write left behind is known as one and nothing else is.
constexpr char TemporaryMark[] = ".tmp";
constexpr DWORD NameSpace = 1000000;
constexpr int Attempts = 64;

// The folder part of a path, with its separator; empty for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool isTemporaryName(const std::string& name, const std::string& targetName) {
    const std::string prefix = targetName + TemporaryMark;
    // The name must be longer than TARGET.tmp, start with it in any case, and end in digits only:
    // for quiz.dat, QUIZ.DAT.tmp42 matches, while quiz.dat.tmp and quiz.dat.tmp4x do not.
    if (name.size() <= prefix.size() || _strnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

FILETIME processStart() {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return created;
}

// A new file of our naming beside the target, opened for writing.
std::string createTemporary(const std::string& target, FileHandle& file) {
    DWORD seed = GetTickCount() * 2654435761u ^ GetCurrentProcessId() << 8 ^ GetCurrentThreadId();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        seed = seed * 1664525u + 1013904223u;
        const std::string name = target + TemporaryMark + std::to_string(seed % NameSpace);
        file.reset(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) return name;
        // CREATE_NEW never opens an existing file, so only a name clash tries another suffix, up
        // to Attempts times; any other error gives up at once.
        if (GetLastError() != ERROR_FILE_EXISTS) return {};
    }
    return {};
}

}  // namespace

bool writeAllBytes(HANDLE file, const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        const DWORD chunk = static_cast<DWORD>(std::min(size - done, WriteChunk));
        DWORD written = 0;
        // A write that reports zero bytes counts as a failure, so the loop cannot spin without
        // progress.
        if (!WriteFile(file, at + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string targetName = target.substr(folder.size());
    const FILETIME started = processStart();
    WIN32_FIND_DATAA found{};
    const FindHandle search(FindFirstFileA((target + TemporaryMark + "*").c_str(), &found));
    if (!search.valid()) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!isTemporaryName(found.cFileName, targetName)) continue;
        // Only files last written before this process was created are deleted; one written since
        // then stays.
        if (CompareFileTime(&found.ftLastWriteTime, &started) < 0) DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search.get(), &found));
}

bool replaceFileAtomically(const std::string& target, const void* bytes, std::size_t size) {
    removeStaleTemporaries(target);
    FileHandle file;
    const std::string temporary = createTemporary(target, file);
    if (temporary.empty()) return false;
    // The bytes are flushed and the handle closed before the move, so the file that takes the
    // target's place is complete on disk; a failed close counts as a failed write.
    const bool written = writeAllBytes(file.get(), bytes, size) && FlushFileBuffers(file.get()) && file.close();
    if (written && MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The error is saved first, since closing and deleting may overwrite it, and is restored for
    // the caller.
    const DWORD why = GetLastError();
    file.close();
    DeleteFileA(temporary.c_str());
    SetLastError(why);
    return false;
}
