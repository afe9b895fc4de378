#pragma once
// The TOML parser's error descriptions are English; authors get French, with
// the fix. The line of the source where the parser stopped helps to choose
// the message (a key with an accent, a text in curly quotes, ...).

#include <string>
#include <string_view>

// `description` as the parser gives it, `line` the text of the source line it
// points at (without its line break). Never returns English: an error it
// does not know gets a general French message.
std::string frenchTomlError(std::string_view description, std::string_view line);

// What the scan before parsing found: a character outside ASCII where TOML
// allows none (outside texts and comments: a key with an accent, curly or
// French quotes around a value), or a shape the parser does not survive.
struct SourceScanProblem {
    int line = 0;  // 1-based; 0 when there is none
    std::string message;
};

// The parts of one key or table header ("a.b.c" has three). The parser
// nests a table per part, on the stack, both to read and to free them: a
// key of thousands of parts overflows it. A quiz uses keys of one part.
constexpr int MaxKeyParts = 8;
// Lists and inline tables one inside the other.
constexpr int MaxNesting = 16;

// Run before parsing, on the whole text: such a character is always an error,
// and the parser (toml++ 3.3) misbehaves on some of them (Latin-1 letters reach
// an "unreachable" branch of its whitespace test). A table header without a
// key after its brackets ("[#", "[\n") is caught here too, for the same
// reason: the parser only asserts it. So are keys of more than MaxKeyParts
// parts and values nested more than MaxNesting deep.
SourceScanProblem scanSourceText(std::string_view text);
