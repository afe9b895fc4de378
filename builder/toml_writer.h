#pragma once
// Writes a quiz source (TOML, UTF-8) from decoded content: what --extract
// produces, and what the builder reads back to the same resources.

#include <string>
#include <vector>

#include "content/content_format.h"
#include "content/quiz_extension.h"

struct ExtractedMediaNames {
    std::string media;          // the kind's media file; empty when absent
    std::string answerPicture;  // the answer picture's file; empty when absent
};

std::string quizSourceText(const QuizContent& content, const std::vector<std::string>& rewardCodes,
                           const std::vector<ExtractedMediaNames>& media, const QuizExtension& extension = {});

// A TOML basic string holding a code page 1252 text; CR LF becomes "\n".
std::string tomlString(const std::string& cp1252);
