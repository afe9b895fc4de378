// Creates the question panel's controls from the layout, in its order, and
// pours the saved answers into the boxes, judging each box once it is complete.

#include <map>
#include <string>

#include "checking/evaluate_answer_win.h"
#include "content/resource_contract.h"
#include "media/picture_win.h"
#include "media/playback_win.h"
#include "panel/answers_file_win.h"
#include "panel/panel_layout.h"
#include "panel/panel_win.h"
#include "win32/child_window_win.h"
#include "win32/gdi_object_win.h"

namespace {

// Question pictures decoded once for the whole build: the row-height measure
// and the picture labels share them. A bitmap handed to a label belongs to the
// panel from then on; the rest are deleted with the cache.
class PictureCache {
public:
    explicit PictureCache(HMODULE module) : module_(module) {}

    // Each resource id is loaded at most once and the result is kept, a failed load included, so a
    // second call neither decodes again nor retries. The size is 0 x 0 when the picture is missing
    // or cannot be decoded, and the layout then uses the whole picture box instead.
    PictureSize size(int resourceId) {
        auto it = bitmaps_.find(resourceId);
        if (it == bitmaps_.end())
            it = bitmaps_.emplace(resourceId, loadPicture(module_, resourceId, ImgType, PictureBox, PictureBox)).first;
        BITMAP info{};
        if (!it->second.valid() || !GetObjectA(it->second.get(), sizeof info, &info)) return {};
        return {info.bmWidth, info.bmHeight};
    }
    // Ownership passes to the caller.
    HBITMAP take(int resourceId) {
        // The bitmap is handed over and dropped from the map, so the cache's destructor cannot
        // delete it. An id never measured, or taken already, gives null, and the label is then
        // made without a picture.
        auto it = bitmaps_.find(resourceId);
        if (it == bitmaps_.end()) return nullptr;
        HBITMAP bitmap = it->second.release();
        bitmaps_.erase(it);
        return bitmap;
    }

private:
    HMODULE module_;
    // Bitmaps still here when the cache leaves scope at the end of buildPanelControls are deleted
    // with it. These include the lookahead ids of a last row that lie beyond questionCount.
    std::map<int, GdiObject<HBITMAP>> bitmaps_;
};

// References to objects owned by buildPanelControls and its caller; the context lives for one
// build only.
struct BuildContext {
    HWND panel;
    Quiz& quiz;
    const QuizGdi& gdi;
    AnswersFileReader& answers;
    PictureCache& pictures;
};

// Questions count from 1 and entries from 0, so question 3 reads entryAt(2). A missing entry gives
// an empty string, and any other pointer points into the quiz, valid while the quiz is.
const char* entryText(const Quiz& quiz, int question, Text260 QuestionEntry::*field) {
    const QuestionEntry* entry = quiz.entries.entryAt(question - 1);
    return entry ? (entry->*field).c_str() : "";
}

// FontKind::None keeps the control's own font. The answer font is set without a redraw and the
// stock GUI font with one; the font handle stays with gdi.
void setFont(const BuildContext& build, HWND control, FontKind font) {
    if (font == FontKind::Answer)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(build.gdi.answerFont.get()), FALSE);
    else if (font == FontKind::DefaultGui)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

HWND createControl(const BuildContext& build, const PanelControl& c, const char* text) {
    return createChild(build.panel, c.className, text, c.style, c.id, {c.x, c.y, c.width, c.height});
}

// Each box takes the next line of the answers file, so the layout's order of boxes must match the
// slot order saveAnswers writes in. Every box is an Edit, so the one previous procedure kept in
// panelState serves answerBoxProc's forwarding for all of them.
void addAnswerBox(const BuildContext& build, const PanelControl& c) {
    const std::string saved = build.answers.readAnswerLine();
    HWND box = createControl(build, c, saved.c_str());
    if (!box) return;
    setFont(build, box, c.font);
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answerBoxProc)));
    if (previous) panelState.previousBoxProc = previous;
}

// The box's verdict label completes it: judge the restored answer, then focus it.
void addVerdictLabel(const BuildContext& build, const PanelControl& c) {
    HWND label = createControl(build, c, c.text.c_str());
    if (label) setFont(build, label, c.font);
    // The box exists already because the layout puts each verdict label right after its box.
    // Moving the focus from box to box sends WM_KILLFOCUS to the box focused before, and
    // answerBoxProc judges that box again.
    const int boxId = AnswerBoxBaseId + c.slot;
    evaluateAnswer(build.quiz, judgingWindows(build.panel), boxId);
    if (HWND box = GetDlgItem(build.panel, boxId)) SetFocus(box);
}

void addPictureLabel(const BuildContext& build, const PanelControl& c) {
    // The bitmap stays in a GdiObject until the label accepts it, so it is deleted if the label
    // cannot be created.
    GdiObject<HBITMAP> bitmap(build.pictures.take(QuestionMediaBaseId + c.question));
    HWND label = createControl(build, c, nullptr);
    if (label && bitmap.valid()) setLabelBitmap(label, bitmap.release());
}

void addMediaButton(const BuildContext& build, const PanelControl& c, HICON icon) {
    // The icons come from playback and may be null, which leaves a bare button; the button does
    // not own them.
    HWND button = createControl(build, c, "");
    if (button && icon) SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

void addHintLabel(const BuildContext& build, const PanelControl& c) {
    // Created, filled and hidden here; judging, or the loop at the end of the build, shows it.
    HWND label = createControl(build, c, "");
    if (!label) return;
    setFont(build, label, c.font);
    SetWindowTextA(label, entryText(build.quiz, c.question, &QuestionEntry::hint));
    ShowWindow(label, SW_HIDE);
}

void addTextLabel(const BuildContext& build, const PanelControl& c, const char* text) {
    HWND label = createControl(build, c, text);
    if (label) setFont(build, label, c.font);
}

void addControl(const BuildContext& build, const PanelControl& c) {
    // Controls are created in layout order, which also sets their tab order among the panel's
    // children.
    switch (c.role) {
    case ControlRole::NumberLabel: addTextLabel(build, c, c.text.c_str()); break;
    case ControlRole::QuestionLabel:
        addTextLabel(build, c, entryText(build.quiz, c.question, &QuestionEntry::label));
        break;
    case ControlRole::Caption1: addTextLabel(build, c, build.quiz.answerCaption1.c_str()); break;
    case ControlRole::Caption2: addTextLabel(build, c, build.quiz.answerCaption2.c_str()); break;
    case ControlRole::PictureLabel: addPictureLabel(build, c); break;
    case ControlRole::PlayButton: addMediaButton(build, c, playIcon()); break;
    case ControlRole::StopButton: addMediaButton(build, c, stopIcon()); break;
    case ControlRole::AnswerBox: addAnswerBox(build, c); break;
    case ControlRole::VerdictLabel: addVerdictLabel(build, c); break;
    case ControlRole::HintLabel: addHintLabel(build, c); break;
    }
}

}  // namespace

void buildPanelControls(HWND panel, Quiz& quiz, const QuizGdi& gdi, AnswersFileReader& answers) {
    PictureCache pictures(GetModuleHandleA(nullptr));
    PanelLayoutInput input;
    input.kind = quiz.kind;
    input.questionCount = quiz.questionCount;
    input.answersPerQuestion = quiz.answersPerQuestion;
    input.hintMode = quiz.hintMode;
    // The layout asks the cache for sizes and the picture labels then take the same bitmaps, so
    // each picture is decoded once. The lambda holds the cache by reference and is used only
    // inside layoutPanel below.
    input.pictureSize = [&pictures](int resourceId) { return pictures.size(resourceId); };

    const PanelLayout layout = layoutPanel(input);
    const BuildContext build{panel, quiz, gdi, answers, pictures};
    for (const PanelControl& control : layout.controls) addControl(build, control);
    // Restored answers can solve the quiz before the later hint labels exist;
    // a solved quiz shows every hint, so show them now.
    if (quiz.hintMode == HintAllAtEnd && quiz.quizSolved == 1)
        for (int q = 1; q <= quiz.questionCount; ++q)
            if (HWND hint = GetDlgItem(panel, HintLabelBaseId + q)) ShowWindow(hint, SW_SHOWNORMAL);
    panelState.contentWidth = layout.contentWidth;
    panelState.contentHeight = layout.contentHeight;
}
