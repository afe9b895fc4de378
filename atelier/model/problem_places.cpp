/*
 * Maps builder diagnostics onto the atelier's rows and list boxes: problemPlace makes the 1-based
 * question a 0-based index, questionStatuses folds the diagnostics into one worst status per
 * question, and itemRange finds an item's span in a box's text.
 */
#include "atelier/model/problem_places.h"

ProblemPlace problemPlace(const Diagnostic& diagnostic) {
    const SourcePlace& place = diagnostic.place;
    return {place.question > 0 ? place.question - 1 : -1, place.field, place.item};
}

std::vector<QuestionStatus> questionStatuses(const Diagnostics& diagnostics, std::size_t questionCount) {
    std::vector<QuestionStatus> statuses(questionCount, QuestionStatus::Fine);
    for (const Diagnostic& d : diagnostics.items) {
        ProblemPlace place = problemPlace(d);
        // Settings diagnostics (-1) and questions past questionCount are skipped.
        if (place.question < 0 || place.question >= static_cast<int>(questionCount)) continue;
        QuestionStatus& status = statuses[place.question];
        // An error always wins and a warning only upgrades a Fine question, so the order of the
        // diagnostics does not change the result.
        if (d.severity == Severity::Error)
            status = QuestionStatus::Error;
        else if (status == QuestionStatus::Fine)
            status = QuestionStatus::Warning;
    }
    return statuses;
}

TextRange itemRange(const std::string& text, const std::string& separator, int item) {
    TextRange whole{0, text.size()};
    if (item <= 0 || separator.empty()) return whole;
    std::size_t begin = 0;
    // Trace "a;b;c" with ";": item 2 gives begin 2 and end 3, so "b"; item 4 runs out of
    // separators and gives the whole text.
    for (int k = 1; k < item; ++k) {
        const std::size_t next = text.find(separator, begin);
        if (next == std::string::npos) return whole;
        begin = next + separator.size();
    }
    const std::size_t end = text.find(separator, begin);
    return {begin, end == std::string::npos ? text.size() : end};
}
