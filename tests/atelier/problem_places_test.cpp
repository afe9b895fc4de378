// Where the builder's problems point, and each question's status in the list.

#include <gtest/gtest.h>

#include "atelier/model/document_file.h"
#include "atelier/model/problem_places.h"

namespace {

// problemPlace turns the 1-based question of a SourcePlace into a 0-based index, so question 3
// gives 2. A place with no question, or with question 0, gives -1. The item number passes through
// unchanged. where() keeps the 1-based number, adds "(item)" after a field's item, and names a
// codes item "code N". An empty place gives an empty field and an empty text.
TEST(ProblemPlaces, ComeFromTheDiagnosticsData) {
    struct Case {
        SourcePlace place;
        int question;
        const char* field;
        int item;
        const char* text;
    } cases[] = {
        {SourcePlace(3, field::Answer), 2, field::Answer, 0, "question 3, reponse"},
        {SourcePlace(1, field::Answer2, 2), 0, field::Answer2, 2, "question 1, reponse_2 (2)"},
        {SourcePlace(field::Title), -1, field::Title, 0, "titre"},
        {SourcePlace(0, field::Codes, 4), -1, field::Codes, 4, "code 4"},
        {SourcePlace(), -1, "", 0, ""},
    };
    for (const Case& c : cases) {
        Diagnostic diagnostic;
        diagnostic.place = c.place;
        const ProblemPlace place = problemPlace(diagnostic);
        EXPECT_EQ(place.question, c.question) << c.text;
        EXPECT_EQ(place.field, c.field) << c.text;
        EXPECT_EQ(place.item, c.item) << c.text;
        EXPECT_EQ(diagnostic.where(), c.text);
    }
}

TEST(ProblemPlaces, AnItemIsFoundInTheBoxThatListsIt) {
    const std::string answers = "PARIS ; VILLE DE PARIS ; LUTECE";
    const auto range = [&](int item) {
        // itemRange finds the 1-based item between " ; " separators. Item 0, or a number past the
        // last item, gives the whole box.
        const TextRange r = itemRange(answers, " ; ", item);
        return answers.substr(r.begin, r.end - r.begin);
    };
    EXPECT_EQ(range(1), "PARIS");
    EXPECT_EQ(range(2), "VILLE DE PARIS");
    EXPECT_EQ(range(3), "LUTECE");
    EXPECT_EQ(range(0), answers);
    EXPECT_EQ(range(4), answers);
}

TEST(ProblemPlaces, EachQuestionGetsItsWorstProblem) {
    Document d = newDocument();
    d.settings[field::Title] = std::string("T");
    d.settings[field::Codes] = std::vector<std::string>{"a", "b", "c"};
    d.questions = {Record{{field::Answer, std::string("A")}, {field::Text, std::string("t")}},
                   Record{{field::Text, std::string("sans réponse")}},
                   Record{{field::Answer, std::string("C")},
                          {field::Text, std::string("t")},
                          {field::Hint, std::string("inutile : aucun indice affiché")}}};
    // The second question has no answer, which is an error. The third has a hint the quiz would
    // not show, which is only a warning.
    Diagnostics problems = checkDocument(d, "quiz.toml", {});
    // questionStatuses is given the question count and keeps the worst severity reported for each
    // question. A question with nothing reported is Fine.
    EXPECT_EQ(questionStatuses(problems, 3),
              (std::vector<QuestionStatus>{QuestionStatus::Fine, QuestionStatus::Error, QuestionStatus::Warning}));
}

}  // namespace
