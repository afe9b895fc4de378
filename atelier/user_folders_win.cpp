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
