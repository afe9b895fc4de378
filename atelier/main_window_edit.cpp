// The main window's edits: the messages of the parts' controls and menus
// routed to commands on the document, and the checking that follows them.

#include <windows.h>
#include <commctrl.h>

#include "atelier/control_ids.h"
#include "atelier/help_win.h"
#include "atelier/main_window_state_win.h"
#include "atelier/model/document_file.h"
#include "atelier/model/problem_places.h"
#include "atelier/model/quiz_folder.h"
#include "builder/file_io.h"

namespace fs = std::filesystem;

void MainWindow::onCommand(int id, int code, HWND control) {
    if (control && formBoxById(id)) return onBoxChanged(id, code);
    if (id == IdTryBox && code == EN_CHANGE) return refreshTry();
    if (id == IdProblems && code == LBN_DBLCLK) return onProblemChosen();
    if (control && code != BN_CLICKED) return;
    if (id >= IdRecentFile && id < IdRecentFile + static_cast<int>(recent_.size())) {
        fs::path file = pathFromUtf8(recent_[id - IdRecentFile]);
        if (mayDiscard() && openFile(file)) refreshAll();
        return;
    }
    const Document& d = history_.document();
    switch (id) {
    case IdFileNew: return onNew();
    case IdFileOpen: return onOpen();
    case IdFileSave: onSave(); return;
    case IdFileSaveAs: onSaveAs(); return;
    case IdFileImport: return onImport();
    case IdFileBuild: return onBuild(QuizOutput::Executable);
    case IdFileBuildPage: return onBuild(QuizOutput::WebPage);
    case IdFileBuildScorm: return onBuild(QuizOutput::ScormPackage);
    case IdFileQuit: return onClose();
    case IdEditUndo: return onUndo();
    case IdEditRedo: return onRedo();
    case IdQuestionAdd: return onAdd();
    case IdQuestionDuplicate: run(duplicateQuestion(d, selected_)); return;
    case IdQuestionDelete: run(deleteQuestion(d, selected_)); return;
    case IdQuestionUp: return onMoveKey(-1, code);
    case IdQuestionDown: return onMoveKey(+1, code);
    case IdQuizTry: return onTry();
    case IdQuizTryInBrowser: return onTryInBrowser();
    case IdHelpGuide: return openGuide(hwnd_, focusedField());
    case IdHelpAbout: return showAbout(hwnd_);
    case IdColourButton: run(settings_.chooseColour(hwnd_, d)); return;
    case IdFillCodes: run(settings_.fillCodes(d)); return;
    case IdMediaChoose: return onMediaChoose(IdMedia);
    case IdAnswerPictureChoose: return onMediaChoose(IdAnswerPicture);
    case IdCancelBuild: return buildStrip_.cancel();
    case IdMediaOpen: return onMediaOpen();
    }
}

// The field of the box that has the keyboard, for the guide to open at; "" for none.
std::string MainWindow::focusedField() const {
    HWND focused = GetFocus();
    // A drop-down's edit or list belongs to the drop-down.
    while (focused && GetParent(focused) != hwnd_) focused = GetParent(focused);
    const FormBox* box = focused ? formBoxById(GetDlgCtrlID(focused)) : nullptr;
    if (!box) return {};
    return box->id == IdMedia ? mediaFieldName() : std::string(box->field);
}

// Typing folds into one undo step and refreshes what follows the box; a
// step of its own refreshes the whole window.
bool MainWindow::run(CommandPtr command, Gesture gesture) {
    int concerned = -1;
    if (!history_.run(std::move(command), gesture, &concerned)) return false;
    if (gesture == Gesture::Typing) {
        const DocumentView shown = view();
        list_.showRow(shown, selected_, thumbnails_);
        question_.showPreviews(shown, thumbnails_);
        refreshEnabled();
        refreshCaption();
        scheduleCheck();
    } else {
        afterStructuralChange(concerned);
    }
    return true;
}

void MainWindow::afterStructuralChange(int concerned) {
    if (concerned >= 0) selected_ = concerned;
    refreshAll();
}

void MainWindow::onBoxChanged(int id, int code) {
    BoxEdit edit = formBoxById(id)->owner == BoxOwner::Settings ? settings_.edited(id, code, history_.document())
                                                                : question_.edited(id, code, view());
    run(std::move(edit.command), edit.gesture);
}

void MainWindow::onUndo() {
    int concerned = -1;
    if (history_.undo(&concerned)) afterStructuralChange(concerned);
}

void MainWindow::onRedo() {
    int concerned = -1;
    if (history_.redo(&concerned)) afterStructuralChange(concerned);
}

void MainWindow::onAdd() {
    const Document& d = history_.document();
    Record question;
    for (const std::string& name : newQuestionFields(documentKind(d))) question[name] = std::string();
    const int at = d.questions.empty() ? 0 : selected_ + 1;
    if (run(addQuestion(d, at, std::move(question)))) SetFocus(question_.answerBox());
}

void MainWindow::onMove(int delta) { run(moveQuestion(history_.document(), selected_, selected_ + delta)); }

// Alt+Haut and Alt+Bas move the question, except in a drop-down list, which
// they open and close as everywhere else.
void MainWindow::onMoveKey(int delta, int source) {
    HWND focus = GetFocus();
    HWND combo = focus ? GetParent(focus) : nullptr;
    wchar_t cls[32] = {};
    if (source == 1 && combo && GetClassNameW(combo, cls, 32) && _wcsicmp(cls, WC_COMBOBOXW) == 0) {
        BOOL shown = static_cast<BOOL>(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        SendMessageW(combo, CB_SHOWDROPDOWN, !shown, 0);
        return;
    }
    onMove(delta);
}

void MainWindow::onMediaOpen() {
    const std::wstring failure = question_.openMedia(hwnd_, view());
    if (!failure.empty()) showError(failure);
}

// The problem's question is selected and the caret put in its box.
void MainWindow::onProblemChosen() {
    const std::optional<ProblemPlace> place = problems_.chosen();
    if (!place) return;
    if (place->question < 0) {
        settings_.focus(*place);
        return;
    }
    if (place->question < static_cast<int>(history_.document().questions.size())) select(place->question);
    question_.focus(*place, mediaFieldName());
}

// -------------------------------------------------------------- checking

// After every change: the check, and the recovery copy a few seconds later.
void MainWindow::scheduleCheck() {
    SetTimer(hwnd_, CheckTimer, CheckDelayMs, nullptr);
    recoverySchedule_.changed(static_cast<int64_t>(GetTickCount64()));
    armRecoveryTimer();
}

void MainWindow::armRecoveryTimer() {
    if (!recoverySchedule_.pending()) return (void)KillTimer(hwnd_, RecoveryTimer);
    const int64_t wait = recoverySchedule_.dueAt() - static_cast<int64_t>(GetTickCount64());
    SetTimer(hwnd_, RecoveryTimer, static_cast<UINT>(std::max<int64_t>(USER_TIMER_MINIMUM, wait)), nullptr);
}

void MainWindow::onTimer(UINT_PTR id) {
    switch (id) {
    case RecoveryTimer:
        if (recoverySchedule_.dueAt() <= static_cast<int64_t>(GetTickCount64())) {
            writeRecovery();
            recoverySchedule_.written();
        }
        return armRecoveryTimer();
    case ProgressTimer: return buildStrip_.onTimer();
    case CheckTimer:
        KillTimer(hwnd_, CheckTimer);
        return showProblems(checkDocument(history_.document(), displayName(), folder()));
    }
}

// The problems pane and each question's state in the list, from one list of diagnostics.
void MainWindow::showProblems(const Diagnostics& found) {
    problems_.show(found, history_.document());
    list_.showStatuses(questionStatuses(found, history_.document().questions.size()), view(), thumbnails_);
    refreshTry();
}
