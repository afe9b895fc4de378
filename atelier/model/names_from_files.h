#pragma once
// Questions from dropped media files: one per file, in the order a file
// window lists them, each with an answer proposed from its file name.

#include <string>
#include <vector>

#include "atelier/model/document.h"

// "03_hérisson.jpg" -> "HÉRISSON": the extension, a leading number and the
// separators around it go, '_' and '-' become blanks, and the words are kept
// with their accents, upper-cased. A new quiz tolerates accents, so a pupil
// typing "herisson" or "hérisson" is right. UTF-8 in and out.
std::string answerFromFileName(const std::string& fileName);

// French upper case: "éléphant" gives "ÉLÉPHANT", "œuf" gives "ŒUF". UTF-8.
std::string upperFrench(const std::string& utf8);

// French, natural order: "photo2" before "photo10", "éléphant" beside
// "escargot", case and accents ignored but to settle ties.
bool fileNameBefore(const std::string& a, const std::string& b);

// One question per file, its answer proposed from the file's name; `files`
// are sorted by name, so that question i is for files[i] (its field depends
// on the file's kind and the quiz's, see planImport).
std::vector<Record> questionsFromFiles(std::vector<std::string>& files);
