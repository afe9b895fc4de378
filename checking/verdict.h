#pragma once
// Judging one typed answer against its expected answer. Pure: the player's
// evaluation and the builder's --try call the same function.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/quiz_extension.h"

// The complete set of verdicts a verdict label can show, in the order the
// rules try them. Their words are written in verdict.cpp, nowhere else.
enum class Verdict {
    Empty,  // nothing typed
    Right,
    Anagram,
    OneOff,    // one edit away
    TwoOff,    // two edits away
    TooLong,   // holds the expected answer
    TooShort,  // a large piece of a long answer
    NotFar,    // a good half of a long answer
    SomeIdea,  // most letters in place
    Wrong,
};

// The colour group a verdict label is painted in: the platform's own for an
// empty box, one colour each for right, wrong and an anagram, one shared by
// the graded words in between.
enum class VerdictShade { Plain, Right, Wrong, Anagram, Graded };
VerdictShade verdictShade(Verdict verdict);

// The word a verdict label shows, exactly (code page 1252).
const char* verdictWord(Verdict verdict);
// The verdict whose word is exactly `word`; none for any other text.
std::optional<Verdict> verdictFromWord(std::string_view word);

// `typed` is trimmed and upper-cased, `expected` upper-cased only (a blank
// stored at either end of an expected answer must be matched). Texts longer
// than 259 characters are cut first.
Verdict verdictFor(const char* expected, const char* typed);

// Whether one box counts towards a right question: the typed text, trimmed
// and upper-cased, equals the upper-cased expected answer.
bool boxIsRight(const char* expected, const char* typed);

// The same with the quiz's options: when on, the typography mapping comes
// first, on the raw texts; then the trimming and upper-casing above; then the
// accent folding. The rules then apply unchanged to the results.
Verdict verdictFor(const char* expected, const char* typed, const MatchOptions& options);
bool boxIsRight(const char* expected, const char* typed, const MatchOptions& options);

// A box with several accepted answers (the stored one first): the best of
// their verdicts, in the order Verdict declares them, and which answer gave
// it (the first of equals). An empty list judges against an empty answer.
struct BestVerdict {
    Verdict verdict;
    int accepted;  // index into the list
};
BestVerdict bestVerdict(const std::vector<std::string>& accepted, const char* typed, const MatchOptions& options);
// Whether the box equals any accepted answer: what completes a question.
bool anyAcceptedIsRight(const std::vector<std::string>& accepted, const char* typed, const MatchOptions& options);
