/*
 * Checks acceptedAnswers: the stored answer for the chosen box comes first, then that box's
 * alternatives from the quiz extension. An entry index past the end uses the last entry.
 */
#include "checking/accepted_answers.h"

#include <gtest/gtest.h>

TEST(AcceptedAnswers, TheStoredAnswerThenTheExtensions) {
    Quiz quiz;
    quiz.entries.append("PARIS", "SEINE", "q1");
    quiz.entries.append("ROME", "TIBRE", "q2");
    quiz.extension.alternatives = {{{{"VILLE DE PARIS"}, {"LA SEINE"}}}, {{{}, {}}}};
    EXPECT_EQ(acceptedAnswers(quiz, 0, 1), (std::vector<std::string>{"PARIS", "VILLE DE PARIS"}));
    EXPECT_EQ(acceptedAnswers(quiz, 0, 2), (std::vector<std::string>{"SEINE", "LA SEINE"}));
    EXPECT_EQ(acceptedAnswers(quiz, 1, 1), (std::vector<std::string>{"ROME"}));
    // Past the end, the last entry is judged against, with its own alternatives.
    EXPECT_EQ(acceptedAnswers(quiz, 5, 2), (std::vector<std::string>{"TIBRE"}));
    Quiz empty;
    empty.entries.clear();
    // With no entries at all, the one accepted answer is the empty string.
    EXPECT_EQ(acceptedAnswers(empty, 0, 1), (std::vector<std::string>{""}));
}
