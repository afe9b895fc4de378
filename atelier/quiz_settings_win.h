#pragma once
// The quiz's settings, the form's right-hand column: its boxes, the colour's
// swatch and chooser, and the button that fills the reward codes.

#include <windows.h>

#include "atelier/form_column_win.h"
#include "atelier/model/form_state.h"
#include "atelier/model/problem_places.h"
#include "win32/gdi_object_win.h"

class QuizSettings {
public:
    void create(HWND parent, const ColumnPlaces& places);
    void setTitleFont(HFONT font) { column_.setTitleFont(font); }
    void place(const ColumnPlaces& places, WindowMoves& moves);

    void show(const Record& settings);
    // What applies with the questions' state: the second answer's caption;
    // and the swatch shows the colour the box holds, or nothing while it is none.
    void apply(const FormState& state, const Record& settings);

    BoxEdit edited(int id, int code, const Document& document);
    // The system's colour dialog from the quiz's colour: the command setting the chosen one.
    CommandPtr chooseColour(HWND owner, const Document& document);
    // One code per question: the typed ones kept, the missing ones drawn.
    CommandPtr fillCodes(const Document& document);
    bool focus(const ProblemPlace& place) { return column_.focus(place.field, place.item, ""); }
    // WM_CTLCOLORSTATIC: the swatch's brush; none for another control.
    HBRUSH brushFor(HWND control) const { return control == swatch_ ? swatchBrush_.get() : nullptr; }

private:
    FormColumn column_{BoxOwner::Settings};
    HWND colourChoose_ = nullptr;
    HWND swatch_ = nullptr;
    HWND fillCodes_ = nullptr;
    GdiObject<HBRUSH> swatchBrush_;  // the quiz's background colour
};
