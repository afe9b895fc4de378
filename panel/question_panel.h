#pragma once
// The question panel (dialog 1001): built from the quiz in WM_INITDIALOG,
// scrolled in both directions, its answer boxes judged as they are left.

#include <windows.h>

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// The wheel rule shared with the main window: one notch posts one scroll code.
void forwardWheel(HWND panel, WPARAM wParam);

// Writes the answers file from the panel's answer boxes. When the file cannot
// be written, says so in a message box naming the file and the reason, and
// returns; the previous file stays as it was.
void saveAnswers(HWND panel);
