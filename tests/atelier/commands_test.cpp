// Every command applied, undone and redone on a small document, plus the
// history's modified flag and the folding of typing into one step.

#include <functional>

#include <gtest/gtest.h>

#include "atelier/model/history.h"

namespace {

// With an empty text the record has no Text field at all, so question("MADRID") holds only an
// answer.
Record question(const std::string& answer, const std::string& text = "") {
    Record r{{field::Answer, answer}};
    if (!text.empty()) r[field::Text] = text;
    return r;
}

// The start document of every test: the title, then questions 0 PARIS, 1 ROME and 2 BERLIN, to
// which all indices in the cases refer.
Document threeQuestions() {
    Document d = newDocument();
    d.settings[field::Title] = std::string("Capitales");
    d.questions = {question("PARIS", "France"), question("ROME", "Italie"), question("BERLIN", "Allemagne")};
    return d;
}

struct CommandCase {
    const char* name;
    std::function<CommandPtr(const Document&)> make;
    std::function<void(Document&)> expect;  // turns the start document into the expected one
    // The index run reports: the inserted or moved question's new place, the question that takes
    // the deleted one's place, or -1 for a settings change.
    int concerned;
};

// clang-format off
const CommandCase Cases[] = {
    {"add at the end", [](const Document& d) { return addQuestion(d, 3, question("MADRID")); },
     [](Document& d) { d.questions.push_back(question("MADRID")); }, 3},
    {"add at the start", [](const Document& d) { return addQuestion(d, 0, question("MADRID")); },
     [](Document& d) { d.questions.insert(d.questions.begin(), question("MADRID")); }, 0},
    {"duplicate the middle", [](const Document& d) { return duplicateQuestion(d, 1); },
     [](Document& d) { d.questions.insert(d.questions.begin() + 2, d.questions[1]); }, 2},
    {"delete the first", [](const Document& d) { return deleteQuestion(d, 0); },
     [](Document& d) { d.questions.erase(d.questions.begin()); }, 0},
    {"delete the last selects the new last", [](const Document& d) { return deleteQuestion(d, 2); },
     [](Document& d) { d.questions.pop_back(); }, 1},
    {"move down to the end", [](const Document& d) { return moveQuestion(d, 0, 2); },
     [](Document& d) { d.questions = {question("ROME", "Italie"), question("BERLIN", "Allemagne"), question("PARIS", "France")}; }, 2},
    {"move up by one", [](const Document& d) { return moveQuestion(d, 2, 1); },
     [](Document& d) { std::swap(d.questions[1], d.questions[2]); }, 1},
    {"set a question's text", [](const Document& d) { return setField(d, FieldTarget{1}, field::Text, FieldValue(std::string("Italia"))); },
     [](Document& d) { d.questions[1][field::Text] = std::string("Italia"); }, 1},
    {"add a field the question lacked", [](const Document& d) { return setField(d, FieldTarget{0}, field::Hint, FieldValue(std::string("Seine"))); },
     [](Document& d) { d.questions[0][field::Hint] = std::string("Seine"); }, 0},
    {"remove a field", [](const Document& d) { return setField(d, FieldTarget{2}, field::Text, std::nullopt); },
     [](Document& d) { d.questions[2].erase(field::Text); }, 2},
    {"set a setting", [](const Document& d) { return setField(d, FieldTarget{}, field::Title, FieldValue(std::string("Villes"))); },
     [](Document& d) { d.settings[field::Title] = std::string("Villes"); }, -1},
    {"a list of accepted answers", [](const Document& d) { return setField(d, FieldTarget{0}, field::Answer, FieldValue(std::vector<std::string>{"PARIS", "LUTECE"})); },
     [](Document& d) { d.questions[0][field::Answer] = std::vector<std::string>{"PARIS", "LUTECE"}; }, 0},
    {"a number setting", [](const Document& d) { return setField(d, FieldTarget{}, field::AnswersPerQuestion, FieldValue(int64_t{2})); },
     [](Document& d) { d.settings[field::AnswersPerQuestion] = int64_t{2}; }, -1},
    {"set media with a Windows path", [](const Document& d) { return setMedia(d, 0, field::Picture, "médias\\tour eiffel.jpg"); },
     [](Document& d) { d.questions[0][field::Picture] = std::string("médias/tour eiffel.jpg"); }, 0},
    {"import two questions in the middle", [](const Document& d) { return importQuestions(d, 1, {question("MADRID"), question("LISBONNE")}); },
     [](Document& d) { d.questions.insert(d.questions.begin() + 1, {question("MADRID"), question("LISBONNE")}); }, 1},
};
// clang-format on

TEST(Commands, ApplyUndoRedoGiveTheExpectedDocuments) {
    for (const CommandCase& c : Cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document and history, so no case sees another's steps.
        Document start = threeQuestions();
        Document expected = start;
        c.expect(expected);
        History history(start);
        // A sentinel no case expects, so a run that never writes concerned fails the check.
        int concerned = -99;
        // An ASSERT ends this case at once if make gives no command or run rejects it, since every
        // later check would compare against the start.
        ASSERT_TRUE(history.run(c.make(history.document()), Gesture::Single, &concerned));
        EXPECT_EQ(history.document(), expected);
        EXPECT_EQ(concerned, c.concerned);
        EXPECT_TRUE(history.modified());
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(history.document(), start);
        // Undoing back to the document the history was created with counts as unmodified, so that
        // document is the saved state.
        EXPECT_FALSE(history.modified());
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(history.document(), expected);
        // A second round trip works on the same command (no state kept from the first).
        ASSERT_TRUE(history.undo());
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(history.document(), expected);
    }
}

TEST(Commands, NoCommandForWhatDoesNotApply) {
    Document d = threeQuestions();
    // Insertion accepts positions 0 to 3 with three questions, so 4 and -1 give no command, while
    // duplicate and delete accept only 0 to 2.
    EXPECT_EQ(addQuestion(d, 4, question("X")), nullptr);
    EXPECT_EQ(addQuestion(d, -1, question("X")), nullptr);
    EXPECT_EQ(duplicateQuestion(d, 3), nullptr);
    EXPECT_EQ(deleteQuestion(d, -1), nullptr);
    EXPECT_EQ(moveQuestion(d, 0, 3), nullptr);
    // Moving a question onto its own place changes nothing and gives no command.
    EXPECT_EQ(moveQuestion(d, 1, 1), nullptr);
    EXPECT_EQ(setField(d, FieldTarget{3}, field::Text, FieldValue(std::string("x"))), nullptr);
    // The stored answer is already PARIS, so setting it again gives no command.
    EXPECT_EQ(setField(d, FieldTarget{0}, field::Answer, FieldValue(std::string("PARIS"))), nullptr) << "unchanged";
    EXPECT_EQ(setMedia(d, 0, field::Text, "a.jpg"), nullptr) << "not a media field";
    EXPECT_EQ(importQuestions(d, 0, {}), nullptr);
    History history(d);
    // run reports false for a null command, and the history stays unmodified.
    EXPECT_FALSE(history.run(nullptr));
    EXPECT_FALSE(history.modified());
}

TEST(History, UndoesAndRedoesASequenceInOrder) {
    History history(threeQuestions());
    // states[k] is the document after k steps, and states[0] is the start.
    std::vector<Document> states{history.document()};
    auto step = [&](CommandPtr command) {
        ASSERT_TRUE(history.run(std::move(command)));
        states.push_back(history.document());
    };
    // Each command is built from the document as the previous step left it, so indices follow the
    // changes: MADRID is added at 3, then moved to 0.
    step(addQuestion(history.document(), 3, question("MADRID")));
    step(moveQuestion(history.document(), 3, 0));
    step(setField(history.document(), FieldTarget{0}, field::Text, FieldValue(std::string("Espagne"))));
    step(deleteQuestion(history.document(), 2));
    step(duplicateQuestion(history.document(), 0));
    // Five steps give six states, so k runs from 5 down to 1, and each undo should land on
    // states[k - 1].
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(history.document(), states[k - 1]) << "after undoing step " << k;
    }
    // Once everything is undone, undo reports false.
    EXPECT_FALSE(history.undo());
    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(history.document(), states[k]) << "after redoing step " << k;
    }
    // Past the last step, redo reports false.
    EXPECT_FALSE(history.redo());
}

TEST(History, TypingInOneBoxIsOneStepButAnotherBoxStartsAnother) {
    History history(threeQuestions());
    auto type = [&](int q, const char* name, const char* text) {
        // Typing steps on the same question and field fold into one undo step.
        history.run(setField(history.document(), FieldTarget{q}, name, FieldValue(std::string(text))), Gesture::Typing);
    };
    type(0, field::Text, "F");
    type(0, field::Text, "Fr");
    type(0, field::Text, "Fra");
    // The hint is another box, so this edit starts a second step.
    type(0, field::Hint, "S");
    ASSERT_TRUE(history.undo());
    // The first undo removes only the hint step, and the hint, which was absent at the start,
    // reads as empty again.
    EXPECT_EQ(fieldText(history.document().questions[0], field::Hint), "");
    EXPECT_EQ(fieldText(history.document().questions[0], field::Text), "Fra");
    ASSERT_TRUE(history.undo());
    // The second undo takes back all three text edits at once, back to the start's text.
    EXPECT_EQ(fieldText(history.document().questions[0], field::Text), "France");
    EXPECT_FALSE(history.canUndo());
}

TEST(History, TypingAfterAnUndoOrASaveStartsANewStep) {
    History history(threeQuestions());
    auto type = [&](const char* text) {
        history.run(setField(history.document(), FieldTarget{0}, field::Text, FieldValue(std::string(text))),
                    Gesture::Typing);
    };
    type("A");
    // markSaved closes the running typing step, so AB becomes a step of its own.
    history.markSaved();
    type("AB");
    EXPECT_TRUE(history.modified());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(fieldText(history.document().questions[0], field::Text), "A");
    // The undo stops at A, the saved document, not at the start.
    EXPECT_FALSE(history.modified()) << "back at the saved state";
}

TEST(History, ModifiedFollowsTheSavedState) {
    History history(threeQuestions());
    EXPECT_FALSE(history.modified());
    history.run(addQuestion(history.document(), 0, question("X")));
    history.markSaved();
    EXPECT_FALSE(history.modified());
    history.undo();
    // Undoing past the save leaves a document that differs from the saved one.
    EXPECT_TRUE(history.modified()) << "undone past the save";
    history.redo();
    EXPECT_FALSE(history.modified());
    history.undo();
    // A new branch: the saved state can no longer be reached.
    history.run(addQuestion(history.document(), 0, question("Y")));
    // Running Y after the undo drops the redo step that led to the saved document.
    EXPECT_TRUE(history.modified());
    history.undo();
    // Undoing Y returns to the start's content, yet the history still counts as modified, because
    // the saved document is no longer reachable.
    EXPECT_TRUE(history.modified());
}

TEST(History, StepNamesForTheMenu) {
    History history(threeQuestions());
    // With nothing to undo the name is empty; a deletion names its step for the menu as shown.
    EXPECT_EQ(history.undoName(), "");
    history.run(deleteQuestion(history.document(), 0));
    EXPECT_EQ(history.undoName(), "la suppression");
    history.undo();
    EXPECT_EQ(history.undoName(), "");
    EXPECT_EQ(history.redoName(), "la suppression");
}

}  // namespace
