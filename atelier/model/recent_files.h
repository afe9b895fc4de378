#pragma once
// The Fichier menu's recent files: the last opened or saved first, each once.

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t MaxRecentFiles = 6;

// `file` (UTF-8) moved or added to the front; names that differ only by
// letter case are one file, as on Windows; the list is cut to MaxRecentFiles.
std::vector<std::string> withRecentFile(std::vector<std::string> recent, const std::string& file);
