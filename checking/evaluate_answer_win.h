#pragma once
// Judging an answer box in the question panel, and the score in the header.

#include <windows.h>

#include "content/quiz.h"

// The windows a judgement shows in: the question panel holding the boxes and
// their verdict labels, and the header panel with the score and the code.
struct JudgingWindows {
    HWND panel = nullptr;
    HWND header = nullptr;
};

// Writes the verdict word into label editId + 1000, applies the hint mode,
// then refreshes the score.
void evaluateAnswer(Quiz& quiz, const JudgingWindows& windows, int editId);
// Recounts the verdict labels that show a right answer; writes the score and
// the reward code into the header's score and code displays.
void updateScore(const Quiz& quiz, const JudgingWindows& windows);

// While the question panel builds itself every box is judged once or twice;
// recounting every label after each of those judgements made start-up grow
// with the square of the number of boxes. Between these two calls the score
// is counted once, at the end, if anything was judged meanwhile.
void deferScoreUpdates();
void resumeScoreUpdates(const Quiz& quiz, const JudgingWindows& windows);
