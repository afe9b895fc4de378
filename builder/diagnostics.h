#pragma once
// Errors and warnings about a quiz source, all gathered before anything is
// written so that the author sees every problem in one run. Messages are
// French and UTF-8.

#include <string>
#include <vector>

enum class Severity { Error, Warning };

// Where in the source a problem is, as data: the quiz's own field or a
// question's, and which item of a list (an accepted answer, a code). It
// becomes words only when shown (placeText).
struct SourcePlace {
    int question = 0;   // 1-based; 0 for the quiz's own fields
    std::string field;  // a field's source name, or a few words for what has none ("contenu du quiz"); may be empty
    int item = 0;       // 1-based item of a list field; 0 for the field as a whole

    SourcePlace() = default;
    // A field of the quiz itself.
    SourcePlace(std::string quizField) : field(std::move(quizField)) {}
    SourcePlace(const char* quizField) : field(quizField) {}
    SourcePlace(int questionNumber, std::string questionField, int listItem = 0)
        : question(questionNumber), field(std::move(questionField)), item(listItem) {}
};

bool operator==(const SourcePlace& a, const SourcePlace& b);

// "question 3, reponse (2)", "code 4", a quiz field's own name, or "" for
// no place.
std::string placeText(const SourcePlace& place);

struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;   // as the author named it
    int line = 0;       // 0 when no line applies (a missing field)
    SourcePlace place;  // may be empty
    std::string message;

    std::string where() const { return placeText(place); }
};

struct Diagnostics {
    std::vector<Diagnostic> items;

    void error(const std::string& file, int line, const SourcePlace& place, const std::string& message) {
        items.push_back({Severity::Error, file, line, place, message});
    }
    void warning(const std::string& file, int line, const SourcePlace& place, const std::string& message) {
        items.push_back({Severity::Warning, file, line, place, message});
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
