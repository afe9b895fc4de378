#include "checking/verdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VerdictCase {
    std::string expected;
    std::string typed;
    std::string verdict;
};

}  // namespace

TEST(Verdict, RulesInOrder) {
    const std::string idea = "y a de l'id\351e";
    const VerdictCase cases[] = {
        // Nothing typed.
        {"Paris", "", "?"},
        {"Paris", "   ", "?"},
        // Typed texts are trimmed and upper-cased.
        {"Paris", "paris ", "BRAVO"},
        {"Paris", "  PARIS", "BRAVO"},
        {"Paris", "sirap", "Anagramme"},
        {"Paris", "pari", "Quasiment"},
        {"Paris", "par", "Presque"},
        // Found inside, but the expected answer is 9 characters or fewer.
        {"Paris", "pa", "FAUX"},
        {"ABCDEFGHI", "ABCDEF", "FAUX"},
        {"Paris", "Paris France", "Trop long"},
        // Length ratios of a typed piece of a long answer.
        {"Tour Eiffel", "Tour Eif", "Trop court"},                  // 72.7 %
        {"Tour Eiffel", "Tour Ei", "pas loin"},                     // 63.6 %
        {"Tour Eiffel", "Eiffel", "pas loin"},                      // 54.5 %
        {"Tour Eiffel", "Tour", "FAUX"},                            // 36.4 %
        {"ABCDEFGHIJ", "ABCDEFG", "pas loin"},                      // exactly 70 %
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO", "Trop court"},  // 75 %
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN", "pas loin"},     // exactly 70 %
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJK", "pas loin"},        // 55 %
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJ", "FAUX"},             // exactly 50 %
        // Similarity (L - d) / L.
        {"Le Penseur de Rodin", "La Penseuse de Rodin", idea},    // 85 %
        {"Le Penseur de Rodin", "Le Penceur de Rauden", "FAUX"},  // exactly 80 %
        {"ABCDEFGHIJKLMNO", "ABCXEFGXIJKXMNO", "FAUX"},           // exactly 80 %
        {"ABCDEFGHIJKLMNOP", "ABCXEFGXIJKXMNOP", idea},           // 81.25 %
        // Accented letters are not folded; expected answers are not trimmed.
        {"\xE9t\xE9", "\xE9T\xE9", "BRAVO"},
        {"\xE9t\xE9", "\xC9T\xC9", "Presque"},
        {"Paris ", "Paris", "Quasiment"},
        {" Paris", "paris", "Quasiment"},
        {"La Joconde", "Joconde La", "Anagramme"},
        // An occurrence that overlaps a failed partial match is still found.
        {"ABABAC DEFG", "ABAC DE", "pas loin"},
        {"AAAB XYZUVW", "AAB XYZ", "pas loin"},
        // An empty expected answer is never right.
        {"", "A", "Quasiment"},
        {"", "AB", "Presque"},
        {"", "ABC", "FAUX"},
        // Texts longer than 259 characters are cut first.
        {std::string(300, 'A'), std::string(259, 'a'), "BRAVO"},
        {std::string(259, 'A'), std::string(400, 'A'), "BRAVO"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(verdictWord(verdictFor(t.expected.c_str(), t.typed.c_str())), t.verdict)
            << "expected [" << t.expected << "] typed [" << t.typed << "]";
}

TEST(Verdict, WordsAreTheLabelTexts) {
    EXPECT_STREQ(verdictWord(Verdict::SomeIdea), "y a de l'id\351e");
    const Verdict verdicts[] = {Verdict::Empty,    Verdict::Right,   Verdict::Anagram,  Verdict::OneOff,
                                Verdict::TwoOff,   Verdict::TooLong, Verdict::TooShort, Verdict::NotFar,
                                Verdict::SomeIdea, Verdict::Wrong};
    const char* expected[] = {"?",         "BRAVO",      "Anagramme", "Quasiment",          "Presque",
                              "Trop long", "Trop court", "pas loin",  ("y a de l'id\351e"), "FAUX"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(verdictWord(verdicts[i]), expected[i]);
        // A label is read back to the verdict that wrote it, and only its exact word is.
        EXPECT_EQ(verdictFromWord(expected[i]), verdicts[i]);
    }
    EXPECT_EQ(verdictFromWord("bravo"), std::nullopt);
    EXPECT_EQ(verdictFromWord("BRAVO "), std::nullopt);
    EXPECT_EQ(verdictFromWord(""), std::nullopt);
}

TEST(Verdict, BoxIsRightComparesTrimmedUpperCasedTexts) {
    const struct {
        std::string expected, typed;
        bool right;
    } cases[] = {
        {"Paris", " paris ", true},
        {"Paris", "PARIS", true},
        {"Paris ", "Paris", false},  // expected answers are not trimmed
        {"\xE9t\xE9", "\xC9T\xC9", false},
        {"Paris", "SIRAP", false},
        {"Paris", "Pari", false},
        {"", "  ", true},
        {std::string(300, 'a'), std::string(259, 'A'), true},
    };
    for (const auto& t : cases)
        EXPECT_EQ(boxIsRight(t.expected.c_str(), t.typed.c_str()), t.right)
            << "expected [" << t.expected << "] typed [" << t.typed << "]";
}

namespace {

constexpr MatchOptions Exact{};
constexpr MatchOptions Accents{true, false};
constexpr MatchOptions Typography{false, true};
constexpr MatchOptions Both{true, true};

}  // namespace

TEST(Verdict, OptionsFoldAccentsAndTypographyBeforeTheRules) {
    const struct {
        std::string expected, typed;
        MatchOptions options;
        std::string verdict;
    } cases[] = {
        // Accents: each side folds to the base letter, in either case.
        {"\xC9L\xC8VE", "eleve", Exact, "Presque"},
        {"\xC9L\xC8VE", "eleve", Accents, "BRAVO"},
        {"eleve", "\xC9L\xC8VE", Accents, "BRAVO"},
        {"\xE9t\xE9", "\xC9T\xC9", Accents, "BRAVO"},
        {"GAR\xC7ON", "garcon", Accents, "BRAVO"},
        {"NO\xCBL", "noel", Accents, "BRAVO"},
        {"MA\xCFS", "mais", Accents, "BRAVO"},
        {"H\xD4TEL", "hotel", Accents, "BRAVO"},
        {"O\xD9", "ou", Accents, "BRAVO"},
        {"\x9FVES", "yves", Accents, "BRAVO"},
        {"ESPA\321A", "espana", Accents, "BRAVO"},
        {"C\234UR", "coeur", Accents, "BRAVO"},
        {"\xC6TERNA", "aeterna", Accents, "BRAVO"},
        {"STRA\337E", "strasse", Accents, "BRAVO"},
        // Lengths that change with the folding move the thresholds: Œ is two letters then.
        {"\214UF", "oeu", Accents, "Quasiment"},
        {"\214UF", "oeu", Exact, "FAUX"},
        {"\214\214\214\214\214ABC", "oeoeoeoeoe", Accents, "Trop court"},  // 10 of 13: rule 7 after folding
        {"\214\214\214\214\214ABC", "oeoeoeoeoe", Exact, "FAUX"},          // 8 letters: rule 6 never applies
        {"\214\214\214\214\214ABC", "oeoeoeo", Accents, "pas loin"},       // 7 of 13
        // Typography: each mapped character, and runs of blanks.
        {"L\222ETE", "l'ete", Typography, "BRAVO"},
        {"L\222ETE", "l'ete", Exact, "Quasiment"},
        {"\x91OUI\x92", "'oui'", Typography, "BRAVO"},
        {"\x82OUI", "'oui", Typography, "BRAVO"},
        {"\x93OUI\x94", "\"oui\"", Typography, "BRAVO"},
        {"\xAB OUI \xBB", "\" oui \"", Typography, "BRAVO"},
        {"\x84OUI", "\"oui", Typography, "BRAVO"},
        {"PORT\226VENDRES", "port-vendres", Typography, "BRAVO"},
        {"A\227B", "a-b", Typography, "BRAVO"},
        {"10\xA0\x80", "10 \x80", Typography, "BRAVO"},
        {"ET\x85", "et...", Typography, "BRAVO"},
        {"LA  TOUR   EIFFEL", "la tour eiffel", Typography, "BRAVO"},
        {"LA TOUR EIFFEL", "la   tour eiffel", Typography, "BRAVO"},
        {"LA TOUR EIFFEL", "la   tour eiffel", Exact, "Presque"},
        // Both, in order: typography on the raw texts, then upper-casing, then the accents.
        {"L\x92\xC9T\xC9", "l'ete", Both, "BRAVO"},
        {"L\x92\xC9T\xC9", "l'ete", Accents, "Quasiment"},
        // The typed text is still trimmed; the expected one is not.
        {"PARIS", "  paris  ", Both, "BRAVO"},
        {"PARIS ", "paris", Both, "Quasiment"},
        // Off, the options change nothing.
        {"Paris", "sirap", Exact, "Anagramme"},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(verdictWord(verdictFor(t.expected.c_str(), t.typed.c_str(), t.options)), t.verdict)
            << "expected [" << t.expected << "] typed [" << t.typed << "] accents " << t.options.foldAccents
            << " typography " << t.options.looseTypography;
        EXPECT_EQ(boxIsRight(t.expected.c_str(), t.typed.c_str(), t.options), t.verdict == "BRAVO") << t.expected;
    }
}

TEST(Verdict, FoldingThatGrowsAFullTextStaysWithinItsSize) {
    const std::string expected(259, '\x8C');  // 518 letters once folded, cut to 259
    EXPECT_EQ(verdictFor(expected.c_str(), std::string(259, '\x9C').c_str(), Accents), Verdict::Right);
    const std::string dots(259, '\x85');
    EXPECT_EQ(verdictFor(dots.c_str(), std::string(259, '.').c_str(), Typography), Verdict::Right);
}

TEST(Verdict, BestOfTheAcceptedAnswersInTheOrderOfTheTable) {
    const struct {
        std::vector<std::string> accepted;
        std::string typed;
        Verdict verdict;
        int accepted_index;
    } cases[] = {
        {{"PARIS", "VILLE DE PARIS"}, "ville de paris", Verdict::Right, 1},
        {{"PARIS", "VILLE DE PARIS"}, "paris", Verdict::Right, 0},
        {{"PARIS", "VILLE DE PARIS"}, "ville de pari", Verdict::OneOff, 1},  // better than "Trop long"
        {{"LOUVRE", "LE LOUVRE"}, "louvr", Verdict::OneOff, 0},              // ties: the first wins
        {{"ROME", "MORE"}, "omer", Verdict::Anagram, 0},
        {{"ABCDEFGHIJKL", "XYZ"}, "abcdefghi", Verdict::TooShort, 0},
        {{"XYZ", "ABCDEFGHIJKL"}, "abcdefghi", Verdict::TooShort, 1},
        {{"CHAT", "CHIEN"}, "", Verdict::Empty, 0},
        {{"CHAT", "CHIEN"}, "zzzzzz", Verdict::Wrong, 0},
        {{}, "x", Verdict::OneOff, 0},  // no answer at all: judged against the empty text
    };
    for (const auto& t : cases) {
        const BestVerdict best = bestVerdict(t.accepted, t.typed.c_str(), Exact);
        EXPECT_EQ(best.verdict, t.verdict) << t.typed;
        EXPECT_EQ(best.accepted, t.accepted_index) << t.typed;
        EXPECT_EQ(anyAcceptedIsRight(t.accepted, t.typed.c_str(), Exact), t.verdict == Verdict::Right) << t.typed;
    }
    EXPECT_EQ(bestVerdict({"A PARIS", "\xC0 PARIS"}, "a paris", Accents).accepted, 0);
}
