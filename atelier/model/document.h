#pragma once
// The quiz being edited: a plain record of fields by their source names
// (field::Title, field::Answer...), values as the author typed them (UTF-8).
// Fields the atelier does not know yet are kept as they are, so a source
// written for a newer builder survives a round trip. Only commands change it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "builder/source_format.h"

// A text, a whole number, a yes/no option, a list of texts (reward codes,
// several accepted answers) or of numbers (a colour as [red, green, blue]).
using FieldValue = std::variant<std::string, int64_t, bool, std::vector<std::string>, std::vector<int64_t>>;
using Record = std::map<std::string, FieldValue>;

struct Document {
    Record settings;
    std::vector<Record> questions;
};

bool operator==(const Document& a, const Document& b);
inline bool operator!=(const Document& a, const Document& b) { return !(a == b); }

// What a new quiz starts with: a text quiz, one empty question, no codes, and
// typography forgiven (answers pasted from a word processor then match).
Document newDocument();

// The field as a line of text ("" when absent; a number in decimal, a list
// joined by ", ").
std::string fieldText(const Record& record, const std::string& name);
std::optional<FieldValue> fieldValue(const Record& record, const std::string& name);

// The kind of the quiz, read as the builder reads it: a text quiz when it
// names none or none the builder knows.
int documentKind(const Document& document);
// Its hint mode likewise: none when it names none the builder knows.
int documentHintMode(const Document& document);
