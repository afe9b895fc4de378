#pragma once
// The atelier keeps UTF-8 and speaks UTF-16 to Windows: conversions in one place.

#include <windows.h>

#include <string>

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
std::string windowTextUtf8(HWND window);
void setWindowTextUtf8(HWND window, const std::string& utf8);
