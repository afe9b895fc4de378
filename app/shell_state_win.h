#pragma once
// What the application shell keeps for the whole run: the quiz and its
// drawing companion, the windows it made and the version label's brush. One
// thread touches it.

#include <windows.h>

#include "content/quiz.h"
#include "panel/question_panel_win.h"
#include "win32/gdi_object_win.h"
#include "win32/quiz_gdi_win.h"

struct ShellState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND headerPanel = nullptr;
    HWND questionPanel = nullptr;
    GdiObject<HBRUSH> labelBrush;
    bool quizLoaded = false;  // the quiz content was decoded and read
};

extern ShellState shell;

// The one quiz of the process and its drawing companion; set by start-up
// before loading, valid until the teardown. Only the shell reads them: the
// panels are handed what they need.
extern Quiz* currentQuiz;
extern QuizGdi* currentGdi;

// A copy whose quiz could not be loaded has no answer boxes: saving would only
// replace the answers a good copy left beside it with an empty file.
inline void saveShellAnswers() {
    if (shell.questionPanel && shell.quizLoaded && currentQuiz) saveAnswers(*currentQuiz, shell.questionPanel);
}
