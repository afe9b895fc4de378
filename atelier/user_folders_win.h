#pragma once
// The author's own folders, where the atelier proposes to keep quizzes and
// to look for photos (empty when the system cannot say), and the program's.

#include <filesystem>

std::filesystem::path documentsFolder();
std::filesystem::path picturesFolder();
// The folder of zelto-atelier.exe, where the player and the guide are.
std::filesystem::path programFolder();
