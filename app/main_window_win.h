#pragma once
// The main window ("WindowsApp"): holds the two panels and the version label,
// applies the size rule, forwards the wheel and handles the close request.

#include <windows.h>

#include "content/quiz_extension.h"

constexpr const char* MainWindowClass = "WindowsApp";

bool registerMainWindowClass(HINSTANCE instance);
// Creates the window (its caption is the quiz title), 544 x 375 or as large
// as the quiz's start view asks, and centres it on the desktop.
HWND createMainWindow(HINSTANCE instance, const char* caption, const PanelView& startView);
