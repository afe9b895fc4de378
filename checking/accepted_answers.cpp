#include "checking/accepted_answers.h"

std::vector<std::string> acceptedAnswers(const Quiz& quiz, int questionIndex, int box) {
    const QuestionEntry* entry = quiz.entries.entryAt(questionIndex);
    if (!entry) return {std::string()};
    std::vector<std::string> accepted{box == 2 ? entry->answer2.c_str() : entry->answer1.c_str()};
    // The alternatives follow the entry actually judged against, which for an
    // index past the end is the last one.
    std::size_t position = 0;
    for (const QuestionEntry* e = quiz.entries.first; e && e != entry; e = e->next) ++position;
    const auto& alternatives = quiz.extension.alternatives;
    if (position < alternatives.size() && (box == 1 || box == 2)) {
        const std::vector<std::string>& more = alternatives[position][box - 1];
        accepted.insert(accepted.end(), more.begin(), more.end());
    }
    return accepted;
}
