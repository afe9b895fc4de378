#include "atelier/user_settings_win.h"

#include "atelier/text_win.h"

namespace {

constexpr wchar_t KeyPath[] = L"Software\\Zelto\\Atelier";
constexpr wchar_t PlacementValue[] = L"Placement";
constexpr wchar_t RecentValue[] = L"Recents";

class Key {
public:
    explicit Key(bool write) {
        LSTATUS status = write ? RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key_, nullptr)
                               : RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath, 0, KEY_READ, &key_);
        if (status != ERROR_SUCCESS) key_ = nullptr;
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

bool loadWindowPlacement(WINDOWPLACEMENT& placement) {
    Key key(false);
    DWORD size = sizeof placement, type = 0;
    if (!key.get() || RegQueryValueExW(key.get(), PlacementValue, nullptr, &type, reinterpret_cast<BYTE*>(&placement),
                                       &size) != ERROR_SUCCESS)
        return false;
    return type == REG_BINARY && size == sizeof placement && placement.length == sizeof placement;
}

void saveWindowPlacement(const WINDOWPLACEMENT& placement) {
    Key key(true);
    if (key.get())
        RegSetValueExW(key.get(), PlacementValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&placement),
                       sizeof placement);
}

std::vector<std::string> loadRecentFiles() {
    Key key(false);
    DWORD size = 0, type = 0;
    std::vector<std::string> files;
    if (!key.get() || RegQueryValueExW(key.get(), RecentValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return files;
    std::wstring data(size / sizeof(wchar_t) + 2, L'\0');
    if (RegQueryValueExW(key.get(), RecentValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return files;
    for (const wchar_t* item = data.c_str(); *item; item += wcslen(item) + 1) files.push_back(narrow(item));
    return files;
}

void saveRecentFiles(const std::vector<std::string>& files) {
    std::wstring data;
    for (const std::string& file : files) data += widen(file) + L'\0';
    data += L'\0';
    Key key(true);
    if (key.get())
        RegSetValueExW(key.get(), RecentValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                       static_cast<DWORD>(data.size() * sizeof(wchar_t)));
}
