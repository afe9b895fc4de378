#pragma once
// Where a builder diagnostic points in the atelier: the question (from its
// field, "question 3, reponse") and the field's source name.

#include <string>
#include <vector>

#include "builder/diagnostics.h"

struct ProblemPlace {
    int question = -1;  // 0-based; -1 for the quiz's settings or none
    std::string field;  // "reponse", "titre", "codes"...; empty when none
};

ProblemPlace problemPlace(const Diagnostic& diagnostic);

enum class QuestionStatus { Fine, Warning, Error };

// One status per question: its worst diagnostic.
std::vector<QuestionStatus> questionStatuses(const Diagnostics& diagnostics, std::size_t questionCount);
