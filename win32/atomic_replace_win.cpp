#include "win32/atomic_replace_win.h"

#include <algorithm>

#include "win32/file_handle_win.h"

namespace {

constexpr std::size_t WriteChunk = 1u << 20;
constexpr const char* TemporaryPrefix = "zel";

// The folder part of a path, with its separator; "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
}

}  // namespace

bool writeAllBytes(HANDLE file, const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        const DWORD chunk = static_cast<DWORD>(std::min(size - done, WriteChunk));
        DWORD written = 0;
        if (!WriteFile(file, at + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

bool replaceFileAtomically(const std::string& target, const void* bytes, std::size_t size) {
    char temporary[MAX_PATH] = {};
    if (!GetTempFileNameA(folderOf(target).c_str(), TemporaryPrefix, 0, temporary)) return false;
    bool written = false;
    {
        FileHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        written = file.valid() && writeAllBytes(file.get(), bytes, size) && FlushFileBuffers(file.get()) &&
                  file.close();
    }
    if (written && MoveFileExA(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD why = GetLastError();
    DeleteFileA(temporary);
    SetLastError(why);
    return false;
}
