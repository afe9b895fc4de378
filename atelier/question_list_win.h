#pragma once
// The question list, the window's left-hand part: a row a question (its
// number with its picture's thumbnail, answer, text or media, state after
// the last check), the buttons under it, and a row dragged to a new place.

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

#include "atelier/document_view.h"
#include "atelier/model/atelier_layout.h"
#include "atelier/model/form_state.h"
#include "atelier/model/problem_places.h"
#include "atelier/refreshing.h"
#include "atelier/thumbnails_win.h"
#include "atelier/window_moves_win.h"

// A question dropped on another row: it takes that row's place.
struct QuestionMove {
    int from = 0;
    int to = 0;
};

class QuestionListPane {
public:
    void create(HWND parent, DialogUnits units, const ListPlaces& places);
    void place(const ListPlaces& places, WindowMoves& moves);
    // Moved to a screen of another resolution: columns and thumbnails at the new size.
    void rescale(DialogUnits units, UINT dpi, UINT oldDpi);

    // Every row, and the selected one in view.
    void show(const DocumentView& view, ThumbnailStore& thumbnails);
    void showRow(const DocumentView& view, int index, ThumbnailStore& thumbnails);
    // Each question's state from the last check, kept for the rows shown later.
    void showStatuses(std::vector<QuestionStatus> statuses, const DocumentView& view, ThumbnailStore& thumbnails);
    // A thumbnail back from the worker, in the rows that show its picture.
    void showThumbnail(const ThumbnailKey& key, ThumbnailStore& thumbnails);
    void apply(const FormState& state);

    // LVN_ITEMCHANGED: the row the author selected; none for another change or the list's own.
    std::optional<int> selectedByAuthor(const NMLISTVIEW& change) const;
    // LVN_BEGINDRAG: the window holds the mouse until the row is dropped.
    void beginDrag(const NMLISTVIEW& start);
    bool dragging() const { return dragged_ >= 0; }
    // The mouse let go: where the dragged question goes, when on the list.
    std::optional<QuestionMove> drop(int questionCount);
    void dragLost() { dragged_ = -1; }

private:
    void fitColumns(int listWidth);
    void prepareImages(const DocumentView& view);
    void showRowImage(const DocumentView& view, int index, ThumbnailStore& thumbnails);
    int imageFor(const ThumbnailKey& key, ThumbnailStore& thumbnails);

    HWND parent_ = nullptr;
    HWND list_ = nullptr;
    HWND buttons_[ListButtonCount] = {};
    DialogUnits units_;
    int thumbnailSide_ = 0;
    ImageListHandle images_;                // index 0 the placeholder; none but for a picture quiz
    std::map<ThumbnailKey, int> imageOf_;   // a made thumbnail's index in images_
    std::vector<ThumbnailKey> rowKeys_;     // each row's picture as last shown
    std::vector<QuestionStatus> statuses_;  // from the last check, for the État column
    int dragged_ = -1;                      // a question being dragged to a new place
    Refreshing refreshing_;
};
