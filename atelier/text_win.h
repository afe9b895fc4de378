#pragma once
// The atelier keeps UTF-8 and speaks UTF-16 to Windows: window texts in UTF-8.

#include <windows.h>

#include <string>

#include "builder/utf16_win.h"

std::string windowTextUtf8(HWND window);
void setWindowTextUtf8(HWND window, const std::string& utf8);
