#pragma once
// Where the atelier's main window puts everything for a client size: the
// question list over its buttons, the splitter right of it, the form's two
// columns (the selected question, with its try box and previews, and the
// quiz's settings), the build strip and the problems pane along the bottom.
// Sizes are dialog units, made pixels from the font's average character, so
// the window follows the font and the screen's scale. Plain arithmetic, no
// window: tested natively.

#include <vector>

struct DialogUnits {
    int x = 2;  // the font's average character width in pixels: 4 horizontal units
    int y = 2;  // its height: 8 vertical units
    int cx(int units) const;
    int cy(int units) const;
};

struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
bool operator==(const LayoutRect& a, const LayoutRect& b);
bool contains(const LayoutRect& rect, int x, int y);

// A form box (by its control id), its label, and what goes with some boxes.
struct FormBoxPlace {
    int id = 0;
    LayoutRect label;
    LayoutRect box;     // a drop-down's includes its open list
    LayoutRect button;  // "Choisir…" beside the box, or "Remplir" under the codes' label; empty for the others
    LayoutRect swatch;  // the colour's, between its box and its button
};

// A column of the form: its title over its boxes.
struct ColumnPlaces {
    LayoutRect title;
    std::vector<FormBoxPlace> boxes;  // in the form's order
    LayoutRect note;                  // under the boxes, the column's width: a sentence on the chosen hint mode
};
const FormBoxPlace* formBoxPlace(const ColumnPlaces& column, int id);

constexpr int ListButtonCount = 5;  // Ajouter, Dupliquer, Supprimer, Monter, Descendre

struct ListPlaces {
    LayoutRect list;
    LayoutRect buttons[ListButtonCount];
};

struct QuestionPlaces {
    ColumnPlaces column;
    LayoutRect tryLabel;
    LayoutRect tryBox;
    LayoutRect tryVerdict;
    LayoutRect picturePreview;  // the previews side by side, or the play button in their place
    LayoutRect answerPicturePreview;
    LayoutRect mediaOpen;
    int previewSide = 0;
};

struct ProblemsPlaces {
    LayoutRect label;
    LayoutRect list;
};

struct BuildStripPlaces {
    LayoutRect words;  // what is being made, and how far it is
    LayoutRect bar;
    LayoutRect cancel;
};

struct AtelierLayout {
    ListPlaces list;
    LayoutRect splitter;  // the gap between the list and the form, where the mouse widens the list
    QuestionPlaces question;
    ColumnPlaces settings;
    BuildStripPlaces buildStrip;
    ProblemsPlaces problems;
};

// `listWidth` is the splitter's choice, 0 until the author drags it; the
// list keeps room for its buttons and leaves the form room for its columns.
// Widths and heights never go below zero, however small the window.
AtelierLayout atelierLayout(int clientWidth, int clientHeight, DialogUnits units, int listWidth);

// The question list's columns for its inner width: the number's and the
// state's as their contents need (measured by the window), the answer and
// the question or medium sharing the rest, two parts to three.
struct ListColumns {
    int number = 0;
    int answer = 0;
    int question = 0;
    int state = 0;
};
ListColumns listColumns(int innerWidth, int numberWidth, int stateWidth);

// The list's width while the splitter is dragged: the mouse at `x`, having
// taken the gap `offset` pixels right of its left edge.
int listWidthAtSplitter(int x, int offset, DialogUnits units);

// The smallest window the author may make (the screen may be smaller still).
struct LayoutSize {
    int width = 0;
    int height = 0;
};
LayoutSize atelierMinimumSize(DialogUnits units);
