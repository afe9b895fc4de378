/*
 * Reads and writes the window's placement, as raw bytes, and the recent files, as a registry
 * multi-string, under one key of the current user. Each call opens the key afresh and gives up
 * quietly when it cannot: loads return false or an empty list, and saves write nothing.
 */
#include "atelier/user_settings_win.h"

#include "atelier/text_win.h"
#include "win32/owned_handle_win.h"

namespace {

constexpr wchar_t KeyPath[] = L"Software\\Zelto\\Atelier";
constexpr wchar_t PlacementValue[] = L"Placement";
constexpr wchar_t RecentValue[] = L"Recents";

// HKCU\Software\Zelto\Atelier, opened to read or created to write; empty when neither can be.
RegistryKey openKey(bool write) {
    HKEY key = nullptr;
    LSTATUS status = write
                         ? RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr)
                         : RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath, 0, KEY_READ, &key);
    return RegistryKey(status == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

bool loadWindowPlacement(WINDOWPLACEMENT& placement) {
    const RegistryKey key = openKey(false);
    DWORD size = sizeof placement, type = 0;
    if (!key.get() || RegQueryValueExW(key.get(), PlacementValue, nullptr, &type, reinterpret_cast<BYTE*>(&placement),
                                       &size) != ERROR_SUCCESS)
        return false;
    // A value of another type or size, or a placement whose own length field disagrees, is refused
    // rather than used.
    return type == REG_BINARY && size == sizeof placement && placement.length == sizeof placement;
}

void saveWindowPlacement(const WINDOWPLACEMENT& placement) {
    const RegistryKey key = openKey(true);
    if (key.get())
        RegSetValueExW(key.get(), PlacementValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&placement),
                       sizeof placement);
}

std::vector<std::string> loadRecentFiles() {
    const RegistryKey key = openKey(false);
    DWORD size = 0, type = 0;
    std::vector<std::string> files;
    if (!key.get() || RegQueryValueExW(key.get(), RecentValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return files;
    // The first query only gives the size. Two extra zero characters end the list even when the
    // stored data lacks its terminators.
    std::wstring data(size / sizeof(wchar_t) + 2, L'\0');
    if (RegQueryValueExW(key.get(), RecentValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return files;
    // Each string ends at a zero, and the list ends at an empty string.
    for (const wchar_t* item = data.c_str(); *item; item += wcslen(item) + 1) files.push_back(narrow(item));
    return files;
}

void saveRecentFiles(const std::vector<std::string>& files) {
    std::wstring data;
    for (const std::string& file : files) data += widen(file) + L'\0';
    // A second zero after the last string's own closes the list; an empty list is stored as a
    // single zero.
    data += L'\0';
    const RegistryKey key = openKey(true);
    if (key.get())
        RegSetValueExW(key.get(), RecentValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size() * sizeof(wchar_t)));
}
