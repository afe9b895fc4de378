#pragma once
// Owners for GDI: one object (font, brush, bitmap) deleted once, the screen
// DC released once, a memory DC deleted once, and an object selected into a
// DC for as long as the guard lives.

#include <windows.h>

#include "content/player_colours.h"
#include "win32/owned_handle_win.h"

template <typename H>
struct GdiObjectKind : NullIsEmpty<H> {
    static bool release(H object) { return DeleteObject(object) != FALSE; }
};
template <typename H>
using GdiObject = Owned<GdiObjectKind<H>>;

struct ScreenDcKind : NullIsEmpty<HDC> {
    static bool release(HDC dc) { return ReleaseDC(nullptr, dc) != 0; }
};
class ScreenDc : public Owned<ScreenDcKind> {
public:
    ScreenDc() : Owned(GetDC(nullptr)) {}
};

struct MemoryDcKind : NullIsEmpty<HDC> {
    static bool release(HDC dc) { return DeleteDC(dc) != FALSE; }
};
class MemoryDc : public Owned<MemoryDcKind> {
public:
    explicit MemoryDc(HDC compatibleWith) : Owned(CreateCompatibleDC(compatibleWith)) {}
};

class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() {
        if (ok()) SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    bool ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

inline COLORREF colorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

// For WM_CTLCOLORSTATIC: a label painted with `brush`, its letters on the
// brush's colour too.
inline HBRUSH labelBrush(HDC dc, HBRUSH brush) {
    LOGBRUSH info{};
    if (brush && GetObjectW(brush, sizeof info, &info)) SetBkColor(dc, info.lbColor);
    return brush;
}
