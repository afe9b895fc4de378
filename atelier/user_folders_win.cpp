/*
 * Finds the user's documents and pictures folders through the shell's known folders, empty when
 * not found, and the folder of the running executable.
 */
#include "atelier/user_folders_win.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

std::filesystem::path knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = path;
    CoTaskMemFree(path);  // owed even when the call fails
    return folder;
}

}  // namespace

std::filesystem::path documentsFolder() { return knownFolder(FOLDERID_Documents); }
std::filesystem::path picturesFolder() { return knownFolder(FOLDERID_Pictures); }

std::filesystem::path programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result as long as the buffer means the path was cut short: 260 characters returned
        // into a buffer of 260 doubles it to 520 and tries again. A failed call returns 0, giving
        // an empty path whose parent is empty too.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);  // a long path: try again with room for it
    }
}
