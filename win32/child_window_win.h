#pragma once
// Child windows: a control created in its parent with its id, and a picture
// label's bitmap swapped with the old one deleted.

#include <windows.h>

struct ChildPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A control of `windowClass` in `parent`, always WS_CHILD; null when it could
// not be made. The ANSI form for the player, the wide one for the atelier.
HWND createChild(HWND parent, const char* windowClass, const char* text, DWORD style, int id,
                 const ChildPlace& place = {}, DWORD exStyle = 0);
HWND createChild(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id,
                 const ChildPlace& place = {}, DWORD exStyle = 0);

// A bitmap given to a picture label (SS_BITMAP) stays its owner's, and the
// label is where the owner keeps it: the one shown before is deleted, and
// a null bitmap takes the last one down.
void setLabelBitmap(HWND label, HBITMAP bitmap);
