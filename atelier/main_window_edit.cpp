#include "atelier/main_window_state_win.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------- commands

void MainWindow::onCommand(int id, int code, HWND control) {
    if (control && formBoxById(id)) {
        bool typed = code == EN_CHANGE || code == CBN_EDITCHANGE;
        if (typed || code == CBN_SELCHANGE) onBoxChanged(id, control, code == CBN_SELCHANGE);
        return;
    }
    if (id == IdTryBox && code == EN_CHANGE) return onTryTyped();
    if (id == IdProblems && code == LBN_DBLCLK) return onProblemChosen();
    if (control && code != BN_CLICKED) return;
    if (id >= IdRecentFile && id < IdRecentFile + static_cast<int>(recent_.size())) {
        fs::path file = pathFromUtf8(recent_[id - IdRecentFile]);
        if (mayDiscard() && openFile(file)) refreshAll();
        return;
    }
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
    case IdQuestionDuplicate: return onDuplicate();
    case IdQuestionDelete: return onDelete();
    case IdQuestionUp: return onMoveKey(-1, code);
    case IdQuestionDown: return onMoveKey(+1, code);
    case IdQuizTry: return onTry();
    case IdQuizTryInBrowser: return onTryInBrowser();
    case IdColourButton: return onColourChoose();
    case IdFillCodes: return onFillCodes();
    case IdMediaChoose: return onMediaChoose(IdMedia);
    case IdAnswerPictureChoose: return onMediaChoose(IdAnswerPicture);
    case IdCancelBuild: return onCancelBuild();
    case IdMediaOpen: return onMediaOpen();
    }
}

LRESULT MainWindow::onNotify(const NMHDR* header) {
    if (header->idFrom == IdQuestionList && header->code == LVN_BEGINDRAG) {
        draggedQuestion_ = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
        SetCapture(hwnd_);
        return 0;
    }
    if (header->idFrom == IdQuestionList && header->code == LVN_ITEMCHANGED && !refreshing_) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem >= 0) {
            selected_ = change->iItem;
            refreshForm();
            onTryTyped();
        }
    }
    return 0;
}

bool MainWindow::run(CommandPtr command, Gesture gesture) {
    int concerned = -1;
    if (!history_.run(std::move(command), gesture, &concerned)) return false;
    if (gesture == Gesture::Typing) {
        refreshListRow(selected_);
        refreshPreviews();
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

void MainWindow::onBoxChanged(int id, HWND box, bool picked) {
    if (refreshing_) return;
    const FormBox* formBox = formBoxById(id);
    std::string text = windowTextUtf8(box);
    if (picked) {
        int index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        if (index >= 0 && index < static_cast<int>(formBox->choices.size())) text = formBox->choices[index];
    }
    std::string name = id == IdMedia ? mediaFieldName() : formBox->field;
    if (name.empty()) return;
    FieldTarget target{formBox->owner == BoxOwner::Settings ? FieldTarget::Settings : selected_};
    CommandPtr command = setField(history_.document(), target, name, fieldOfBoxText(*formBox, text));
    // A picked choice changes which boxes apply: the whole form follows.
    if (picked || formBox->kind == BoxKind::Choice) {
        int concerned = -1;
        if (history_.run(std::move(command), Gesture::Single, &concerned)) {
            refreshing_ = true;
            refreshList();
            refreshForm();  // a new kind shows another media field
            refreshing_ = false;
            refreshEnabled();
            refreshCaption();
            scheduleCheck();
        }
        return;
    }
    run(std::move(command), Gesture::Typing);
}

void MainWindow::onUndo() {
    int concerned = -1;
    if (history_.undo(&concerned)) afterStructuralChange(concerned);
}

void MainWindow::onRedo() {
    int concerned = -1;
    if (history_.redo(&concerned)) afterStructuralChange(concerned);
}

static Record emptyQuestion(const Document& d) {
    Record q;
    for (const std::string& name : newQuestionFields(documentKind(d))) q[name] = std::string();
    return q;
}

void MainWindow::onAdd() {
    const Document& d = history_.document();
    int at = d.questions.empty() ? 0 : selected_ + 1;
    if (run(addQuestion(d, at, emptyQuestion(d)))) SetFocus(boxes_[IdAnswer]);
}

void MainWindow::onDuplicate() { run(duplicateQuestion(history_.document(), selected_)); }
void MainWindow::onDelete() { run(deleteQuestion(history_.document(), selected_)); }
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

// One code per score: the typed ones kept, the missing ones drawn.
void MainWindow::onFillCodes() {
    const Document& d = history_.document();
    std::vector<std::string> existing;
    if (auto value = fieldValue(d.settings, field::Codes))
        if (const auto* codes = std::get_if<std::vector<std::string>>(&*value)) existing = *codes;
    std::vector<std::string> codes = filledRewardCodes(existing, d.questions.size(), GetTickCount() ^ GetCurrentProcessId());
    run(setField(d, FieldTarget{}, field::Codes, FieldValue(codes)));
}

void MainWindow::onColourChoose() {
    static COLORREF custom[16] = {};
    int r = DefaultRed, g = DefaultGreen, b = DefaultBlue;
    std::string current = boxTextOf(*formBoxById(IdColour), history_.document().settings);
    if (current.size() == 7 && current[0] == '#') {
        unsigned long value = std::strtoul(current.c_str() + 1, nullptr, 16);
        r = static_cast<int>(value >> 16) & 255;
        g = static_cast<int>(value >> 8) & 255;
        b = static_cast<int>(value) & 255;
    }
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = hwnd_;
    choose.rgbResult = RGB(r, g, b);
    choose.lpCustColors = custom;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorW(&choose)) return;
    char text[8];
    wsprintfA(text, "#%02X%02X%02X", GetRValue(choose.rgbResult), GetGValue(choose.rgbResult),
              GetBValue(choose.rgbResult));
    run(setField(history_.document(), FieldTarget{}, field::Colour, FieldValue(std::string(text))));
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
    if (id == RecoveryTimer) {
        if (recoverySchedule_.dueAt() <= static_cast<int64_t>(GetTickCount64())) {
            writeRecovery();
            recoverySchedule_.written();
        }
        return armRecoveryTimer();
    }
    if (id == ProgressTimer) return refreshProgress();
    if (id != CheckTimer) return;
    KillTimer(hwnd_, CheckTimer);
    runCheck();
}

void MainWindow::runCheck() { showProblems(checkDocument(history_.document(), displayName(), folder())); }

// The problems pane and each question's state in the list, from one list of diagnostics.
void MainWindow::showProblems(const Diagnostics& found) {
    shownProblems_ = found.items;
    statuses_ = questionStatuses(found, history_.document().questions.size());
    for (int i = 0; i < static_cast<int>(statuses_.size()); ++i) refreshListRow(i);
    SendMessageW(problems_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(problems_, LB_RESETCONTENT, 0, 0);
    for (const Diagnostic& p : shownProblems_) {
        std::string line = std::string(p.severity == Severity::Error ? "Erreur" : "Attention") + " : " +
                           (p.where().empty() ? "" : visibleText(p.where()) + " : ") + visibleText(p.message);
        SendMessageW(problems_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(line).c_str()));
    }
    if (shownProblems_.empty())
        SendMessageW(problems_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Aucun problème : le quiz peut être créé."));
    SendMessageW(problems_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(problems_, nullptr, TRUE);
    onTryTyped();
}

// The problem's question is selected and the caret put in its box.
void MainWindow::onProblemChosen() {
    int index = static_cast<int>(SendMessageW(problems_, LB_GETCURSEL, 0, 0));
    if (index < 0 || index >= static_cast<int>(shownProblems_.size())) return;
    ProblemPlace place = problemPlace(shownProblems_[index]);
    const FormBox* box = nullptr;
    if (place.question >= 0) {
        if (place.question < static_cast<int>(history_.document().questions.size())) select(place.question);
        box = !place.field.empty() && place.field == mediaFieldName() ? formBoxById(IdMedia)
                                                                     : formBoxByField(BoxOwner::Question, place.field);
    } else {
        box = formBoxByField(BoxOwner::Settings, place.field);
    }
    if (!box) return;
    SetFocus(boxes_[box->id]);
    // An accepted answer beyond the first, or a code: the caret on that item of the box.
    if (place.item > 0 && (box->kind == BoxKind::Answers || box->kind == BoxKind::List)) {
        const std::string text = windowTextUtf8(boxes_[box->id]);
        const TextRange range = itemRange(text, box->kind == BoxKind::List ? "\r\n" : AnswerSeparator, place.item);
        const auto wideLength = [&text](std::size_t bytes) { return widen(text.substr(0, bytes)).size(); };
        SendMessageW(boxes_[box->id], EM_SETSEL, wideLength(range.begin), wideLength(range.end));
        SendMessageW(boxes_[box->id], EM_SCROLLCARET, 0, 0);
    }
}

// What the player would say to the answer typed in the try box.
void MainWindow::onTryTyped() {
    std::string typed = windowTextUtf8(tryBox_);
    const Document& d = history_.document();
    if (d.questions.empty()) return SetWindowTextW(tryVerdictLabel_, L""), void();
    Diagnostics ignored;
    QuizSource source = readQuizSourceText(documentText(d), displayName(), folder(), ignored);
    std::vector<TriedBox> verdicts;
    std::string reason;
    std::string shown;
    tryVerdict_.reset();
    if (tryAnswer(source, selected_ + 1, typed, verdicts, reason)) {
        for (std::size_t i = 0; i < verdicts.size(); ++i) shown += (i ? " / " : "") + triedBoxText(verdicts[i]);
        if (!verdicts.empty()) tryVerdict_ = verdicts.front().verdict;
    } else {
        shown = reason;
    }
    setWindowTextUtf8(tryVerdictLabel_, shown);
    InvalidateRect(tryVerdictLabel_, nullptr, TRUE);
}

