#include "atelier/model/problem_places.h"

#include <cstdlib>

#include "atelier/model/document.h"

ProblemPlace problemPlace(const Diagnostic& diagnostic) {
    ProblemPlace place;
    const std::string& where = diagnostic.field;
    constexpr char QuestionPrefix[] = "question ";
    if (where.rfind(QuestionPrefix, 0) == 0 && where.size() > sizeof QuestionPrefix - 1 &&
        where[sizeof QuestionPrefix - 1] >= '0' && where[sizeof QuestionPrefix - 1] <= '9') {
        place.question = std::atoi(where.c_str() + sizeof QuestionPrefix - 1) - 1;
        std::size_t comma = where.find(", ");
        if (comma != std::string::npos) place.field = where.substr(comma + 2);
        return place;
    }
    // "code 3" is one of the codes; other fields are named as written.
    place.field = where.rfind("code ", 0) == 0 ? std::string(field::Codes) : where;
    return place;
}

std::vector<QuestionStatus> questionStatuses(const Diagnostics& diagnostics, std::size_t questionCount) {
    std::vector<QuestionStatus> statuses(questionCount, QuestionStatus::Fine);
    for (const Diagnostic& d : diagnostics.items) {
        ProblemPlace place = problemPlace(d);
        if (place.question < 0 || place.question >= static_cast<int>(questionCount)) continue;
        QuestionStatus& status = statuses[place.question];
        if (d.severity == Severity::Error)
            status = QuestionStatus::Error;
        else if (status == QuestionStatus::Fine)
            status = QuestionStatus::Warning;
    }
    return statuses;
}
