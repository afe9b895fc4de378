#pragma once
// The atelier's main window: the question list, the form of the selected
// question and of the quiz's settings, the problems found by the builder.

#include <windows.h>

#include <string>

constexpr wchar_t MainWindowClass[] = L"ZeltoAtelier";

bool registerMainWindow(HINSTANCE instance);
// `file` (may be empty) is a quiz source to open.
HWND createMainWindow(HINSTANCE instance, const std::wstring& file);
// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Maj+S, Ctrl+Z, Ctrl+Y, F5, Alt+Haut, Alt+Bas.
HACCEL createAtelierAccelerators();
