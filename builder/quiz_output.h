#pragma once
// The three things a quiz can be made into.

enum class QuizOutput {
    Executable,    // a copy of the player carrying the quiz
    WebPage,       // one HTML file that plays it offline
    ScormPackage,  // a zip for learning platforms, around the same page
};

// ".exe", ".html", ".zip".
inline const char* outputExtension(QuizOutput output) {
    switch (output) {
    case QuizOutput::WebPage: return ".html";
    case QuizOutput::ScormPackage: return ".zip";
    case QuizOutput::Executable: break;
    }
    return ".exe";
}
