/*
 * Keeps a report-style list view in step with the document's questions: a row per question with
 * its number, answer, text or media name and check state, plus the buttons under it and moves by
 * dragging. show grows or shrinks the rows to the question count, prepareImages sets up an image
 * list for a picture quiz, and each row's thumbnail is looked up in a ThumbnailStore. A thumbnail
 * not yet made shows the placeholder at index 0 until showThumbnail receives it and finds its rows
 * through rowKeys_. imageOf_ records each made key's image index so each picture is added once;
 * rescale drops both.
 */
#include "atelier/question_list_win.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "atelier/control_ids.h"
#include "atelier/text_win.h"
#include "win32/child_window_win.h"
#include "win32/gdi_object_win.h"

namespace {

struct Button {
    int id;
    const wchar_t* text;
};
// The order matches buttons_ and the enabled array in apply: add, duplicate, delete, up, down.
constexpr Button Buttons[ListButtonCount] = {
    {IdQuestionAdd, L"&Ajouter"}, {IdQuestionDuplicate, L"D&upliquer"}, {IdQuestionDelete, L"&Supprimer"},
    {IdQuestionUp, L"&Monter"},   {IdQuestionDown, L"Desc&endre"},
};

constexpr int NumberColumnUnits = 20;
constexpr int ThumbnailGapUnits = 2;

// Cells show a single line, so newlines in a field become spaces.
std::wstring rowText(const std::string& text) {
    std::wstring wide = widen(text);
    std::replace(wide.begin(), wide.end(), L'\n', L' ');
    return wide;
}

}  // namespace

void QuestionListPane::create(HWND parent, DialogUnits units, const ListPlaces& places) {
    parent_ = parent;
    units_ = units;
    thumbnailSide_ = thumbnailSide(ThumbnailUnits, units.y);
    // With LVS_SHAREIMAGELISTS the list view does not destroy its image list; images_ owns and
    // frees it.
    list_ = createChild(parent, WC_LISTVIEWW, L"",
                        WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                            LVS_SHAREIMAGELISTS,
                        IdQuestionList, at(places.list), WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* columns[] = {L"N°", L"Réponse", L"Question ou média", L"État"};
    // The widths are in dialog units, turned into pixels by units.cx; fitColumns resizes columns 1
    // to 3 again whenever the list is placed.
    const int widths[] = {NumberColumnUnits, 60, 90, 40};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[c]);
        column.cx = units.cx(widths[c]);
        ListView_InsertColumn(list_, c, &column);
    }
    for (int i = 0; i < ListButtonCount; ++i)
        buttons_[i] = createChild(parent, WC_BUTTONW, Buttons[i].text, WS_VISIBLE | WS_TABSTOP, Buttons[i].id,
                                  at(places.buttons[i]));
}

void QuestionListPane::place(const ListPlaces& places, WindowMoves& moves) {
    moves.place(list_, places.list);
    for (int i = 0; i < ListButtonCount; ++i) moves.place(buttons_[i], places.buttons[i]);
    fitColumns(places.list.width);
}

// The columns share the list's width; the state's is as wide as its longest word.
void QuestionListPane::fitColumns(int listWidth) {
    const int padding = units_.cx(6);
    // The state column fits the wider of "à revoir" and its header, plus padding on each side.
    const int state =
        std::max(ListView_GetStringWidth(list_, L"à revoir"), ListView_GetStringWidth(list_, L"État")) + 2 * padding;
    // The scroll bar's width is always taken off, whether it shows or not, so the columns keep
    // their widths as rows are added.
    const int inner = listWidth - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
    // The number column's current width is passed on; prepareImages widens it for a picture quiz.
    const ListColumns columns = listColumns(inner, ListView_GetColumnWidth(list_, 0), state);
    ListView_SetColumnWidth(list_, 1, columns.answer);
    ListView_SetColumnWidth(list_, 2, columns.question);
    ListView_SetColumnWidth(list_, 3, columns.state);
}

void QuestionListPane::rescale(DialogUnits units, UINT dpi, UINT oldDpi) {
    units_ = units;
    thumbnailSide_ = thumbnailSide(ThumbnailUnits, units.y);
    // Each column is scaled by dpi/oldDpi: 100 px moving from 96 to 144 dpi becomes 150.
    for (int c = 0; c < Header_GetItemCount(ListView_GetHeader(list_)); ++c)
        ListView_SetColumnWidth(
            list_, c, MulDiv(ListView_GetColumnWidth(list_, c), static_cast<int>(dpi), static_cast<int>(oldDpi)));
    // The thumbnails are made again at the new size.
    ListView_SetImageList(list_, nullptr, LVSIL_SMALL);
    // The image list is detached before images_ frees it, so the list view never holds a destroyed
    // handle; the next show makes a new one at the new side.
    images_.reset();
    imageOf_.clear();
    rowKeys_.clear();
}

void QuestionListPane::show(const DocumentView& view, ThumbnailStore& thumbnails) {
    // While this scope lives, selectedByAuthor ignores the selection changes the list makes for
    // itself.
    const auto filling = refreshing_.scope();
    const int count = view.count();
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    while (ListView_GetItemCount(list_) > count) ListView_DeleteItem(list_, ListView_GetItemCount(list_) - 1);
    while (ListView_GetItemCount(list_) < count) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = ListView_GetItemCount(list_);
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list_, &item);
    }
    // This runs before the rows, so the image list is set and rowKeys_ is sized when showRowImage
    // needs them.
    prepareImages(view);
    for (int i = 0; i < count; ++i) showRow(view, i, thumbnails);
    if (count > 0) {
        // view.selected must name an existing row whenever there is at least one question.
        ListView_SetItemState(list_, view.selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, view.selected, FALSE);
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void QuestionListPane::showRow(const DocumentView& view, int index, ThumbnailStore& thumbnails) {
    if (index < 0 || index >= view.count()) return;
    const Record& q = view.document.questions[index];
    std::wstring number = std::to_wstring(index + 1);
    std::wstring answer = rowText(fieldText(q, field::Answer));
    std::string label = fieldText(q, field::Text);
    // A question without text shows its media file's name in this column instead.
    if (label.empty() && !view.mediaField.empty()) label = fieldText(q, view.mediaField);
    std::wstring question = rowText(label);
    ListView_SetItemText(list_, index, 0, number.data());
    ListView_SetItemText(list_, index, 1, answer.data());
    ListView_SetItemText(list_, index, 2, question.data());
    // statuses_ can be shorter than the rows, before the first check or after an add; those rows
    // show no state.
    const QuestionStatus status = index < static_cast<int>(statuses_.size()) ? statuses_[index] : QuestionStatus::Fine;
    std::wstring state = status == QuestionStatus::Error     ? L"erreur"
                         : status == QuestionStatus::Warning ? L"à revoir"
                                                             : L"";
    ListView_SetItemText(list_, index, 3, state.data());
    showRowImage(view, index, thumbnails);
}

void QuestionListPane::showStatuses(std::vector<QuestionStatus> statuses, const DocumentView& view,
                                    ThumbnailStore& thumbnails) {
    statuses_ = std::move(statuses);
    for (int i = 0; i < static_cast<int>(statuses_.size()); ++i) showRow(view, i, thumbnails);
}

// A picture quiz gets the image list (the placeholder first); any other quiz none.
void QuestionListPane::prepareImages(const DocumentView& view) {
    const bool pictures = view.mediaField == field::Picture;
    HIMAGELIST wanted = nullptr;
    if (pictures) {
        if (!images_.valid()) {
            // Made in 24-bit colour, starting with room for 16 images and growing by 16. The
            // placeholder goes in first, so it takes index 0.
            images_.reset(ImageList_Create(thumbnailSide_, thumbnailSide_, ILC_COLOR24, 16, 16));
            imageOf_.clear();
            // GdiObject deletes the bitmap when it leaves scope, after ImageList_Add has copied
            // it.
            GdiObject<HBITMAP> placeholder(bitmapOfThumbnail(placeholderThumbnail(thumbnailSide_)));
            ImageList_Add(images_.get(), placeholder.get(), nullptr);
        }
        wanted = images_.get();
    }
    // Only when the image list changes, that is a switch to or from a picture quiz or a new list
    // after rescale, are column 0 resized and the columns refitted.
    if (ListView_GetImageList(list_, LVSIL_SMALL) != wanted) {
        ListView_SetImageList(list_, wanted, LVSIL_SMALL);
        // The first column holds the number and, for a picture quiz, the thumbnail beside it.
        ListView_SetColumnWidth(
            list_, 0, units_.cx(NumberColumnUnits) + (pictures ? thumbnailSide_ + units_.cx(ThumbnailGapUnits) : 0));
        RECT shown{};
        GetWindowRect(list_, &shown);
        fitColumns(shown.right - shown.left);
    }
    rowKeys_.resize(view.document.questions.size());
}

// The image shown for a made thumbnail, added to the list on first use.
int QuestionListPane::imageFor(const ThumbnailKey& key, ThumbnailStore& thumbnails) {
    auto known = imageOf_.find(key);
    if (known != imageOf_.end()) return known->second;
    // false gives this request less priority than the form's preview, which passes true. Null
    // means not made yet: index 0 is shown and is not remembered, so a later call asks again.
    const Thumbnail* made = thumbnails.findOrAsk(key, false);
    if (!made) return 0;
    // A file that is not a readable picture is remembered as index 0, so it is not asked for
    // again.
    if (made->placeholder) return imageOf_[key] = 0;
    GdiObject<HBITMAP> bitmap(bitmapOfThumbnail(*made));
    int index = ImageList_Add(images_.get(), bitmap.get(), nullptr);  // the list keeps a copy
    // ImageList_Add returns -1 on failure, which is shown as the placeholder's 0.
    return imageOf_[key] = std::max(index, 0);
}

void QuestionListPane::showRowImage(const DocumentView& view, int index, ThumbnailStore& thumbnails) {
    if (!images_.valid() || view.mediaField != field::Picture) return;
    if (index < 0 || index >= view.count()) return;
    // showStatuses can reach this row without show, so rowKeys_ is brought to the question count
    // here too.
    if (rowKeys_.size() != view.document.questions.size()) rowKeys_.resize(view.document.questions.size());
    const std::string name = fieldText(view.document.questions[index], field::Picture);
    // An empty name gives a default key whose exists is false, which shows the placeholder.
    const ThumbnailKey key = name.empty() ? ThumbnailKey{} : thumbnailKeyOf(view.mediaPath(name), thumbnailSide_);
    rowKeys_[index] = key;
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = key.exists ? imageFor(key, thumbnails) : 0;
    ListView_SetItem(list_, &item);
}

void QuestionListPane::showThumbnail(const ThumbnailKey& key, ThumbnailStore& thumbnails) {
    // Thumbnails of any other side, such as the form's previews, are ignored here.
    if (!images_.valid() || key.side != thumbnailSide_) return;
    for (std::size_t i = 0; i < rowKeys_.size(); ++i) {
        // A picture used by several questions updates each of their rows.
        if (!(rowKeys_[i] == key)) continue;
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        item.iImage = imageFor(key, thumbnails);
        ListView_SetItem(list_, &item);
    }
}

void QuestionListPane::apply(const FormState& state) {
    const bool enabled[ListButtonCount] = {true, state.duplicate, state.remove, state.moveUp, state.moveDown};
    for (int i = 0; i < ListButtonCount; ++i) EnableWindow(buttons_[i], enabled[i]);
}

std::optional<int> QuestionListPane::selectedByAuthor(const NMLISTVIEW& change) const {
    // Only a change that newly selects a row counts. Deselections, repeats of a state already
    // held, and changes made while refreshing give nothing.
    if (refreshing_.active() || change.iItem < 0) return std::nullopt;
    if (!(change.uNewState & LVIS_SELECTED) || (change.uOldState & LVIS_SELECTED)) return std::nullopt;
    return change.iItem;
}

void QuestionListPane::beginDrag(const NMLISTVIEW& start) {
    dragged_ = start.iItem;
    // The capture goes to the parent, so the button release reaches it even outside the list.
    SetCapture(parent_);
}

std::optional<QuestionMove> QuestionListPane::drop(int questionCount) {
    if (dragged_ < 0) return std::nullopt;
    const int from = dragged_;
    dragged_ = -1;
    ReleaseCapture();
    // Dropped on a row: the question takes that row's place; below the last, the end.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(list_, &point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    int to = ListView_HitTest(list_, &hit);
    RECT client{};
    GetClientRect(list_, &client);
    // A release inside the list but on no row, in the empty space below the rows, moves the
    // question to the end: with 5 questions, to is 4. A release outside the list gives nothing.
    if (to < 0 && PtInRect(&client, point)) to = questionCount - 1;
    if (to < 0) return std::nullopt;
    return QuestionMove{from, to};
}
