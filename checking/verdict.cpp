/*
 * Judges a typed answer by preparing both texts the same way, then applying one ordered list of
 * rules. Optional folding, trimming and upper-casing come first. The rules then try exact match,
 * anagram, edit distance, containment and a share of differing letters. Each verdict's label word
 * comes from one table, read in both directions. `bestVerdict` and `anyAcceptedIsRight` apply the
 * same preparation to a list of accepted answers.
 */
#include "checking/verdict.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "checking/answer_folding.h"
#include "checking/measures.h"
#include "content/text260.h"

namespace {

constexpr int MaxLengthForTooShort = 9;  // shorter answers are never "almost there"

struct VerdictName {
    Verdict verdict;
    const char* word;
};

// One table serves both `verdictWord` and `verdictFromWord`, so a label's word always reads back
// as the verdict that wrote it.
constexpr VerdictName VerdictWords[] = {
    {Verdict::Empty, "?"},
    {Verdict::Right, "BRAVO"},
    {Verdict::Anagram, "Anagramme"},
    {Verdict::OneOff, "Quasiment"},
    {Verdict::TwoOff, "Presque"},
    {Verdict::TooLong, "Trop long"},
    {Verdict::TooShort, "Trop court"},
    {Verdict::NotFar, "pas loin"},
    {Verdict::SomeIdea, "y a de l'id\351e"},
    {Verdict::Wrong, "FAUX"},
};

// Reads no further than a Text260 holds; a longer text is cut to 259.
Text260 boundedCopy(const char* text) {
    std::size_t n = 0;
    while (n < TextMaxLength && text[n] != '\0') ++n;
    // The copy stops at TextMaxLength characters even when `text` is longer or unterminated.
    return Text260(std::string_view(text, n));
}

// The texts as the rules compare them: the typography mapping (when on) on
// the raw text, then the typed text trimmed, both upper-cased, then the
// accents folded (when on).
Text260 prepareExpected(const char* expected, const MatchOptions& options) {
    Text260 text = boundedCopy(expected);
    if (options.looseTypography) looseTypography(text);
    upperAscii(text.data());
    if (options.foldAccents) foldAccents(text);
    return text;
}

Text260 prepareTyped(const char* typed, const MatchOptions& options) {
    Text260 text = boundedCopy(typed);
    if (options.looseTypography) looseTypography(text);
    trimBlanks(text.data());
    upperAscii(text.data());
    if (options.foldAccents) foldAccents(text);
    return text;
}

Verdict rulesFor(const Text260& want, const Text260& got) {
    const int n = static_cast<int>(want.length());
    const int m = static_cast<int>(got.length());
    // Only an empty typed text gives Empty. An empty expected answer with a non-empty typed one
    // goes through the rules below.
    if (m == 0) return Verdict::Empty;
    const int d = editDistance(want.c_str(), got.c_str());
    if (d == 0) return Verdict::Right;

    Text260 wantSorted = want;
    Text260 gotSorted = got;
    sortLetters(wantSorted.data());
    sortLetters(gotSorted.data());
    // Sorting both texts before comparing finds the same letters in another order. Equal texts
    // were already returned as Right.
    if (editDistance(wantSorted.c_str(), gotSorted.c_str()) == 0) return Verdict::Anagram;

    if (d == 1) return Verdict::OneOff;
    if (d == 2) return Verdict::TwoOff;

    // The percentage thresholds as exact integer tests: 100m/n > 70, 100m/n > 50
    // and (L - d)100/L > 80. A value on a threshold does not pass it.
    const int found = containment(want.c_str(), got.c_str());
    // Expected 12 characters: typed 9 gives 90 > 84, TooShort; typed 7 gives 70 > 84 false, then
    // 14 > 12, NotFar; typed 6 gives 12 > 12 false, Wrong.
    if (found == ContainsTyped) {
        if (n <= MaxLengthForTooShort) return Verdict::Wrong;
        if (10 * m > 7 * n) return Verdict::TooShort;
        if (2 * m > n) return Verdict::NotFar;
        return Verdict::Wrong;
    }
    if (found == ContainsExpected) return Verdict::TooLong;

    const int larger = std::max(n, m);
    // Differences must be under a fifth of the longer text: longer 20 with distance 3 passes (20 >
    // 15), distance 4 does not (20 > 20 is false).
    if (larger > 5 * d) return Verdict::SomeIdea;
    return Verdict::Wrong;
}

}  // namespace

const char* verdictWord(Verdict verdict) {
    for (const VerdictName& name : VerdictWords)
        if (name.verdict == verdict) return name.word;
    // A value missing from the table gives an empty word.
    return "";
}

VerdictShade verdictShade(Verdict verdict) {
    switch (verdict) {
    case Verdict::Empty: return VerdictShade::Plain;
    case Verdict::Right: return VerdictShade::Right;
    case Verdict::Wrong: return VerdictShade::Wrong;
    case Verdict::Anagram: return VerdictShade::Anagram;
    default: return VerdictShade::Graded;
    }
}

std::optional<Verdict> verdictFromWord(std::string_view word) {
    for (const VerdictName& name : VerdictWords)
        if (word == name.word) return name.verdict;
    return std::nullopt;
}

Verdict verdictFor(const char* expected, const char* typed) { return verdictFor(expected, typed, MatchOptions{}); }

Verdict verdictFor(const char* expected, const char* typed, const MatchOptions& options) {
    const Text260 got = prepareTyped(typed, options);
    return rulesFor(prepareExpected(expected, options), got);
}

bool boxIsRight(const char* expected, const char* typed) { return boxIsRight(expected, typed, MatchOptions{}); }

bool boxIsRight(const char* expected, const char* typed, const MatchOptions& options) {
    // Plain equality of the prepared texts; no rule runs.
    return prepareExpected(expected, options).view() == prepareTyped(typed, options).view();
}

BestVerdict bestVerdict(const std::vector<std::string>& accepted, const char* typed, const MatchOptions& options) {
    const Text260 got = prepareTyped(typed, options);
    BestVerdict best{Verdict::Wrong, 0};
    // With no accepted answers the typed text is judged against an empty expected text.
    if (accepted.empty()) return {rulesFor(Text260(), got), 0};
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        const Verdict verdict = rulesFor(prepareExpected(accepted[i].c_str(), options), got);
        // The verdicts are declared best first; among equals the first answer stays.
        if (i == 0 || verdict < best.verdict) best = {verdict, static_cast<int>(i)};
    }
    return best;
}

bool anyAcceptedIsRight(const std::vector<std::string>& accepted, const char* typed, const MatchOptions& options) {
    // The typed text is prepared once and compared for equality with each prepared answer,
    // stopping at the first match.
    const Text260 got = prepareTyped(typed, options);
    for (const std::string& answer : accepted)
        if (prepareExpected(answer.c_str(), options).view() == got.view()) return true;
    return false;
}
