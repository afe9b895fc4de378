// The problems pane as a teacher reads it: one line per cause with its
// questions, the remedy named, and what to do first for a quiz just begun.

#include <gtest/gtest.h>

#include "atelier/model/problem_lines.h"

namespace {

// quizOf builds a titled image quiz in which question q answers "R<q>" and shows "photo<q>.jpg".
// With a title and at least one question, no first step is missing.
Document quizOf(int questions) {
    Document d = newDocument();
    d.settings[field::Kind] = std::string("image");
    d.settings[field::Title] = std::string("Animaux");
    d.questions.clear();
    for (int q = 1; q <= questions; ++q)
        d.questions.push_back({{field::Answer, std::string("R") + std::to_string(q)},
                               {field::Picture, std::string("photo") + std::to_string(q) + ".jpg"}});
    return d;
}

// error pins a diagnostic to a question number and a field. Severity defaults to Error, so a
// warning must be asked for.
Diagnostic error(int question, const char* name, std::string message, Severity severity = Severity::Error) {
    Diagnostic d;
    d.severity = severity;
    d.place = SourcePlace(question, name);
    d.message = std::move(message);
    return d;
}

// texts keeps only the displayed text of each line, so whole panes can be compared at once.
std::vector<std::string> texts(const std::vector<ProblemLine>& lines) {
    std::vector<std::string> out;
    for (const ProblemLine& line : lines) out.push_back(line.text);
    return out;
}

TEST(ProblemLines, OneLinePerCauseWithItsQuestions) {
    Document d = quizOf(9);
    Diagnostics found;
    for (int q : {3, 5, 8, 9})
        found.items.push_back(error(q, field::Picture, "fichier introuvable : photo" + std::to_string(q) + ".jpg"));
    found.items.push_back(error(2, field::Answer, "réponse vide", Severity::Warning));
    found.items.push_back(error(4, field::Picture, "fichier introuvable : photo4.jpg"));
    found.items.push_back(error(6, field::Picture, "photo6.jpg est une photo HEIC"));
    Diagnostic codes;
    codes.place = SourcePlace(field::Codes);
    codes.message = "1 code pour 9 questions : il faut un code par score, de 1 à 9";
    found.items.push_back(codes);
    // The five "fichier introuvable" errors, pushed for questions 3, 5, 8, 9 and then 4, merge
    // into one line. That line lists the questions in the order they came, not sorted, and shows
    // only the first three file names with an ellipsis. The HEIC error has its own cause, so it
    // stays a single line that names its question. The codes diagnostic has no question, and a
    // default Diagnostic is shown as "Erreur". It gets the remedy text appended. The warning,
    // although pushed second, comes last.
    const std::vector<ProblemLine> lines = problemLines(found, d);
    EXPECT_EQ(
        texts(lines),
        (std::vector<std::string>{
            "Erreur : image : fichier introuvable : questions 3, 5, 8, 9 et 4 (photo3.jpg, photo5.jpg, photo8.jpg…)",
            "Erreur : question 6, image : photo6.jpg est une photo HEIC",
            "Erreur : codes : 1 code pour 9 questions : il faut un code par score, de 1 à 9 — Remplir (à droite) "
            "complète les codes ; une case Codes vide fait un quiz sans codes.",
            "Attention : question 2, reponse : réponse vide",
        }));
    // The merged line points to the first question of its list, 3, not the smallest number.
    EXPECT_EQ(lines[0].place, SourcePlace(3, field::Picture)) << "a double click goes to the first";
}

TEST(ProblemLines, AQuizJustBegunSaysWhatToDoFirst) {
    const Document blank = newDocument();
    // A brand-new document with no diagnostics gives one line. rfind(…, 0) == 0 is a starts-with
    // test on the first-step text.
    std::vector<ProblemLine> lines = problemLines({}, blank);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("À faire d'abord : des questions.", 0), 0u) << lines[0].text;

    Diagnostics blankQuestion;
    blankQuestion.items.push_back(error(1, field::Answer, "réponse vide"));
    // While questions are still missing, the diagnostics of the blank question are held back, so
    // the pane still has one line.
    EXPECT_EQ(problemLines(blankQuestion, blank).size(), 1u) << "the blank question's own problems wait";

    Document untitled = quizOf(2);
    untitled.settings[field::Title] = std::string();
    Diagnostics noTitle;
    noTitle.items.push_back(error(0, field::Title, "champ obligatoire manquant"));
    noTitle.items.push_back(error(2, field::Answer, "réponse vide", Severity::Warning));
    // The missing-title error does not get an "Erreur" line of its own. It becomes the first-step
    // line, which points to the Title setting. The question 2 warning is the second line.
    lines = problemLines(noTitle, untitled);
    ASSERT_EQ(lines.size(), 2u) << "the title said once";
    EXPECT_EQ(lines[0].text, "À faire d'abord : un titre. Écrivez-le dans la case Titre, à droite.");
    EXPECT_EQ(lines[0].place, SourcePlace(field::Title));

    // A titled quiz with one question lacks no first step, and with no diagnostics the pane is
    // empty.
    EXPECT_FALSE(firstStepMissing(quizOf(1)));
    EXPECT_TRUE(problemLines({}, quizOf(1)).empty());
}

TEST(ProblemLines, QuestionLists) {
    // One number is singular. Two or more take "questions", with commas between items and " et "
    // before the last.
    EXPECT_EQ(questionList({4}), "question 4");
    EXPECT_EQ(questionList({1, 2}), "questions 1 et 2");
    EXPECT_EQ(questionList({3, 5, 8}), "questions 3, 5 et 8");
}

}  // namespace
