/*
 * Tests the quiz extension block. writeQuizExtension serializes per-question match flags, an
 * optional link, extra accepted answers per answer box and an optional start view.
 * parseQuizExtension reads the block back for a given question count and number of boxes per
 * question. Round trips must be exact. The writer refuses, and reports through its ok flag,
 * whatever the reader would reject, and the reader takes all or nothing. linkIsAllowed is checked
 * on its own as the filter for which links may be opened.
 */
#include "content/quiz_extension.h"

#include <gtest/gtest.h>

#include "content/resource_contract.h"

namespace {

// Two questions with two boxes each. Question 1's first box gets two alternatives, and question
// 2's second box gets one of 259 bytes, the longest an answer may be, since 260 is refused below.
QuizExtension sample() {
    QuizExtension e;
    e.match = {true, false};
    e.link = "https://ecole.example/classe";
    e.alternatives = {{{{"VILLE DE PARIS", "\xC0 PARIS"}, {}}}, {{{}, {std::string(259, 'A')}}}};
    return e;
}

// Fails the calling test if the writer cleared ok, so callers only get bytes the writer accepted.
std::vector<uint8_t> written(const QuizExtension& e, int questions, int boxes) {
    bool ok = false;
    std::vector<uint8_t> bytes = writeQuizExtension(e, questions, boxes, ok);
    EXPECT_TRUE(ok);
    return bytes;
}

}  // namespace

TEST(QuizExtension, ReadsBackWhatItWrote) {
    const QuizExtension e = sample();
    const std::vector<uint8_t> bytes = written(e, 2, 2);
    QuizExtension read;
    ASSERT_TRUE(parseQuizExtension(bytes.data(), bytes.size(), 2, 2, read));
    EXPECT_EQ(read, e);
    // The layout, byte for byte, up to the first answer.
    const std::vector<uint8_t> head = {'Z', 'E', 'X', 'T', 1, 0x01, 28};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_EQ(bytes[7 + 28], 2);       // questions
    EXPECT_EQ(bytes[7 + 28 + 1], 2);   // answers per question
    EXPECT_EQ(bytes[7 + 28 + 2], 2);   // question 1, box 1: two more answers
    // Answer lengths take two bytes, low first. Setting the high byte to 1 turns 14 into 270,
    // which is over the limit; the damage test relies on that.
    EXPECT_EQ(bytes[7 + 28 + 3], 14);  // "VILLE DE PARIS", length low byte first
    EXPECT_EQ(bytes[7 + 28 + 4], 0);
    EXPECT_EQ(QuizExtensionId, 106);
}

TEST(QuizExtension, AStartViewMakesAVersion2AndNoneKeepsVersion1) {
    QuizExtension e = sample();
    e.startView = {890, 475};
    const std::vector<uint8_t> bytes = written(e, 2, 2);
    // Byte 4 is the version. A start view raises it to 2 and appends four bytes at the very end.
    EXPECT_EQ(bytes[4], 2);
    const std::vector<uint8_t> tail(bytes.end() - 4, bytes.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x7A, 0x03, 0xDB, 0x01}));
    QuizExtension read;
    ASSERT_TRUE(parseQuizExtension(bytes.data(), bytes.size(), 2, 2, read));
    EXPECT_EQ(read, e);
    // Without one, the very bytes of before.
    std::vector<uint8_t> plain = written(sample(), 2, 2);
    EXPECT_EQ(plain[4], 1);
    // Once only the version byte is patched, the plain bytes equal the versioned ones minus their
    // last four, so a start view changes nothing else.
    plain[4] = 2;
    EXPECT_EQ(plain, std::vector<uint8_t>(bytes.begin(), bytes.end() - 4)) << "the same but for the version";
    // A start view alone is something to say.
    QuizExtension view;
    view.startView = {890, 475};
    EXPECT_FALSE(view.empty());
}

TEST(QuizExtension, NothingToSayWritesNothing) {
    QuizExtension none;
    // Empty alternative lists, no link and no match flags still count as empty, and writing such
    // an extension gives no bytes while ok stays true.
    none.alternatives.resize(3);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(written(none, 3, 1).empty());
}

TEST(QuizExtension, RefusesToWriteWhatItCouldNotReadBack) {
    const struct {
        const char* name;
        QuizExtension extension;
        int questions, boxes;
    } cases[] = {
        {"eight more answers", {{}, "", {{{std::vector<std::string>(8, "A"), {}}}}, {}}, 1, 1},
        {"an empty answer", {{}, "", {{{{""}, {}}}}, {}}, 1, 1},
        {"an answer of 260 bytes", {{}, "", {{{{std::string(260, 'A')}, {}}}}, {}}, 1, 1},
        {"a link of 256 bytes", {{}, std::string(256, 'h'), {}, {}}, 1, 1},
        {"more questions than the quiz",
         {{true, false}, "", std::vector<std::array<std::vector<std::string>, 2>>(3), {}},
         2,
         1},
        {"three answers per question", {{true, false}, "", {}, {}}, 1, 3},
        {"a start view of no width", {{}, "", {}, {0, 300}}, 1, 1},
        {"a start view past the panel's reach", {{}, "", {}, {900, 5000}}, 1, 1},
    };
    for (const auto& c : cases) {
        // ok starts true, so the check proves the writer clears it when it refuses.
        bool ok = true;
        EXPECT_TRUE(writeQuizExtension(c.extension, c.questions, c.boxes, ok).empty()) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

// All or nothing: any damage leaves the caller's extension untouched.
TEST(QuizExtension, DamagedBytesAreRefusedWhole) {
    const std::vector<uint8_t> good = written(sample(), 2, 2);
    // Offset of the question count: seven header bytes plus the 28-byte link.
    const std::size_t linkEnd = 7 + 28;
    const struct {
        const char* name;
        std::size_t at;  // byte changed, or SIZE_MAX to cut the bytes at `keep`
        uint8_t value;
        std::size_t keep;
    } damages[] = {
        {"magic", 0, 'z', 0},
        {"a later version", 4, 3, 0},
        {"a start view announced but missing", 4, 2, 0},
        {"an unknown flag", 5, 0x05, 0},
        {"link longer than the bytes", 6, 250, 0},
        {"another question count", linkEnd, 3, 0},
        {"another answer count", linkEnd + 1, 1, 0},
        {"too many answers", linkEnd + 2, 8, 0},
        {"an answer of length 0", linkEnd + 3, 0, 0},
        {"an answer longer than 259", linkEnd + 4, 1, 0},
        {"cut in an answer", SIZE_MAX, 0, linkEnd + 10},
        {"cut before the last box", SIZE_MAX, 0, good.size() - 262},
    };
    for (const auto& d : damages) {
        // SIZE_MAX marks a cut. good.size() - 262 drops the whole last box: its count byte, two
        // length bytes and 259 answer bytes.
        std::vector<uint8_t> bad = good;
        if (d.at == SIZE_MAX)
            bad.resize(d.keep);
        else
            bad[d.at] = d.value;
        // The target is filled with values of its own first, so any partial write by a failing
        // parse would show in the comparison.
        QuizExtension kept = sample();
        kept.link = "untouched";
        const QuizExtension before = kept;
        EXPECT_FALSE(parseQuizExtension(bad.data(), bad.size(), 2, 2, kept)) << d.name;
        EXPECT_EQ(kept, before) << d.name;
    }
    // A single extra byte after a valid block is refused, and so is a block read with a question
    // count other than the one it was written for.
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    QuizExtension ignored;
    EXPECT_FALSE(parseQuizExtension(trailing.data(), trailing.size(), 2, 2, ignored));
    EXPECT_FALSE(parseQuizExtension(good.data(), good.size(), 3, 2, ignored)) << "made for another quiz";
}

TEST(QuizExtension, OnlyWebAndMailAddressesMayBeOpened) {
    const struct {
        const char* link;
        bool allowed;
    } cases[] = {
        {"https://ecole.example/classe", true},
        {"HTTP://ecole.example", true},
        {"mailto:prof@ecole.example", true},
        {"https://", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"www.ecole.example", false},
        {"https://ecole.example/une classe", false},
        {"https://ecole.example/\"x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(linkIsAllowed(c.link), c.allowed) << c.link;
    // Length alone can fail a link even when its scheme is allowed.
    EXPECT_FALSE(linkIsAllowed("https://" + std::string(250, 'a')));
}
