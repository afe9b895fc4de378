#pragma once
// The selected question, the form's left-hand column: its boxes, the
// buttons that choose its files, the try box with the verdict a player
// would see, and under it the question's pictures or the button that plays
// its sound or video.

#include <windows.h>

#include <optional>
#include <string>

#include "atelier/control_ids.h"
#include "atelier/document_view.h"
#include "atelier/form_column_win.h"
#include "atelier/model/form_state.h"
#include "atelier/model/problem_places.h"
#include "atelier/thumbnails_win.h"
#include "checking/verdict.h"
#include "win32/quiz_gdi_win.h"

class QuestionForm {
public:
    void create(HWND parent, const QuestionPlaces& places);
    void setTitleFont(HFONT font) { column_.setTitleFont(font); }
    // True when the previews changed size: they are to be shown again.
    bool place(const QuestionPlaces& places, WindowMoves& moves);

    // The boxes, the title and the previews for the selected question.
    void show(const DocumentView& view, ThumbnailStore& thumbnails);
    // A picture quiz's previews, at their size: made on the worker like the list's.
    void showPreviews(const DocumentView& view, ThumbnailStore& thumbnails);
    bool previewOf(const ThumbnailKey& key) const { return key.side == previewSide_; }
    // What the player would say to the answer typed in the try box.
    void showTry(const DocumentView& view, const std::string& quizName);
    void apply(const FormState& state);

    BoxEdit edited(int id, int code, const DocumentView& view);
    void focus(const ProblemPlace& place, const std::string& mediaField) {
        column_.focus(place.field, place.item, mediaField);
    }
    HWND answerBox() const { return column_.box(IdAnswer); }
    // WM_CTLCOLORSTATIC: the try verdict on the player's colour for it; none for another control.
    HBRUSH brushFor(HWND control) const;
    // The system's own player for the question's sound or video; what went wrong, or nothing.
    std::wstring openMedia(HWND owner, const DocumentView& view) const;
    // Before the window goes: the previews' bitmaps are deleted with it.
    void dropPictures();

private:
    void showPreview(HWND control, const DocumentView& view, const std::string& field, ThumbnailStore& thumbnails);

    FormColumn column_{BoxOwner::Question};
    HWND mediaChoose_ = nullptr;
    HWND answerPictureChoose_ = nullptr;
    HWND picturePreview_ = nullptr;  // the previews hold their bitmaps (setLabelBitmap)
    HWND answerPicturePreview_ = nullptr;
    HWND mediaOpen_ = nullptr;
    HWND tryLabel_ = nullptr;
    HWND tryBox_ = nullptr;
    HWND verdictLabel_ = nullptr;
    QuizGdi playerColours_;              // the player's verdict brushes
    std::optional<Verdict> tryVerdict_;  // what the verdict label shows
    int previewSide_ = 0;                // follows the column's width
    int triedQuestion_ = -1;             // the question the try box's answer is for
};
