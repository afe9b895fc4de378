#pragma once
// Recovers a quiz source and its media from a quiz executable.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_format.h"
#include "content/quiz_extension.h"

struct ExtractedFile {
    std::string name;            // within the output folder
    std::vector<uint8_t> bytes;  // made by the extraction (the source)
    // Or a medium, left where it is in the executable read rather than copied.
    const uint8_t* stored = nullptr;
    std::size_t storedSize = 0;

    const uint8_t* data() const { return stored ? stored : bytes.data(); }
    std::size_t size() const { return stored ? storedSize : bytes.size(); }
};

struct ExtractedQuiz {
    QuizContent content;
    std::vector<std::string> rewardCodes;
    QuizExtension extension;           // empty when the quiz has none, or a damaged one
    std::vector<ExtractedFile> files;  // quiz.toml first, then the media
    // French, when a part of the quiz had to be left out (a damaged
    // extension) and what the source loses with it; empty otherwise.
    std::string warning;
};

constexpr char ExtractedSourceName[] = "quiz.toml";

// The media of the result point into `executable`, which must outlive it.
bool extractQuiz(const std::vector<uint8_t>& executable, ExtractedQuiz& quiz, std::string& reason);

struct ExtractTarget {
    std::filesystem::path folder;      // created when missing
    std::filesystem::path executable;  // the quiz read, never overwritten
    bool force = false;                // write into a folder that holds files
};

// Writes every extracted file into the target folder, each one all or
// nothing; when one fails, those written before it are removed again (and
// the folder, when this made it). A folder that is not empty is refused
// unless `force` is set.
bool writeExtractedQuiz(const ExtractedQuiz& quiz, const ExtractTarget& target, std::string& reason);
