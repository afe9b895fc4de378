#pragma once
// Media paths as authors write them: relative to the quiz file, with '/' or
// '\' between folders, and the exact case of the names on disk, so that a
// quiz that builds on one system builds on the other.

#include <filesystem>
#include <string>

// The file a media path names, '\' read as a folder separator.
std::filesystem::path mediaFilePath(const std::filesystem::path& quizFolder, const std::string& written);

// Empty when every part of the path exists with exactly this case; else the
// French problem, with the right spelling when only the case differs.
std::string mediaPathProblem(const std::filesystem::path& quizFolder, const std::string& written);
