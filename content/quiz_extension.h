#pragma once
// What a quiz may add to the content the player has always read: further
// accepted answers per box, how strictly accents and typography are judged,
// and the author's own link. It travels in its own resource ("PATCH" 106),
// so a quiz without it judges exactly as before and an older player, which
// never looks for it, plays the quiz as before.
//
// Decoded layout, version 1 (all integers unsigned, little-endian):
//   "ZEXT", version byte 1, flags byte (bit 0 accents tolerated, bit 1
//   typography loose, the other bits 0), link length (one byte) and the
//   link's bytes, question count (one byte, 1 to 96), answers per question
//   (one byte, 1 or 2), then per question and per box: the number of further
//   accepted answers (one byte, 0 to 7), each as a two-byte length (1 to 259)
//   and its bytes. Nothing follows.
// Version 2 is version 1 followed by the start view: its width and height
// (two bytes each, 1 to 4096). A quiz without a start view is written as
// version 1, byte for byte as before.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int MaxAcceptedAnswers = 8;  // per box, the stored answer included
constexpr std::size_t MaxLinkLength = 255;

struct MatchOptions {
    bool foldAccents = false;      // "É" and "e" both count as "E", "Œ" as "OE"
    bool looseTypography = false;  // ’ as ', « » as ", – as -, a run of blanks as one
};

// The part of the question panel's content, from its top left corner, that
// the window should show whole when the quiz opens: the first row of cells
// with their boxes, verdicts and hints. 0 x 0 when the quiz asks for nothing.
struct PanelView {
    uint16_t width = 0;
    uint16_t height = 0;
};
constexpr uint16_t MaxPanelView = 4096;

struct QuizExtension {
    MatchOptions match;
    std::string link;  // empty: the maker's address
    // Per question, per box: the accepted answers after the stored one.
    std::vector<std::array<std::vector<std::string>, 2>> alternatives;
    PanelView startView;

    // Nothing here changes how the quiz plays: no resource is written for it.
    bool empty() const;
};

bool operator==(const QuizExtension& a, const QuizExtension& b);

// An address the header's link may open: http://, https:// or mailto:
// (any case) followed by something, with no blank, quote or control byte.
bool linkIsAllowed(std::string_view link);

// The decoded bytes; empty when the extension is empty. Refuses (empty
// result, `ok` false) what the parser would not read back exactly.
std::vector<uint8_t> writeQuizExtension(const QuizExtension& extension, int questionCount, int answersPerQuestion,
                                        bool& ok);

// All or nothing: false, with `extension` untouched, for anything but a
// well-formed version 1 extension made for this many questions and boxes.
bool parseQuizExtension(const uint8_t* bytes, std::size_t length, int questionCount, int answersPerQuestion,
                        QuizExtension& extension);
