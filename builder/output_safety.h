#pragma once
// The builder replaces only what the author asked it to replace: never the
// quiz source, one of its media files, the player it copies, a read-only file
// or a file that is not a Zelto executable. Each check returns an empty text
// when the write may go ahead, else the French reason for refusing it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/quiz_output.h"

// A Zelto player, with or without a quiz: a PE image carrying the player's
// two dialog templates (question panel and header).
bool isZeltoExecutable(const std::vector<uint8_t>& bytes);

// True when both paths name the same file (same file on disk, or the same
// place once normalised when one of them does not exist yet).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

struct ProtectedFile {
    std::filesystem::path path;
    std::string role;  // "la source du quiz", "l'image de la question 2", ...
};

// A web page or a SCORM package that Zelto wrote, which a new build may replace.
bool isZeltoWebPage(const std::vector<uint8_t>& bytes);
bool isZeltoScormPackage(const std::vector<uint8_t>& bytes);

// Checks the output of a build against the files of the quiz and what is
// already there: only an output of the same kind that Zelto wrote is replaced.
std::string refuseBuildOutput(const std::filesystem::path& output, QuizOutput kind,
                              const std::vector<ProtectedFile>& protectedFiles);

// Checks the player template's bytes.
std::string refusePlayer(const std::filesystem::path& player, const std::vector<uint8_t>& bytes);

// Checks the folder an extraction writes into: it must be new or empty
// (unless `force`), and no extracted file may land on the executable read.
std::string refuseExtractFolder(const std::filesystem::path& folder, const std::filesystem::path& executable,
                                const std::vector<std::string>& names, bool force);
