/*
 * Converts between window texts in UTF-16 and the atelier's UTF-8 strings.
 */
#include "atelier/text_win.h"

std::string windowTextUtf8(HWND window) {
    int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // Resized to what GetWindowTextW actually copied, which can be less than the length asked for.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return narrow(text);
}

void setWindowTextUtf8(HWND window, const std::string& utf8) { SetWindowTextW(window, widen(utf8).c_str()); }
