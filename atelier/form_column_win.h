#pragma once
// One column of the form: its title over the boxes of one owner (the
// selected question, or the quiz's settings), each with its label. It makes
// them, shows a record in them, turns the author's typing into commands and
// puts the caret where a problem points. The question form and the settings
// hold one each.

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "atelier/form_fields.h"
#include "atelier/model/atelier_layout.h"
#include "atelier/model/commands.h"
#include "atelier/model/history.h"
#include "atelier/refreshing.h"
#include "atelier/window_moves_win.h"

// A change the author made in a box, as the command that makes it.
struct BoxEdit {
    CommandPtr command;                 // none when nothing changes
    Gesture gesture = Gesture::Single;  // typing folds into one undo step; a picked choice is a step of its own
};

class FormColumn {
public:
    explicit FormColumn(BoxOwner owner) : owner_(owner) {}

    void create(HWND parent, const wchar_t* title, const ColumnPlaces& places);
    void setTitle(const std::wstring& title) { SetWindowTextW(title_, title.c_str()); }
    void setTitleFont(HFONT font) { SendMessageW(title_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
    void place(const ColumnPlaces& places, WindowMoves& moves);

    // Each box shows its field of `record`; the media box, the kind's media field.
    void show(const Record& record, const std::string& mediaField);
    void enable(int id, bool on);  // the box and its label
    HWND box(int id) const;

    // What the author did in box `id` (a WM_COMMAND's code): the command
    // setting the field in `target`; none for the column's own filling.
    BoxEdit edited(int id, int code, const Document& document, FieldTarget target, const std::string& mediaField);
    // The caret in the box showing `field`, on its item `item` (1-based)
    // for a box of several; false when no box of the column shows it.
    bool focus(const std::string& field, int item, const std::string& mediaField);

private:
    const FormBox* boxOf(const std::string& field, const std::string& mediaField) const;
    void showChoice(HWND control, int id, const ChoiceList& list);
    void showFileName(HWND control, const std::string& path);
    void setTip(HWND control, std::wstring tip);  // the whole text on hover

    BoxOwner owner_;
    HWND title_ = nullptr;
    HWND note_ = nullptr;  // under the boxes: what the selected hint mode does
    HWND tips_ = nullptr;  // the files' full paths (a popup: destroyed with the window)
    std::set<HWND> tipped_;
    std::map<int, HWND> boxes_;
    std::map<int, HWND> labels_;
    struct ShownChoice {
        std::vector<std::string> items;  // what the list holds
        HFONT measuredWith = nullptr;    // the font its open width was measured in
    };
    std::map<int, ShownChoice> choices_;
    Refreshing refreshing_;
};
