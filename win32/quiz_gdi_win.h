#pragma once
// The Windows side of the quiz record: the fonts and brushes every panel
// draws with, and the header panel through which the score is shown. Owned
// by start-up beside the Quiz; each handle is released once, by its member.

#include <windows.h>

#include "content/quiz.h"
#include "win32/gdi_object_win.h"

struct QuizGdi {
    GdiObject<HFONT> answerFont;
    GdiObject<HFONT> scoreFont;
    GdiObject<HFONT> titleFont;
    GdiObject<HBRUSH> backgroundBrush;
    GdiObject<HBRUSH> wrongBrush;
    GdiObject<HBRUSH> rightBrush;
    GdiObject<HBRUSH> anagramBrush;
    GdiObject<HBRUSH> hintBrush;
    GdiObject<HBRUSH> questionBrush;
    HWND headerPanel = nullptr;  // borrowed: start-up owns the header panel
};

// Score and title fonts and the six brushes, as a freshly constructed quiz has them.
void createQuizGdi(QuizGdi& gdi);
// The answer boxes' font; the question panel makes it while it initialises.
void createAnswerFont(QuizGdi& gdi);
// Replaces the background brush with the quiz's colour, releasing the old one.
void setBackgroundBrush(QuizGdi& gdi, const Quiz& quiz);
