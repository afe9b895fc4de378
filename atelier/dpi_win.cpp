/*
 * Finds the resolution of a window's screen and the message font and dialog units at it, using
 * user32's per-monitor functions where the system exports them and the desktop's resolution
 * otherwise.
 */
#include "atelier/dpi_win.h"

#include <algorithm>

#include "win32/gdi_object_win.h"

namespace {

// Null when this system's user32 does not export `name`, so each caller tests the pointer before
// calling it.
template <typename Function>
Function fromUser32(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT desktopDpi() {
    const ScreenDc screen;
    // Falls back to 96 when no screen context could be had or when it reports no positive
    // resolution.
    int dpi = screen.valid() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT dpiOfWindow(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call; a zero answer from it also falls back to the desktop.
    static const auto forWindow = fromUser32<GetDpiForWindowFn>("GetDpiForWindow");
    UINT dpi = forWindow ? forWindow(window) : 0;
    return dpi ? dpi : desktopDpi();
}

HFONT messageFontAt(UINT dpi, LONG weight) {
    using ParametersForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = fromUser32<ParametersForDpiFn>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        // The desktop's font, scaled from the desktop's resolution to the window's.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // E.g. a height of -12 at a desktop of 96 becomes MulDiv(-12, 144, 96) = -18 for a window
        // at 144.
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(desktopDpi()));
    }
    metrics.lfMessageFont.lfWeight = weight;
    // The caller owns this font and must delete it.
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

DialogUnits dialogUnitsOf(HFONT font) {
    const ScreenDc screen;
    const Selection selected(screen.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    SIZE size{};
    // The dialog manager's average width: the alphabet's width over 52.
    GetTextExtentPoint32W(screen.get(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    // Half of width/26, rounded half up: an alphabet 338 pixels wide gives 13, then (13 + 1) / 2 =
    // 7 for an average of 6.5; both measures are at least 1.
    return {std::max(1, static_cast<int>((size.cx / 26 + 1) / 2)), std::max(1, static_cast<int>(metrics.tmHeight))};
}
