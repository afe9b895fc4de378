/*
 * Builds and runs one column of the editing form: for each box of the column's owner, a label and
 * a control chosen by the box's kind, plus a title, a note line and a tooltip popup. show() fills
 * the controls from a record inside a refreshing scope, during which edited() makes no command of
 * the notifications the filling raises; outside it, edited() turns the author's changes into a
 * field-setting command. Choice lists are cached per box id so they are refilled and remeasured
 * only when their items or font change. create() comes first, since the other calls look controls
 * up in the maps it fills.
 */
#include "atelier/form_column_win.h"

#include <commctrl.h>

#include <algorithm>

#include "atelier/control_ids.h"
#include "atelier/model/problem_places.h"
#include "atelier/text_win.h"
#include "win32/child_window_win.h"

namespace {

HWND createBox(HWND parent, const FormBox& box, const ChildPlace& place) {
    switch (box.kind) {
    case BoxKind::Choice: {
        // Filled by show(): its words, and a value the source gives that it does not know.
        return createChild(parent, WC_COMBOBOXW, L"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, box.id,
                           place);
    }
    // Text and codes take several lines: Enter starts a new line in the box, which scrolls
    // vertically.
    case BoxKind::Lines:
    case BoxKind::List:
        return createChild(parent, WC_EDITW, L"",
                           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, box.id,
                           place, WS_EX_CLIENTEDGE);
    case BoxKind::Line:
    case BoxKind::Number:
    case BoxKind::Colour:
    case BoxKind::Answers: break;
    }
    // Every other kind is a single line that scrolls sideways as the author types.
    return createChild(parent, WC_EDITW, L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, box.id, place,
                       WS_EX_CLIENTEDGE);
}

// In pixels, with the list's font: the widest item, its margins and a scroll bar.
int widestItem(HWND control, const std::vector<std::string>& items) {
    HDC dc = GetDC(control);
    if (!dc) return 0;
    // Measured in the list's own font; the previous font goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::string& item : items) {
        const std::wstring text = widen(item);
        SIZE size{};
        if (GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size))
            widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // E.g. a widest item of 120 pixels, edges of 2 and a scroll bar of 17 give 120 + 4 + 17 + 8 =
    // 149.
    return widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + 8;
}

}  // namespace

// The list shows `list`, remade only when its items change. A narrow column
// cuts the chosen words: the open list is as wide as its longest item in the
// list's font (measured again when either changes), and the closed box tells
// its whole choice on hover.
void FormColumn::showChoice(HWND control, int id, const ChoiceList& list) {
    // Made empty on a box's first showing, so any non-empty list counts as changed and is filled
    // then.
    ShownChoice& shown = choices_[id];
    const bool itemsChanged = shown.items != list.items;
    if (itemsChanged) {
        SendMessageW(control, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : list.items)
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
        shown.items = list.items;
    }
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (itemsChanged || shown.measuredWith != font) {
        SendMessageW(control, CB_SETDROPPEDWIDTH, widestItem(control, list.items), 0);
        shown.measuredWith = font;
    }
    // Set only when it differs, so a refresh leaves alone a list already on the right item; -1
    // clears the selection.
    if (SendMessageW(control, CB_GETCURSEL, 0, 0) != list.selected)
        SendMessageW(control, CB_SETCURSEL, list.selected, 0);
    const bool chosen = list.selected >= 0 && list.selected < static_cast<int>(list.items.size());
    // A selection out of range, such as -1, leaves an empty tip.
    setTip(control, chosen ? widen(list.items[static_cast<std::size_t>(list.selected)]) : std::wstring());
}

void FormColumn::create(HWND parent, const wchar_t* title, const ColumnPlaces& places) {
    title_ = createChild(parent, WC_STATICW, title, WS_VISIBLE | SS_LEFT, -1, at(places.title));
    // A popup owned by the parent, shown even when the window is inactive and with ampersands
    // shown as written.
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    note_ = createChild(parent, WC_STATICW, L"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, -1, at(places.note));
    for (const FormBox& box : formBoxes()) {
        if (box.owner != owner_) continue;
        const FormBoxPlace* place = formBoxPlace(places, box.id);
        // A box missing from `places` still gets its label and control, at a default-built place.
        const FormBoxPlace none;
        labels_[box.id] = createChild(parent, WC_STATICW, widen(box.label).c_str(), WS_VISIBLE | SS_LEFT, -1,
                                      at((place ? *place : none).label));
        boxes_[box.id] = createBox(parent, box, at((place ? *place : none).box));
    }
}

void FormColumn::place(const ColumnPlaces& places, WindowMoves& moves) {
    // Only the boxes listed in `places` move; the others stay where they are.
    moves.place(title_, places.title);
    moves.place(note_, places.note);
    for (const FormBoxPlace& place : places.boxes) {
        moves.place(labels_[place.id], place.label);
        moves.place(boxes_[place.id], place.box);
    }
}

void FormColumn::show(const Record& record, const std::string& mediaField) {
    // Until this guard ends, the change notifications raised by the column's own writes are turned
    // away by edited().
    const auto filling = refreshing_.scope();
    for (const FormBox& box : formBoxes()) {
        if (box.owner != owner_) continue;
        std::string text;
        if (box.id == IdMedia) {
            // A text quiz has no media field, so its media box stays empty.
            if (!mediaField.empty()) text = fieldText(record, mediaField);
        } else {
            text = boxTextOf(box, record);
        }
        HWND control = boxes_[box.id];
        if (box.kind == BoxKind::Choice) {
            showChoice(control, box.id, choiceListOf(box, record));
            // What the selected choice does, in a sentence under the column.
            if (const std::string sentence = choiceSentence(box, record); !choiceWordsOf(box).sentences.empty())
                if (windowTextUtf8(note_) != sentence) setWindowTextUtf8(note_, sentence);
            continue;
        }
        // Written only when different, so a refresh keeps the author's caret and selection in an
        // unchanged box and raises no change for it.
        if (windowTextUtf8(control) != text) {
            setWindowTextUtf8(control, text);
            if (box.id == IdMedia || box.id == IdAnswerPicture) showFileName(control, text);
        }
    }
}

// A file's box shows the end of its path, the file's name, when the path is
// longer than the box; the whole path is in its tooltip.
void FormColumn::showFileName(HWND control, const std::string& path) {
    // A focused box keeps the author's caret; otherwise selecting the end and scrolling there
    // brings the file name into view, and the selection then returns to the start without
    // scrolling back.
    if (GetFocus() != control) {
        const LRESULT length = GetWindowTextLengthW(control);
        SendMessageW(control, EM_SETSEL, length, length);
        SendMessageW(control, EM_SCROLLCARET, 0, 0);
        SendMessageW(control, EM_SETSEL, 0, 0);
    }
    setTip(control, widen(path));
}

void FormColumn::setTip(HWND control, std::wstring tip) {
    if (!tips_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is the control itself, and the tooltip watches its mouse messages by subclassing,
    // so nothing has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = tip.data();
    // A control's first tip adds the tool; later ones only change its text, so each control has a
    // single tool.
    if (!tipped_.count(control)) {
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tipped_.insert(control);
    } else {
        SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FormColumn::enable(int id, bool on) {
    EnableWindow(box(id), on);
    auto label = labels_.find(id);
    if (label != labels_.end()) EnableWindow(label->second, on);
}

HWND FormColumn::box(int id) const {
    auto found = boxes_.find(id);
    return found == boxes_.end() ? nullptr : found->second;
}

BoxEdit FormColumn::edited(int id, int code, const Document& document, FieldTarget target,
                           const std::string& mediaField) {
    const FormBox* formBox = formBoxById(id);
    const bool picked = code == CBN_SELCHANGE;
    // Nothing during the column's own filling, for an id that is no box, or for a notification
    // other than typing or picking an item.
    if (refreshing_.active() || !formBox || !(picked || code == EN_CHANGE || code == CBN_EDITCHANGE)) return {};
    HWND control = box(id);
    // The media box writes the kind's media field; a text quiz has none, so typing there makes no
    // command.
    const std::string name = id == IdMedia ? mediaField : formBox->field;
    if (name.empty()) return {};
    if (formBox->kind == BoxKind::Choice) {
        // A choice changes which boxes apply: a step of its own, after which the whole form follows.
        if (!picked) return {};
        // The settings, or the question at `target.question` when it is in range; otherwise there
        // is no record and no command.
        const Record* record = target.question == FieldTarget::Settings ? &document.settings
                               : target.question >= 0 && target.question < static_cast<int>(document.questions.size())
                                   ? &document.questions[static_cast<std::size_t>(target.question)]
                                   : nullptr;
        if (!record) return {};
        const int index = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
        // An item past the box's choices, the extra one an unknown value is shown as, keeps the
        // record's current value.
        return {setField(document, target, name, fieldOfChoice(*formBox, *record, index)), Gesture::Single};
    }
    // Text boxes send their whole text on each change, as a typing gesture the history can fold
    // into one step.
    return {setField(document, target, name, fieldOfBoxText(*formBox, windowTextUtf8(control))), Gesture::Typing};
}

const FormBox* FormColumn::boxOf(const std::string& field, const std::string& mediaField) const {
    // Only the question column holds the media box, which stands for whichever field the kind
    // names as its media.
    if (owner_ == BoxOwner::Question && !field.empty() && field == mediaField) return formBoxById(IdMedia);
    return formBoxByField(owner_, field);
}

bool FormColumn::focus(const std::string& field, int item, const std::string& mediaField) {
    const FormBox* formBox = boxOf(field, mediaField);
    if (!formBox) return false;
    HWND control = box(formBox->id);
    SetFocus(control);
    // An accepted answer beyond the first, or a code: the caret on that item of the box.
    if (item > 0 && (formBox->kind == BoxKind::Answers || formBox->kind == BoxKind::List)) {
        const std::string text = windowTextUtf8(control);
        // Codes sit one per CRLF line, as boxTextOf writes them; answers are split by the answer
        // separator.
        const TextRange range = itemRange(text, formBox->kind == BoxKind::List ? "\r\n" : AnswerSeparator, item);
        // itemRange counts UTF-8 bytes but EM_SETSEL counts UTF-16 units, so each offset becomes
        // the wide length of the text before it: a two-byte "é" counts as one.
        const auto wideLength = [&text](std::size_t bytes) { return widen(text.substr(0, bytes)).size(); };
        SendMessageW(control, EM_SETSEL, wideLength(range.begin), wideLength(range.end));
        SendMessageW(control, EM_SCROLLCARET, 0, 0);
    }
    return true;
}
