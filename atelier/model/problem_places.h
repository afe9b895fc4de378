#pragma once
// Where a builder diagnostic points in the atelier: the question, the field
// by its source name, and the item of a list field (an accepted answer, a
// code), all carried by the diagnostic as data.

#include <string>
#include <vector>

#include "builder/diagnostics.h"

struct ProblemPlace {
    int question = -1;  // 0-based; -1 for the quiz's settings or none
    std::string field;  // field::Answer, field::Title, field::Codes...; empty when none
    int item = 0;       // 1-based item of a list field; 0 for the whole field
};

ProblemPlace problemPlace(const Diagnostic& diagnostic);

enum class QuestionStatus { Fine, Warning, Error };

// One status per question: its worst diagnostic.
std::vector<QuestionStatus> questionStatuses(const Diagnostics& diagnostics, std::size_t questionCount);

// Where item `item` (1-based) of a box showing a list, items separated by
// `separator`, begins and ends in the box's text; the whole text for item 0
// or an item past the end.
struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};
TextRange itemRange(const std::string& text, const std::string& separator, int item);
