#include "atelier/dialogs_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog names its buttons; it comes with common controls 6, so it
// is looked up, and a plain message box stands in where it is missing.
TaskDialogIndirectFn taskDialog() {
    return reinterpret_cast<TaskDialogIndirectFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")));
}

}  // namespace

int askWithButtons(HWND owner, const std::wstring& instruction, const std::wstring& content, const wchar_t* yes,
                   const wchar_t* no) {
    int pressed = IDCANCEL;
    if (TaskDialogIndirectFn show = taskDialog()) {
        TASKDIALOG_BUTTON buttons[] = {{IDYES, yes}, {IDNO, no}};
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        config.pszWindowTitle = AtelierName;
        config.pszMainInstruction = instruction.c_str();
        config.pszContent = content.empty() ? nullptr : content.c_str();
        config.pButtons = buttons;
        config.cButtons = no ? 2 : 1;
        config.nDefaultButton = IDYES;
        config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
        if (SUCCEEDED(show(&config, &pressed, nullptr, nullptr))) return pressed;
    }
    std::wstring text = instruction + (content.empty() ? L"" : L"\n\n" + content);
    int answer = MessageBoxW(owner, text.c_str(), AtelierName, (no ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONQUESTION);
    return answer == IDOK ? IDYES : answer;
}



// The common file dialog; empty when the author cancels. (The shell's
// IFileDialog faults inside Wine 8 on Show, so the classic one is used.)
fs::path chooseFile(HWND owner, FileDialog kind, const wchar_t* title, const FileFilter* filters, UINT count,
                    const wchar_t* defaultExtension, const fs::path& suggested) {
    std::wstring filter;
    for (UINT i = 0; i < count; ++i) filter += std::wstring(filters[i].name) + L'\0' + filters[i].pattern + L'\0';
    filter += L'\0';
    std::wstring name = suggested.filename().wstring();
    name.resize(std::max<std::size_t>(name.size(), 0) + 32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = defaultExtension && *defaultExtension ? defaultExtension : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (kind == FileDialog::Open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    BOOL chosen = kind == FileDialog::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    return chosen ? fs::path(name.c_str()) : fs::path();
}

