#pragma once
// The window's children moved to their places from the layout all at once,
// when the batch ends: the window repaints once, not once a child.

#include <windows.h>

#include "atelier/model/atelier_layout.h"
#include "win32/child_window_win.h"

// Where a child is created: at its place from the layout, so that laying the
// window out afterwards finds it there and need not move it.
inline ChildPlace at(const LayoutRect& r) { return {r.x, r.y, r.width, r.height}; }

class WindowMoves {
public:
    explicit WindowMoves(int count) : batch_(BeginDeferWindowPos(count)) {}
    // What the children left is painted over too: without it Wine shows
    // them at both places until something else repaints the window.
    ~WindowMoves() {
        if (batch_) EndDeferWindowPos(batch_);
        if (parent_) RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    WindowMoves(const WindowMoves&) = delete;
    WindowMoves& operator=(const WindowMoves&) = delete;

    // A child already in its place is left alone: under Wine even a move to
    // the same place costs a redraw.
    void place(HWND window, const LayoutRect& r) {
        if (!window || !batch_) return;
        RECT now{};
        GetWindowRect(window, &now);
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&now), 2);
        if (now.left == r.x && now.top == r.y && now.right - now.left == r.width && now.bottom - now.top == r.height)
            return;
        // In a window not shown yet there is nothing to redraw: its first showing paints every child.
        const HWND parent = GetParent(window);
        const UINT redraw = IsWindowVisible(parent) ? 0 : SWP_NOREDRAW;
        batch_ = DeferWindowPos(batch_, window, nullptr, r.x, r.y, r.width, r.height,
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | redraw);
        if (!redraw) parent_ = parent;
    }

private:
    HDWP batch_;
    HWND parent_ = nullptr;  // once a child moved
};
