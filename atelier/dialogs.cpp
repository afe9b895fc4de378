/*
 * Asks the author a question with named buttons, a Cancel button and an optional checkbox, using
 * the task dialog when comctl32 provides it. Otherwise a plain message box is shown, which has
 * neither the checkbox nor the button names. askWithButtons builds an AuthorQuestion and passes it
 * to ask.
 */
#include "atelier/dialogs_win.h"

#include <commctrl.h>

namespace fs = std::filesystem;

namespace {

using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog names its buttons; it comes with common controls 6, so it
// is looked up, and a plain message box stands in where it is missing.
TaskDialogIndirectFn taskDialog() {
    // When the lookup yields null, ask falls back to the message box.
    return reinterpret_cast<TaskDialogIndirectFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")));
}

}  // namespace

int ask(HWND owner, AuthorQuestion& question) {
    // Kept as the result if the dialog reports nothing else.
    int pressed = IDCANCEL;
    if (TaskDialogIndirectFn show = taskDialog()) {
        TASKDIALOG_BUTTON buttons[] = {{IDYES, question.yes}, {IDNO, question.no}};
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        config.pszWindowTitle = AtelierName;
        config.pszMainInstruction = question.instruction.c_str();
        config.pszContent = question.content.empty() ? nullptr : question.content.c_str();
        config.pButtons = buttons;
        // Without a "no" label only the "yes" button is shown, with Cancel beside it.
        config.cButtons = question.no ? 2 : 1;
        config.nDefaultButton = IDYES;
        config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
        config.pszVerificationText = question.checkbox;
        if (question.checked) config.dwFlags |= TDF_VERIFICATION_FLAG_CHECKED;
        BOOL checked = question.checked;
        // The checkbox state is passed only when there is checkbox text; question.checked is
        // written back only on success.
        if (SUCCEEDED(show(&config, &pressed, nullptr, question.checkbox ? &checked : nullptr))) {
            question.checked = checked != FALSE;
            return pressed;
        }
    }
    // The fallback joins the instruction and the content with a blank line between them.
    std::wstring text = question.instruction + (question.content.empty() ? L"" : L"\n\n" + question.content);
    int answer =
        MessageBoxW(owner, text.c_str(), AtelierName, (question.no ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONQUESTION);
    // OK becomes IDYES, so callers test one value with either dialog; Yes, No and Cancel pass
    // through unchanged.
    return answer == IDOK ? IDYES : answer;
}

int askWithButtons(HWND owner, const std::wstring& instruction, const std::wstring& content, const wchar_t* yes,
                   const wchar_t* no) {
    // The fields are set in order (instruction, content, yes, no), so the checkbox keeps its
    // defaults.
    AuthorQuestion question{instruction, content, yes, no};
    return ask(owner, question);
}
