/*
 * Asks the author for a file or a folder through the shell's item dialogs, and turns to the
 * classic common dialog or folder browser only when the shell's dialog cannot be made or shown.
 * The shell helpers return an optional so that a cancel (an empty path) differs from a dialog that
 * could not appear (nothing), and only the latter leads to the classic one. Both ways take the
 * same filters, title, default extension and suggested name or folder, and return an empty path
 * when no choice is made.
 */
#include "atelier/dialogs_win.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <vector>

#include "win32/com_win.h"

namespace fs = std::filesystem;

namespace {

// The shell's dialog, where the system can make it; nothing where it cannot,
// so that the classic one stands in.
// The chosen item's path, or empty when the author cancelled; nothing when
// the dialog could not be shown.
std::optional<fs::path> showShellDialog(IFileDialog* dialog, HWND owner) {
    HRESULT shown = dialog->Show(owner);
    // A cancel is an answer, an empty path, so the classic dialog is not shown after it.
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return fs::path();
    if (FAILED(shown)) return std::nullopt;
    ComRef<IShellItem> chosen;
    PWSTR path = nullptr;
    // A chosen item with no file-system path, or a result that cannot be read, comes back empty,
    // like a cancel.
    if (FAILED(dialog->GetResult(chosen.out())) || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return fs::path();
    fs::path result(path);
    // The shell allocated this string with the COM allocator; the path was copied out of it first.
    CoTaskMemFree(path);
    return result;
}

void openAt(IFileDialog* dialog, const fs::path& folder) {
    ComRef<IShellItem> item;
    // An empty or unparsable folder leaves the dialog opening where the system chooses.
    if (!folder.empty() && SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(item.out()))))
        dialog->SetFolder(item.get());
}

ComRef<IFileDialog> shellDialog(const CLSID& dialogClass) {
    ComRef<IFileDialog> dialog;
    // A failed creation leaves the reference empty, which each caller tests.
    CoCreateInstance(dialogClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.out()));
    return dialog;
}

std::optional<fs::path> chooseWithShell(HWND owner, FileDialog kind, const wchar_t* title, const FileFilter* filters,
                                        UINT count, const wchar_t* defaultExtension, const fs::path& suggested) {
    ComRef<IFileDialog> dialog = shellDialog(kind == FileDialog::Open ? CLSID_FileOpenDialog : CLSID_FileSaveDialog);
    if (!dialog) return std::nullopt;
    std::vector<COMDLG_FILTERSPEC> types;
    for (UINT i = 0; i < count; ++i) types.push_back({filters[i].name, filters[i].pattern});
    dialog->SetFileTypes(count, types.data());
    dialog->SetTitle(title);
    if (defaultExtension && *defaultExtension) dialog->SetDefaultExtension(defaultExtension);
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Forcing the file system is what lets SIGDN_FILESYSPATH give a path; NOCHANGEDIR keeps the
    // process's current directory. Opening needs an existing file, saving asks before overwriting
    // one.
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST |
               (kind == FileDialog::Open ? FOS_FILEMUSTEXIST : FOS_OVERWRITEPROMPT);
    dialog->SetOptions(options);
    std::wstring name = suggested.filename().wstring();
    if (!name.empty()) dialog->SetFileName(name.c_str());
    // Where the quiz is, rather than a folder the author must browse away from.
    openAt(dialog.get(), suggested.parent_path());
    return showShellDialog(dialog.get(), owner);
}

// The old folder browser, for a system without the shell's dialogs.
fs::path chooseFolderClassic(HWND owner, const wchar_t* title) {
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    // Null when the author cancels.
    if (!chosen) return {};
    wchar_t path[MAX_PATH] = {};
    // Fails for an item with no file-system path, which then gives an empty result.
    bool named = SHGetPathFromIDListW(chosen, path);
    CoTaskMemFree(chosen);
    return named ? fs::path(path) : fs::path();
}

fs::path chooseClassic(HWND owner, FileDialog kind, const wchar_t* title, const FileFilter* filters, UINT count,
                       const wchar_t* defaultExtension, const fs::path& suggested) {
    std::wstring filter;
    // Each name and pattern ends with a NUL and the extra NUL after the loop ends the list, as the
    // common dialog's filter format needs.
    for (UINT i = 0; i < count; ++i) filter += std::wstring(filters[i].name) + L'\0' + filters[i].pattern + L'\0';
    filter += L'\0';
    std::wstring name = suggested.filename().wstring();
    // The suggested name starts the buffer; the spare room lets the dialog write back a long path,
    // and nMaxFile counts all of it.
    name.resize(name.size() + 32768, L'\0');
    std::wstring folder = suggested.parent_path().wstring();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = title;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = defaultExtension && *defaultExtension ? defaultExtension : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (kind == FileDialog::Open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    BOOL chosen = kind == FileDialog::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    // c_str() stops at the first NUL, leaving the unused room out of the path.
    return chosen ? fs::path(name.c_str()) : fs::path();
}

}  // namespace

fs::path chooseFolder(HWND owner, const wchar_t* title, const fs::path& start) {
    if (ComRef<IFileDialog> dialog = shellDialog(CLSID_FileOpenDialog)) {
        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions(&options);
        dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST);
        dialog->SetTitle(title);
        openAt(dialog.get(), start);
        // Only a dialog that could not be shown falls through to the folder browser, which opens
        // without `start`.
        if (std::optional<fs::path> chosen = showShellDialog(dialog.get(), owner)) return *chosen;
    }
    return chooseFolderClassic(owner, title);
}

fs::path chooseFile(HWND owner, FileDialog kind, const wchar_t* title, const FileFilter* filters, UINT count,
                    const wchar_t* defaultExtension, const fs::path& suggested) {
    if (std::optional<fs::path> chosen =
            chooseWithShell(owner, kind, title, filters, count, defaultExtension, suggested))
        return *chosen;
    return chooseClassic(owner, kind, title, filters, count, defaultExtension, suggested);
}
