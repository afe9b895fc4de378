/*
 * Builds and drives the selected question's column: its boxes through FormColumn, the file
 * buttons, the picture previews, the play button, and a try box whose verdict comes from the
 * builder's own tryAnswer. create must run first, because every other method uses the handles it
 * makes. place reports a new preview side so that the caller can run showPreviews again. show
 * empties the try box when the selection moves. Previews come from a ThumbnailStore shared with
 * the list, and the static controls keep their bitmaps until dropPictures.
 */
#include "atelier/question_form_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <system_error>
#include <vector>

#include "atelier/control_ids.h"
#include "atelier/model/document_file.h"
#include "atelier/text_win.h"
#include "builder/quiz_source.h"
#include "builder/try_answer.h"
#include "checking/verdict_label_win.h"
#include "win32/child_window_win.h"

namespace fs = std::filesystem;

void QuestionForm::create(HWND parent, const QuestionPlaces& places) {
    column_.create(parent, L"Question choisie", places.column);
    // formBoxPlace's result is dereferenced unchecked, so IdMedia and IdAnswerPicture must be part
    // of the column's layout.
    mediaChoose_ = createChild(parent, WC_BUTTONW, L"Choisir…", WS_VISIBLE | WS_TABSTOP, IdMediaChoose,
                               at(formBoxPlace(places.column, IdMedia)->button));
    answerPictureChoose_ = createChild(parent, WC_BUTTONW, L"Choisir…", WS_VISIBLE | WS_TABSTOP, IdAnswerPictureChoose,
                                       at(formBoxPlace(places.column, IdAnswerPicture)->button));
    picturePreview_ = createChild(parent, WC_STATICW, L"", WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, IdPicturePreview,
                                  at(places.picturePreview));
    answerPicturePreview_ = createChild(parent, WC_STATICW, L"", WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE,
                                        IdAnswerPicturePreview, at(places.answerPicturePreview));
    mediaOpen_ =
        createChild(parent, WC_BUTTONW, L"Écouter", WS_VISIBLE | WS_TABSTOP, IdMediaOpen, at(places.mediaOpen));
    tryLabel_ = createChild(parent, WC_STATICW, L"Essa&yer une réponse", WS_VISIBLE | SS_LEFT, -1, at(places.tryLabel));
    tryBox_ = createChild(parent, WC_EDITW, L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, IdTryBox, at(places.tryBox),
                          WS_EX_CLIENTEDGE);
    verdictLabel_ = createChild(parent, WC_STATICW, L"", WS_VISIBLE | SS_LEFT, IdTryVerdict, at(places.tryVerdict));
    createQuizGdi(playerColours_);
}

bool QuestionForm::place(const QuestionPlaces& places, WindowMoves& moves) {
    column_.place(places.column, moves);
    moves.place(mediaChoose_, formBoxPlace(places.column, IdMedia)->button);
    moves.place(answerPictureChoose_, formBoxPlace(places.column, IdAnswerPicture)->button);
    moves.place(tryLabel_, places.tryLabel);
    moves.place(tryBox_, places.tryBox);
    moves.place(verdictLabel_, places.tryVerdict);
    moves.place(picturePreview_, places.picturePreview);
    moves.place(answerPicturePreview_, places.answerPicturePreview);
    moves.place(mediaOpen_, places.mediaOpen);
    // A move alone leaves the bitmaps valid. A new side makes them stale, because thumbnail keys
    // carry the side.
    if (places.previewSide == previewSide_) return false;
    previewSide_ = places.previewSide;
    return true;
}

void QuestionForm::show(const DocumentView& view, ThumbnailStore& thumbnails) {
    // With no question selected, the column is shown from an empty static record, so every box is
    // emptied.
    static const Record none;
    const Record* question = view.question();
    column_.show(question ? *question : none, view.mediaField);
    // An answer tried on another question would be judged against the wrong answer.
    if (view.selected != triedQuestion_) {
        triedQuestion_ = view.selected;
        SetWindowTextW(tryBox_, L"");
    }
    // Titles count from 1: selected index 0 shows "Question 1".
    column_.setTitle(question ? L"Question " + std::to_wstring(view.selected + 1) : std::wstring(L"Aucune question"));
    showPreviews(view, thumbnails);
}

void QuestionForm::showPreview(HWND control, const DocumentView& view, const std::string& field,
                               ThumbnailStore& thumbnails) {
    std::string name;
    if (const Record* question = view.question()) name = fieldText(*question, field);
    const Thumbnail* made = nullptr;
    Thumbnail placeholder;
    // An empty name, a missing file, or a thumbnail the store does not hand back leaves made null,
    // and the placeholder is shown instead.
    if (!name.empty()) {
        const ThumbnailKey key = thumbnailKeyOf(view.mediaPath(name), previewSide_);
        // Before the list's: it is the picture the author is looking at.
        if (key.exists) made = thumbnails.findOrAsk(key, true);
    }
    if (!made) {
        placeholder = placeholderThumbnail(previewSide_);
        // The placeholder is a local; it outlives made, because the bitmap is built from it in
        // this same scope.
        made = &placeholder;
    }
    setLabelBitmap(control, bitmapOfThumbnail(*made));
}

void QuestionForm::showPreviews(const DocumentView& view, ThumbnailStore& thumbnails) {
    // Previews are made only for a picture quiz, only once place has set a positive side, and only
    // while the store reports it is running.
    if (!thumbnails.running() || previewSide_ <= 0 || view.mediaField != field::Picture) return;
    showPreview(picturePreview_, view, field::Picture, thumbnails);
    showPreview(answerPicturePreview_, view, field::AnswerPicture, thumbnails);
}

void QuestionForm::showTry(const DocumentView& view, const std::string& quizName) {
    // An empty quiz has no question to try. The comma expression clears the verdict and returns
    // void.
    if (view.document.questions.empty()) return SetWindowTextW(verdictLabel_, L""), void();
    Diagnostics ignored;
    // The document is read back from its text the way the builder reads a quiz, so the verdict is
    // judged against what would be built; the reading's diagnostics are dropped here.
    const QuizSource source = readQuizSourceText(documentText(view.document), quizName, view.folder, ignored);
    std::vector<TriedBox> verdicts;
    std::string reason;
    std::string shown;
    // Reset first, so that a failed try leaves no colour from the previous one and brushFor gives
    // nothing.
    tryVerdict_.reset();
    if (tryAnswer(source, view.selected + 1, windowTextUtf8(tryBox_), verdicts, reason)) {
        // Several boxes give their texts joined by " / ", for example "A / B"; the colour follows
        // only the first box's verdict.
        for (std::size_t i = 0; i < verdicts.size(); ++i) shown += (i ? " / " : "") + triedBoxText(verdicts[i]);
        if (!verdicts.empty()) tryVerdict_ = verdicts.front().verdict;
    } else {
        shown = reason;
    }
    setWindowTextUtf8(verdictLabel_, shown);
    // The invalidate makes the label ask for its colour again, so the brush follows the new
    // verdict.
    InvalidateRect(verdictLabel_, nullptr, TRUE);
}

// Which boxes apply follows the kind, the answer count and the hint mode.
void QuestionForm::apply(const FormState& state) {
    // The second answer box is enabled only when the first one is, never on its own.
    const std::pair<int, bool> boxes[] = {
        {IdAnswer, state.answer},
        {IdAnswer2, state.secondAnswer && state.answer},
        {IdText, state.text},
        {IdHint, state.hint},
        {IdHint2, state.secondHint},
        {IdMedia, state.media},
        {IdAnswerPicture, state.answerPicture},
    };
    for (const auto& [id, on] : boxes) column_.enable(id, on);
    EnableWindow(mediaChoose_, state.media);
    EnableWindow(answerPictureChoose_, state.answerPicture);
    // SW_SHOWNA shows the control without activating it, so the focus stays where the author is
    // typing.
    ShowWindow(picturePreview_, state.picturePreview ? SW_SHOWNA : SW_HIDE);
    ShowWindow(answerPicturePreview_, state.answerPicturePreview ? SW_SHOWNA : SW_HIDE);
    ShowWindow(mediaOpen_, state.playButton ? SW_SHOWNA : SW_HIDE);
    SetWindowTextW(mediaOpen_, state.playIsVideo ? L"Regarder" : L"Écouter");
}

BoxEdit QuestionForm::edited(int id, int code, const DocumentView& view) {
    return column_.edited(id, code, view.document, FieldTarget{view.selected}, view.mediaField);
}

HBRUSH QuestionForm::brushFor(HWND control) const {
    // Any other control, or no verdict from the last try, gives null, which leaves the colouring
    // to the default.
    if (control != verdictLabel_ || !tryVerdict_) return nullptr;
    return verdictBrush(playerColours_, verdictShade(*tryVerdict_));
}

std::wstring QuestionForm::openMedia(HWND owner, const DocumentView& view) const {
    const Record* question = view.question();
    // A quiz kind with no media field, or no selected question, gives an empty string: nothing to
    // report.
    if (view.mediaField.empty() || !question) return {};
    const std::string name = fieldText(*question, view.mediaField);
    if (name.empty()) return L"Cette question n'a pas encore de fichier à lire : choisissez-le d'abord.";
    const fs::path file = view.mediaPath(name);
    std::error_code error;
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    if (!fs::is_regular_file(file, error)) return L"Fichier introuvable : " + widen(displayPath(file));
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", file.wstring().c_str(), nullptr,
                                                                file.parent_path().wstring().c_str(), SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success; 32 or below means an error, reported as
    // no program able to open the file.
    if (result > 32) return {};
    return L"Aucun programme de Windows n'a pu ouvrir " + widen(displayPath(file)) +
           L". Installez un lecteur multimédia ou associez-en un à ce type de fichier.";
}

void QuestionForm::dropPictures() {
    for (HWND preview : {picturePreview_, answerPicturePreview_}) setLabelBitmap(preview, nullptr);
}
