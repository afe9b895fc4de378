#pragma once
// What the atelier remembers per user, in HKCU\Software\Zelto\Atelier: the
// window's placement and the recent files.

#include <windows.h>

#include <string>
#include <vector>

bool loadWindowPlacement(WINDOWPLACEMENT& placement);
void saveWindowPlacement(const WINDOWPLACEMENT& placement);
std::vector<std::string> loadRecentFiles();  // UTF-8
void saveRecentFiles(const std::vector<std::string>& files);
