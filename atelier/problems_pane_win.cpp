/*
 * Fills the problems list box with one line per problem from problemLines and turns the selected
 * line back into the place it points at. show keeps those lines in shown_ so that chosen can map a
 * list index to a ProblemPlace; the list box and shown_ are rebuilt together so their indexes
 * match.
 */
#include "atelier/problems_pane_win.h"

#include <commctrl.h>

#include <string>

#include "atelier/control_ids.h"
#include "atelier/text_win.h"
#include "win32/child_window_win.h"

void ProblemsPane::create(HWND parent, const ProblemsPlaces& places) {
    label_ = createChild(parent, WC_STATICW, L"Problèmes (double-clic pour y aller)", WS_VISIBLE | SS_LEFT, -1,
                         at(places.label));
    list_ =
        createChild(parent, WC_LISTBOXW, L"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    IdProblems, at(places.list), WS_EX_CLIENTEDGE);
}

void ProblemsPane::place(const ProblemsPlaces& places, WindowMoves& moves) {
    moves.place(label_, places.label);
    moves.place(list_, places.list);
}

void ProblemsPane::show(const Diagnostics& found, const Document& document) {
    shown_ = problemLines(found, document);
    // Redraw is off while the list is emptied and refilled, then back on with a full invalidate,
    // so the lines do not flicker in one by one.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const ProblemLine& line : shown_)
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(line.text).c_str()));
    // This line is not in shown_: with shown_ empty, chosen rejects its index 0 and a double click
    // on it leads nowhere.
    if (shown_.empty())
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Aucun problème : le quiz peut être créé."));
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

std::optional<ProblemPlace> ProblemsPane::chosen() const {
    const int index = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
    // No selection gives LB_ERR (-1), and an index past shown_ gives nothing as well.
    if (index < 0 || index >= static_cast<int>(shown_.size())) return std::nullopt;
    // problemPlace reads only the place, so a bare Diagnostic carries it.
    Diagnostic pointed;
    pointed.place = shown_[static_cast<std::size_t>(index)].place;
    return problemPlace(pointed);
}
