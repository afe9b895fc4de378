#pragma once
// Questions from dropped media files: one per file, in the order a file
// window lists them, each with an answer proposed from its file name.

#include <string>
#include <vector>

#include "atelier/model/document.h"

// "03_tour-eiffel.jpg" -> "TOUR EIFFEL": the extension, a leading number and
// the separators around it go, '_' and '-' become blanks, and the letters are
// upper-cased as the player compares answers (a to z only, so an accented
// letter stays as typed and still matches what a player types). UTF-8 in and out.
std::string answerFromFileName(const std::string& fileName);

// Natural order: "photo2" before "photo10", letter case ignored.
bool fileNameBefore(const std::string& a, const std::string& b);

// One question per file (names relative to the quiz's folder), sorted by file
// name, the file in `mediaField` (the kind's media field).
std::vector<Record> questionsFromFiles(std::vector<std::string> files, const std::string& mediaField);
