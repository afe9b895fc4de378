#pragma once
// Sizes that follow the screen a window is on: its dots per inch, and the
// system's message font drawn at them. Where the system predates
// per-monitor awareness, the whole desktop's.

#include <windows.h>

#include "atelier/model/atelier_layout.h"

UINT dpiOfWindow(HWND window);
HFONT messageFontAt(UINT dpi, LONG weight);
// The font's average character, as the dialog manager measures it.
DialogUnits dialogUnitsOf(HFONT font);
