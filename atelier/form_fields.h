#pragma once
// The boxes of the atelier's form, each bound to one field by its name: the
// window reads and writes every box the same way through this table, so a new
// field is one more line here. Portable: no window in it.

#include <optional>
#include <string>
#include <vector>

#include "atelier/model/document.h"

enum class BoxKind {
    Line,     // one line of text
    Lines,    // text with line breaks
    Number,   // a whole number
    Choice,   // one of `choices`
    List,     // one item a line (reward codes)
    Colour,   // "#RRGGBB"; a colour written [red, green, blue] is shown that way too
    Answers,  // the accepted answers of a box, separated by " ; " (one answer is a text, several a list)
};

enum class BoxOwner { Settings, Question };

// How an Answers box shows several accepted answers.
constexpr char AnswerSeparator[] = " ; ";

struct FormBox {
    int id;  // the control's id
    BoxOwner owner;
    const char* field;  // the source name
    const char* label;  // French, UTF-8, with its mnemonic
    BoxKind kind;
    std::vector<std::string> choices;  // Choice only: the values, as the source writes them
};

// How a Choice box speaks of its values: the words its list shows for each
// (the value itself when there are none), a sentence for each shown under
// the list (none: nothing), and the value the builder takes when the field
// is absent (-1: none, the field must be chosen).
struct ChoiceWords {
    std::vector<std::string> labels;
    std::vector<std::string> sentences;
    int defaultChoice = -1;
};
const ChoiceWords& choiceWordsOf(const FormBox& box);

const std::vector<FormBox>& formBoxes();
const FormBox* formBoxById(int id);
const FormBox* formBoxByField(BoxOwner owner, const std::string& field);

// What the box shows for a field (UTF-8; lines joined by "\r\n" for Lines and List).
std::string boxTextOf(const FormBox& box, const Record& record);
// The field a box's text stands for; none (an emptied box) removes the field.
std::optional<FieldValue> fieldOfBoxText(const FormBox& box, const std::string& text);

// What a Choice box's list shows for a record: the labels of its values in
// order, and the one selected: the field's value read leniently ("Image
// réponse" or 1 for "image-réponse"), or the default when the field is
// absent. A value the box does not know is shown as written, as one more
// item, selected, so nothing the author wrote is hidden or lost.
struct ChoiceList {
    std::vector<std::string> items;
    int selected = -1;
};
ChoiceList choiceListOf(const FormBox& box, const Record& record);

// The field an item of that list stands for: its value, or for the extra
// item the value as it was.
std::optional<FieldValue> fieldOfChoice(const FormBox& box, const Record& record, int item);

// The sentence under the list for the selected item; empty when none.
std::string choiceSentence(const FormBox& box, const Record& record);
