#pragma once
// The answers a box of the quiz accepts: the stored one, then those the
// quiz's extension adds.

#include <string>
#include <vector>

#include "content/quiz.h"

// For question index `questionIndex` (0-based, found as entryAt finds it) and
// box 1 or 2. A quiz without entries accepts only the empty text.
std::vector<std::string> acceptedAnswers(const Quiz& quiz, int questionIndex, int box);
