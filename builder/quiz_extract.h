#pragma once
// Recovers a quiz source and its media from a quiz executable.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_format.h"
#include "content/quiz_extension.h"

struct ExtractedFile {
    std::string name;  // within the output folder
    std::vector<uint8_t> bytes;
};

struct ExtractedQuiz {
    QuizContent content;
    std::vector<std::string> rewardCodes;
    QuizExtension extension;           // empty when the quiz has none, or a damaged one
    std::vector<ExtractedFile> files;  // quiz.toml first, then the media
};

constexpr char ExtractedSourceName[] = "quiz.toml";

bool extractQuiz(const std::vector<uint8_t>& executable, ExtractedQuiz& quiz, std::string& reason);

struct ExtractTarget {
    std::filesystem::path folder;      // created when missing
    std::filesystem::path executable;  // the quiz read, never overwritten
    bool force = false;                // write into a folder that holds files
};

// Writes every extracted file into the target folder, each one all or
// nothing. A folder that is not empty is refused unless `force` is set.
bool writeExtractedQuiz(const ExtractedQuiz& quiz, const ExtractTarget& target, std::string& reason);
