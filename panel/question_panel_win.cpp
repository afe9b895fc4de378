// The question panel's dialog procedure: one handler per message.

#include "panel/question_panel_win.h"

#include "checking/evaluate_answer_win.h"
#include "checking/verdict_label_win.h"
#include "content/player_colours.h"
#include "content/resource_contract.h"
#include "media/playback_win.h"
#include "panel/answers_file_win.h"
#include "panel/panel_win.h"
#include "win32/child_window_win.h"
#include "win32/gdi_object_win.h"

// The one panel state for the process; the other panel files reach it through the extern in
// panel_win.h, and onInitDialog resets it before each build.
PanelState panelState;

namespace {

constexpr COLORREF BlackText = 0x00000000;
constexpr COLORREF WhiteText = 0x00FFFFFF;

// The score is counted once the boxes are built and judged, however building ends.
struct ScoreDeferral {
    // A reference: the quiz must outlive the deferral, which here lives only inside onInitDialog's
    // inner block.
    const Quiz& quiz;
    JudgingWindows windows;
    // Score updates are deferred on construction and resumed in the destructor with the same quiz
    // and windows, so an exception leaving buildPanelControls still resumes them while unwinding.
    ScoreDeferral(const Quiz& q, const JudgingWindows& w) : quiz(q), windows(w) { deferScoreUpdates(); }
    ~ScoreDeferral() { resumeScoreUpdates(quiz, windows); }
    ScoreDeferral(const ScoreDeferral&) = delete;
    ScoreDeferral& operator=(const ScoreDeferral&) = delete;
};

INT_PTR brushResult(HBRUSH brush) { return reinterpret_cast<INT_PTR>(brush); }

BOOL onInitDialog(HWND panel, LPARAM lParam) {
    // Resetting first means a missing input leaves quiz and gdi null, and the colour handlers then
    // return 0 for default painting.
    panelState = PanelState{};
    const auto* input = reinterpret_cast<const QuestionPanelInput*>(lParam);
    // TRUE lets the dialog manager give the default focus even when nothing is built.
    if (!input || !input->quiz || !input->gdi) return TRUE;
    panelState.quiz = input->quiz;
    panelState.gdi = input->gdi;
    Quiz& quiz = *input->quiz;
    QuizGdi& gdi = *input->gdi;
    // The player is set up only for sound and video quizzes, and before any control is built.
    if (quiz.kind == KindSound || quiz.kind == KindVideo) playerSetup(panel);
    {
        // Locals are destroyed in reverse order when the block closes, so scores resume before the
        // answers reader closes, and both happen before the scroll ranges are set.
        AnswersFileReader answers;  // closed again once the boxes hold their lines
        // buildPanelControls only reads gdi, so the answer font has to exist before the boxes are
        // built.
        createAnswerFont(gdi);
        ScoreDeferral scoreOnceBuilt(quiz, judgingWindows(panel));
        buildPanelControls(panel, quiz, gdi, answers);
    }
    // Only after the build do contentWidth and contentHeight hold the sizes the ranges come from.
    updateScrollRanges(panel);
    return TRUE;
}

// The verdict label's letters sit on the same colour as the rest of the label;
// any other text is painted as the graded words are.
HBRUSH verdictLabelBrush(HDC dc, HWND label, const QuizGdi& gdi) {
    return labelBrush(dc, verdictBrush(gdi, verdictShade(readVerdictLabel(label).value_or(Verdict::SomeIdea))));
}

INT_PTR onCtlColorStatic(HDC dc, HWND control) {
    if (!panelState.quiz || !panelState.gdi) return 0;
    const Quiz& quiz = *panelState.quiz;
    const QuizGdi& gdi = *panelState.gdi;
    const int id = static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
    // The number of answer boxes: with 10 questions of 2 answers, hint and verdict ids run from
    // their base plus 1 to base plus 20.
    const int slots = quiz.questionCount * quiz.answersPerQuestion;

    // These labels draw transparently over the background brush, their text black or white
    // depending on the background's red and green.
    if (id == NumberLabelId || id == CaptionLabelId || (id > HintLabelBaseId && id <= HintLabelBaseId + slots)) {
        SetBkMode(dc, TRANSPARENT);
        const bool black = blackTextOnBackground(quiz.backgroundRed, quiz.backgroundGreen);
        SetTextColor(dc, black ? BlackText : WhiteText);
        return brushResult(gdi.backgroundBrush.get());
    }
    if (id > VerdictLabelBaseId && id <= VerdictLabelBaseId + slots)
        return brushResult(verdictLabelBrush(dc, control, gdi));
    if (id == QuestionLabelId) return brushResult(labelBrush(dc, gdi.questionBrush.get()));
    // Any other static, such as a picture label, keeps the default colours.
    return 0;
}

INT_PTR onCtlColorDialog() { return panelState.gdi ? brushResult(panelState.gdi->backgroundBrush.get()) : 0; }

// wParam is FALSE when the panel is being hidden; showing it again clears closing.
void onShowWindow(BOOL shown) { panelState.closing = !shown; }

// Bitmaps given to picture labels belong to the panel.
void onDestroy(HWND panel) {
    panelState.closing = true;
    // Every id up to MaxQuestions is tried, so the loop does not need panelState.quiz; GetDlgItem
    // gives null where no label exists.
    for (int q = 1; q <= MaxQuestions; ++q) {
        if (HWND label = GetDlgItem(panel, PictureLabelBaseId + q)) setLabelBitmap(label, nullptr);
    }
}

// Apart from WM_INITDIALOG and the colour messages, every handler returns 0 and leaves default
// processing to the dialog manager.
INT_PTR dispatch(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return onInitDialog(panel, lParam);
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORDLG: return onCtlColorDialog();
    case WM_SIZE: onPanelSize(panel); return 0;
    case WM_HSCROLL: onPanelScroll(panel, SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: onPanelScroll(panel, SB_VERT, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: forwardWheel(panel, wParam); return 0;
    // Every WM_COMMAND, whatever its control, goes to mediaCommand.
    case WM_COMMAND: mediaCommand(panel, wParam); return 0;
    case WM_SHOWWINDOW: onShowWindow(static_cast<BOOL>(wParam)); return 0;
    case WM_DESTROY: onDestroy(panel); return 0;
    default: return 0;
    }
}

}  // namespace

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // The catch-all keeps any exception from leaving the dialog procedure.
    try {
        return dispatch(panel, message, wParam, lParam);
    } catch (...) {
        return 0;  // out of memory: leave the message to the dialog manager
    }
}
