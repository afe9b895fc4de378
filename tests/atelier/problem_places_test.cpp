// Where the builder's problems point, and each question's status in the list.

#include <gtest/gtest.h>

#include "atelier/model/document_file.h"
#include "atelier/model/problem_places.h"

namespace {

TEST(ProblemPlaces, FromTheBuildersFieldNames) {
    struct Case {
        const char* field;
        int question;
        const char* name;
    } cases[] = {
        {"question 3, reponse", 2, "reponse"}, {"question 12, image_reponse", 11, "image_reponse"},
        {"titre", -1, "titre"},                {"code 4", -1, "codes"},
        {"question", -1, "question"},          {"", -1, ""},
    };
    for (const Case& c : cases) {
        Diagnostic d;
        d.field = c.field;
        ProblemPlace place = problemPlace(d);
        EXPECT_EQ(place.question, c.question) << c.field;
        EXPECT_EQ(place.field, c.name) << c.field;
    }
}

TEST(ProblemPlaces, EachQuestionGetsItsWorstProblem) {
    Document d = newDocument();
    d.settings[field::Title] = std::string("T");
    d.settings[field::Codes] = std::vector<std::string>{"a", "b", "c"};
    d.questions = {Record{{field::Answer, std::string("A")}, {field::Text, std::string("t")}},
                   Record{{field::Text, std::string("sans réponse")}},
                   Record{{field::Answer, std::string("C")}, {field::Text, std::string("t")},
                          {field::Hint, std::string("inutile : aucun indice affiché")}}};
    Diagnostics problems = checkDocument(d, "quiz.toml", {});
    EXPECT_EQ(questionStatuses(problems, 3),
              (std::vector<QuestionStatus>{QuestionStatus::Fine, QuestionStatus::Error, QuestionStatus::Warning}));
}

}  // namespace
