#pragma once
// The question panel (dialog 1001): built from the quiz in WM_INITDIALOG,
// scrolled in both directions, its answer boxes judged as they are left.

#include <windows.h>

#include "content/quiz.h"
#include "win32/quiz_gdi_win.h"

// What the panel is created with (CreateDialogParam's last parameter); both
// stay valid until the panel is destroyed.
struct QuestionPanelInput {
    Quiz* quiz = nullptr;
    QuizGdi* gdi = nullptr;
};

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// The wheel rule shared with the main window: one notch posts one scroll code.
void forwardWheel(HWND panel, WPARAM wParam);

// Writes the answers file from the panel's answer boxes. When the file cannot
// be written, says so in a message box naming the file and the reason, and
// returns; the previous file stays as it was.
void saveAnswers(const Quiz& quiz, HWND panel);
