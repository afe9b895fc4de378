#pragma once
// The quiz as one self-contained web page: the player's rules compiled to
// WebAssembly, its scripts and style, the quiz's data and its media, all
// inline, so the page works opened from disk as well as served, and asks the
// network for nothing.

#include <string>

#include "builder/quiz_build.h"

// Every page Zelto writes says so near its top: a build may replace such a page.
constexpr char WebPageGenerator[] = "<meta name=\"generator\" content=\"Zelto ";

struct WebPageOptions {
    std::string answersName;        // "NOM" of the answers file NOM.txt the page offers to save
    bool learningPlatform = false;  // inside a SCORM package: reports to the platform that launched it
};

// UTF-8 HTML of a prepared quiz that has no error.
std::vector<uint8_t> makeWebPage(const PreparedQuiz& quiz, const WebPageOptions& options);
