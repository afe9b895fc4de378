#pragma once
// Counting the score from the verdict labels: a question counts when every
// one of its boxes shows a right answer.

#include <functional>
#include <optional>
#include <string>

#include "checking/verdict.h"
#include "content/quiz.h"

// verdictOf(slot) gives the verdict the label of AnswerSlot `slot` (1-based)
// shows; a missing label, or one showing any other text, gives none.
int countScore(int questionCount, int answersPerQuestion,
               const std::function<std::optional<Verdict>(int slot)>& verdictOf);

// " %d / %d", as the header's score display shows it.
std::string scoreText(int score, int questionCount);
// The reward code of `score`, or six blanks for a score of 0.
std::string rewardCodeText(const Quiz& quiz, int score);
