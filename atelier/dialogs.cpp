#include "atelier/dialogs_win.h"

#include <commctrl.h>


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
