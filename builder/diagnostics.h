#pragma once
// Errors and warnings about a quiz source, all gathered before anything is
// written so that the author sees every problem in one run. Messages are
// French and UTF-8.

#include <string>
#include <vector>

enum class Severity { Error, Warning };

struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;   // as the author named it
    int line = 0;       // 0 when no line applies (a missing field)
    std::string field;  // e.g. "titre", "question 3, reponse"; may be empty
    std::string message;
};

struct Diagnostics {
    std::vector<Diagnostic> items;

    void error(const std::string& file, int line, const std::string& field, const std::string& message) {
        items.push_back({Severity::Error, file, line, field, message});
    }
    void warning(const std::string& file, int line, const std::string& field, const std::string& message) {
        items.push_back({Severity::Warning, file, line, field, message});
    }
    bool hasErrors() const;
    int errorCount() const;
};

// "quiz.toml:12: erreur : question 3, reponse : ..." (no line part when line is 0).
std::string formatDiagnostic(const Diagnostic& diagnostic);

// The author's text as a message may show it: a control character (a zero
// byte would end the message there) written as TOML writes it, \u0000.
std::string visibleText(const std::string& text);

// The lines to print, in the order of the file: of problems of one kind
// (same severity, field and wording, numbers and quoted text aside), the
// first `perKind` and then one line that counts the others, so that a
// thousand warnings alike never bury the one error that matters.
std::vector<std::string> summarisedLines(const Diagnostics& diagnostics, std::size_t perKind = 5);
