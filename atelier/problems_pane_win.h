#pragma once
// The problems pane along the window's bottom: what the builder would say
// of the quiz, a line a cause; a double click leads to its first box.

#include <windows.h>

#include <optional>
#include <vector>

#include "atelier/model/atelier_layout.h"
#include "atelier/model/problem_lines.h"
#include "atelier/model/problem_places.h"
#include "atelier/window_moves_win.h"
#include "builder/diagnostics.h"

class ProblemsPane {
public:
    void create(HWND parent, const ProblemsPlaces& places);
    void place(const ProblemsPlaces& places, WindowMoves& moves);
    // A line per cause (see problemLines), what to do first on top.
    void show(const Diagnostics& found, const Document& document);
    // LBN_DBLCLK: where the problem double-clicked points.
    std::optional<ProblemPlace> chosen() const;

private:
    HWND label_ = nullptr;
    HWND list_ = nullptr;
    std::vector<ProblemLine> shown_;  // in order
};
