// Judging one answer box of the question panel: the verdict word into its
// label, the quiz's hint mode, then the score in the header.

#include "checking/evaluate_answer_win.h"

#include <string>

#include "checking/accepted_answers.h"
#include "checking/score.h"
#include "checking/verdict.h"
#include "checking/verdict_label_win.h"
#include "content/resource_contract.h"
#include "content/text260.h"
#include "media/picture_fit.h"
#include "media/picture_win.h"
#include "win32/child_window_win.h"

namespace {

// Shared by `deferScoreUpdates`, `resumeScoreUpdates` and `updateScore`. `scorePending` records
// that a recount was skipped while deferred.
bool scoreDeferred = false;
bool scorePending = false;

constexpr const char* HintCaption = "texte";

std::string controlText(HWND panel, int id) {
    char text[Text260Size] = {};
    // The buffer is Text260Size bytes, so a longer control text is read cut to fit.
    GetDlgItemTextA(panel, id, text, Text260Size);
    return text;
}

void showControl(HWND panel, int id, int command) {
    if (HWND control = GetDlgItem(panel, id)) ShowWindow(control, command);
}

// Swaps in the answer picture; the replaced bitmap belonged to the panel.
void showAnswerPicture(HWND panel, int question) {
    HWND label = GetDlgItem(panel, PictureLabelBaseId + question);
    if (!label) return;
    HBITMAP picture =
        loadPicture(GetModuleHandleA(nullptr), AnswerPictureBaseId + question, ImgType, PictureBox, PictureBox);
    // When the picture fails to load, the label keeps the bitmap it had.
    if (picture) setLabelBitmap(label, picture);
}

void applyHintForRightQuestion(const Quiz& quiz, HWND panel, int question, const QuestionEntry* entry) {
    switch (quiz.hintMode) {
    case HintAnswerPicture: showAnswerPicture(panel, question); break;
    case HintShowLabel: showControl(panel, HintLabelBaseId + question, SW_SHOWNORMAL); break;
    case HintShowMessage:
        showControl(panel, HintLabelBaseId + question, SW_SHOWNORMAL);
        // A modal box shows the entry's hint; with no entry it shows an empty message.
        MessageBoxA(nullptr, entry ? entry->hint.c_str() : "", HintCaption, MB_OK);
        break;
    default: break;
    }
}

// Every box of the question equals one of its accepted answers.
bool questionComplete(const Quiz& quiz, HWND panel, int questionIndex, int perQuestion) {
    for (int k = 1; k <= perQuestion; ++k) {
        // Box ids run consecutively per question: with two per question, question index 2 owns
        // boxes base + 5 and base + 6.
        const std::string typed = controlText(panel, AnswerBoxBaseId + questionIndex * perQuestion + k);
        if (!anyAcceptedIsRight(acceptedAnswers(quiz, questionIndex, k), typed.c_str(), quiz.extension.match))
            return false;
    }
    return true;
}

void revealAllHintsWhenSolved(Quiz& quiz, HWND panel) {
    // Counts every slot across all questions; the hints appear only when every one is right.
    const int slots = quiz.questionCount * quiz.answersPerQuestion;
    int right = 0;
    for (int s = 1; s <= slots; ++s)
        if (slotIsRight(panel, s)) ++right;
    if (right != slots) return;
    quiz.quizSolved = 1;
    for (int q = 1; q <= quiz.questionCount; ++q) showControl(panel, HintLabelBaseId + q, SW_SHOWNORMAL);
}

void evaluate(Quiz& quiz, const JudgingWindows& windows, int editId) {
    HWND panel = windows.panel;
    // Any count other than 2 is judged as one box per question.
    const int perQuestion = quiz.answersPerQuestion == 2 ? 2 : 1;
    const BoxPlace place = boxPlace(editId, quiz.answersPerQuestion);
    const int questionIndex = place.questionIndex;
    const int box = place.box;
    const QuestionEntry* entry = quiz.entries.entryAt(questionIndex);
    const int question = questionIndex + 1;

    const std::string typed = controlText(panel, editId);
    const Verdict verdict =
        bestVerdict(acceptedAnswers(quiz, questionIndex, box), typed.c_str(), quiz.extension.match).verdict;
    const bool right = verdict == Verdict::Right;

    // The hint for a question is applied only when this box is right and every box of the same
    // question equals an accepted answer.
    if (right && quiz.hintMode != HintNone && questionComplete(quiz, panel, questionIndex, perQuestion))
        applyHintForRightQuestion(quiz, panel, question, entry);

    // A wrong box hides its question's hint and clears the solved flag, so HintAllAtEnd can fire
    // again once everything is right.
    if (!right) {
        showControl(panel, HintLabelBaseId + question, SW_HIDE);
        quiz.quizSolved = 0;
    }
    writeVerdictLabel(panel, editId, verdict);

    // The check is skipped while the quiz already counts as solved, so the hints are revealed once
    // per solve.
    if (quiz.hintMode == HintAllAtEnd && quiz.quizSolved == 0) revealAllHintsWhenSolved(quiz, panel);
    updateScore(quiz, windows);
}

}  // namespace

void evaluateAnswer(Quiz& quiz, const JudgingWindows& windows, int editId) {
    // Any exception leaves the label and score as they were.
    try {
        evaluate(quiz, windows, editId);
    } catch (...) {
        // Out of memory: the box keeps its previous verdict.
    }
}

void deferScoreUpdates() {
    scoreDeferred = true;
    scorePending = false;
}

void resumeScoreUpdates(const Quiz& quiz, const JudgingWindows& windows) {
    scoreDeferred = false;
    // Recounts once only if some judgement asked for it while deferred.
    if (scorePending) updateScore(quiz, windows);
    scorePending = false;
}

void updateScore(const Quiz& quiz, const JudgingWindows& windows) {
    // While deferred, only the need for a recount is remembered.
    if (scoreDeferred) {
        scorePending = true;
        return;
    }
    try {
        HWND panel = windows.panel;
        const int score = countScore(quiz.questionCount, quiz.answersPerQuestion,
                                     [panel](int slot) { return readSlotVerdict(panel, slot); });
        // Without a header window the count is made but nowhere shown.
        if (!windows.header) return;
        SetDlgItemTextA(windows.header, HeaderScoreId, scoreText(score, quiz.questionCount).c_str());
        SetDlgItemTextA(windows.header, HeaderCodeId, rewardCodeText(quiz, score).c_str());
    } catch (...) {
        // Out of memory: the header keeps the previous score.
    }
}
