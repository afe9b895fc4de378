#pragma once
// Sizes that follow the screen a window is on: its dots per inch, and the
// system's message font drawn at them. Where the system predates
// per-monitor awareness, the whole desktop's.

#include <windows.h>

UINT dpiOfWindow(HWND window);
HFONT messageFontAt(UINT dpi, LONG weight);
