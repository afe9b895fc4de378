#pragma once
// What the player would say to a typed answer: the same verdict rules, run
// on the quiz source, so an author can check near misses before building.
// The verdicts come as data; triedBoxText makes the words.

#include <string>
#include <vector>

#include "builder/quiz_source.h"
#include "checking/verdict.h"

struct TriedBox {
    Verdict verdict = Verdict::Empty;
    int accepted = 0;       // which accepted answer gave the verdict, 0 for the stored one
    int acceptedCount = 1;  // how many answers the box accepts
    std::string answer;     // that answer, code page 1252
};

// One verdict per answer box of question `number` (1-based). Fails with a
// French reason for a question number out of range or a typed text the
// player could not hold.
bool tryAnswer(const QuizSource& source, int number, const std::string& typedUtf8, std::vector<TriedBox>& boxes,
               std::string& reason);

// The verdict's word and, when the box accepts several answers, the one the
// typed text came closest to: "BRAVO (réponse acceptée n° 3 : « À PARIS »)". UTF-8.
std::string triedBoxText(const TriedBox& box);
