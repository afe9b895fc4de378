// The form's boxes and the fields they stand for, both ways.

#include <gtest/gtest.h>

#include "atelier/control_ids.h"
#include "atelier/form_fields.h"

namespace {

// fieldOfBoxText turns typed text into a field value, or nullopt when the field should be removed.
// Lines become LF, a number box parses digits but keeps other text, and the codes box splits on
// lines, dropping only the trailing empty one.
TEST(FormFields, BoxTextToField) {
    struct Case {
        int box;
        const char* typed;
        std::optional<FieldValue> field;
    } cases[] = {
        {IdTitle, "Capitales", FieldValue(std::string("Capitales"))},
        {IdTitle, "", std::nullopt},
        {IdText, "deux\r\nlignes", FieldValue(std::string("deux\nlignes"))},
        {IdAnswersPerQuestion, "2", FieldValue(int64_t{2})},
        {IdAnswersPerQuestion, "deux", FieldValue(std::string("deux"))},
        {IdKind, "vidéo", FieldValue(std::string("vidéo"))},
        {IdCodes, "A\r\nB\r\n", FieldValue(std::vector<std::string>{"A", "B"})},
        {IdCodes, "A\r\n\r\nC", FieldValue(std::vector<std::string>{"A", "", "C"})},
        {IdCodes, "", FieldValue(std::vector<std::string>{})},  // no codes, not one empty code
        // Accepted answers: one stays a text (its own blanks kept), several become a list.
        {IdAnswer, "PARIS", FieldValue(std::string("PARIS"))},
        {IdAnswer, "PARIS ", FieldValue(std::string("PARIS "))},
        {IdAnswer, "PARIS ; VILLE DE PARIS;À PARIS",
         FieldValue(std::vector<std::string>{"PARIS", "VILLE DE PARIS", "À PARIS"})},
        {IdAnswer, "PARIS ;", FieldValue(std::string("PARIS"))},
        {IdAnswer2, " ; ", std::nullopt},
        {IdTypography, "souple", FieldValue(std::string("souple"))},
    };
    // Each case first finds the box by id. ASSERT_NE stops the test rather than dereferencing a
    // null box.
    for (const Case& c : cases) {
        const FormBox* box = formBoxById(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(fieldOfBoxText(*box, c.typed), c.field) << c.typed;
    }
}

// For each of three boxes, text shown from a record must parse back to the record's value. Text
// fields show LF as CR LF, and an absent field shows as an empty box.
TEST(FormFields, FieldToBoxTextAndBack) {
    Record record{{field::Text, std::string("deux\nlignes")},
                  {field::Codes, std::vector<std::string>{"un", "deux"}},
                  {field::AnswersPerQuestion, int64_t{2}}};
    for (int id : {IdText, IdCodes, IdAnswersPerQuestion}) {
        const FormBox* box = formBoxById(id);
        EXPECT_EQ(fieldOfBoxText(*box, boxTextOf(*box, record)), fieldValue(record, box->field)) << box->field;
    }
    EXPECT_EQ(boxTextOf(*formBoxById(IdText), record), "deux\r\nlignes");
    EXPECT_EQ(boxTextOf(*formBoxById(IdTitle), record), "");
}

// A list of accepted answers is shown joined by " ; ". Parsing that text yields the same list.
TEST(FormFields, AListOfAcceptedAnswersSurvivesTheForm) {
    const FormBox* answer = formBoxById(IdAnswer);
    Record record{{field::Answer, std::vector<std::string>{"LE LOUVRE", "LOUVRE"}}};
    EXPECT_EQ(boxTextOf(*answer, record), "LE LOUVRE ; LOUVRE");
    EXPECT_EQ(fieldOfBoxText(*answer, boxTextOf(*answer, record)), fieldValue(record, field::Answer));
}

// Three in-range numbers are shown as upper-case #RRGGBB: 40, 70, 160 give 28, 46, A0.
TEST(FormFields, AColourWrittenAsNumbersIsShownAsHex) {
    const FormBox* colour = formBoxById(IdColour);
    EXPECT_EQ(boxTextOf(*colour, Record{{field::Colour, std::vector<int64_t>{40, 70, 160}}}), "#2846A0");
    EXPECT_EQ(boxTextOf(*colour, Record{{field::Colour, std::string("#5A5F96")}}), "#5A5F96");
    // A component above 255 cannot be shown as hex, so the numbers stay as written.
    EXPECT_EQ(boxTextOf(*colour, Record{{field::Colour, std::vector<int64_t>{1, 2, 300}}}), "1, 2, 300")
        << "out of range: shown as written, for the builder to name";
    // Typed hex is stored as text, not turned back into numbers.
    EXPECT_EQ(fieldOfBoxText(*colour, "#2846A0"), FieldValue(std::string("#2846A0")));
}

// Lookup by id returns the very box in the table. A box with a field name is also the only one for
// its owner and field.
TEST(FormFields, EveryBoxHasOneIdAndOneField) {
    for (const FormBox& box : formBoxes()) {
        EXPECT_EQ(formBoxById(box.id), &box);
        if (box.field[0]) EXPECT_EQ(formBoxByField(box.owner, box.field), &box);
    }
}

}  // namespace

namespace {

// The lists show words a teacher reads, their defaults when the source says
// nothing, and whatever the source says that they do not know.
TEST(FormFields, ChoiceListsShowPlainWordsDefaultsAndTheUnknown) {
    // The hint-mode list has five known items. A value it does not know adds a sixth item showing
    // that value.
    const FormBox& hints = *formBoxById(IdHintMode);
    struct Case {
        const char* name;
        Record record;
        int selected;
        std::size_t items;
    } cases[] = {
        {"absent: the default", {}, 0, 5},
        {"by name", {{field::HintMode, std::string("image-réponse")}}, 1, 5},
        {"by another spelling", {{field::HintMode, std::string("Tout a la fin")}}, 4, 5},
        {"by number", {{field::HintMode, int64_t{2}}}, 2, 5},
        {"unknown: shown as written", {{field::HintMode, int64_t{7}}}, 5, 6},
    };
    for (const Case& c : cases) {
        // choiceListOf matches names, other spellings and numbers. Absent means the default, index
        // 0.
        const ChoiceList list = choiceListOf(hints, c.record);
        EXPECT_EQ(list.selected, c.selected) << c.name;
        EXPECT_EQ(list.items.size(), c.items) << c.name;
    }
    // Items are sentences for the teacher, not the source's keywords.
    EXPECT_EQ(choiceListOf(hints, {}).items[1], "L'image réponse après une bonne réponse");
    // The extra item shows the unknown number as written.
    EXPECT_EQ(choiceListOf(hints, {{field::HintMode, int64_t{7}}}).items.back(), "7");
    // The rfind with start 0 checks that the choice sentence begins with the given words.
    EXPECT_EQ(
        choiceSentence(hints, {{field::HintMode, std::string("indice")}}).rfind("Quand une question est juste", 0), 0u);

    // An index maps back to the keyword written in the source.
    EXPECT_EQ(fieldOfChoice(hints, {}, 2), FieldValue(std::string("indice")));
    const Record odd{{field::HintMode, int64_t{7}}};
    // Choosing the extra item gives back the original value, so an unknown value survives being
    // shown.
    EXPECT_EQ(fieldOfChoice(hints, odd, 5), FieldValue(int64_t{7})) << "the unknown item keeps the value as it was";

    // The accents list defaults to index 0 when absent, and a recognised word selects index 1.
    EXPECT_EQ(choiceListOf(*formBoxById(IdAccents), {}).selected, 0) << "exacts when absent";
    EXPECT_EQ(choiceListOf(*formBoxById(IdAccents), {{field::Accents, std::string("tolérées")}}).selected, 1);
    EXPECT_EQ(choiceListOf(*formBoxById(IdAnswersPerQuestion), {}).selected, 0);
    // The answers-per-question list stores index 1 as the number 2.
    EXPECT_EQ(fieldOfChoice(*formBoxById(IdAnswersPerQuestion), {}, 1), FieldValue(int64_t{2}));
    // Kind has no default, so an absent kind selects nothing (-1).
    EXPECT_EQ(choiceListOf(*formBoxById(IdKind), {}).selected, -1) << "a kind must be chosen: no default";
}

}  // namespace
