/*
 * Creates child controls with their ids and swaps a picture label's bitmap, deleting the one it
 * showed before.
 */
#include "win32/child_window_win.h"

namespace {

// A child window's id travels in CreateWindowEx's menu parameter.
HMENU idOfChild(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

HWND createChild(HWND parent, const char* windowClass, const char* text, DWORD style, int id, const ChildPlace& place,
                 DWORD exStyle) {
    return CreateWindowExA(exStyle, windowClass, text, WS_CHILD | style, place.x, place.y, place.width, place.height,
                           parent, idOfChild(id), GetModuleHandleA(nullptr), nullptr);
}

HWND createChild(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id,
                 const ChildPlace& place, DWORD exStyle) {
    return CreateWindowExW(exStyle, windowClass, text, WS_CHILD | style, place.x, place.y, place.width, place.height,
                           parent, idOfChild(id), GetModuleHandleW(nullptr), nullptr);
}

void setLabelBitmap(HWND label, HBITMAP bitmap) {
    // The control gives back what it showed: the bitmap handed to it before.
    auto shown =
        reinterpret_cast<HBITMAP>(SendMessageW(label, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    // A null answer means nothing was shown; the same bitmap set twice is not deleted, because the
    // label still shows it.
    if (shown && shown != bitmap) DeleteObject(shown);
}
