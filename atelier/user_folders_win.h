#pragma once
// The author's own folders, where the atelier proposes to keep quizzes and
// to look for photos; empty when the system cannot say.

#include <filesystem>

std::filesystem::path documentsFolder();
std::filesystem::path picturesFolder();
