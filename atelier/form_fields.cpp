/*
 * Describes the form's boxes in one static table and converts between a record's field values and
 * what each box shows. boxTextOf turns a value into box text and fieldOfBoxText turns typed text
 * back into a value; choice boxes go through choiceListOf, which selects the item the builder's
 * own readers map the value to, and fieldOfChoice, which turns a picked item back into a value
 * through the same typed-text path. A value a choice does not know is kept and shown as an extra
 * item, and an emptied box removes its field.
 */
#include "atelier/form_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "atelier/control_ids.h"
#include "content/quiz.h"

const std::vector<FormBox>& formBoxes() {
    // Built once and never changed, so the pointers that formBoxById and formBoxByField return
    // stay valid for the program's life; an ampersand in a label marks its access key.
    static const std::vector<FormBox> boxes = {
        {IdKind, BoxOwner::Settings, field::Kind, "Ge&nre", BoxKind::Choice, KindNames},
        {IdTitle, BoxOwner::Settings, field::Title, "&Titre", BoxKind::Line, {}},
        {IdSubtitle, BoxOwner::Settings, field::Subtitle, "S&ous-titre", BoxKind::Line, {}},
        {IdAuthor, BoxOwner::Settings, field::Author, "Auteu&r", BoxKind::Line, {}},
        {IdAnswersPerQuestion,
         BoxOwner::Settings,
         field::AnswersPerQuestion,
         "Nom&bre de réponses",
         BoxKind::Choice,
         {"1", "2"}},
        {IdCaption1, BoxOwner::Settings, field::Caption1, "Légende &1", BoxKind::Line, {}},
        {IdCaption2, BoxOwner::Settings, field::Caption2, "&Légende 2", BoxKind::Line, {}},
        {IdHintMode, BoxOwner::Settings, field::HintMode, "&Voir les indices", BoxKind::Choice, HintModeNames},
        {IdColour, BoxOwner::Settings, field::Colour, "Couleur", BoxKind::Colour, {}},
        {IdAccents, BoxOwner::Settings, field::Accents, "Accents", BoxKind::Choice, {AccentsExact, AccentsTolerated}},
        {IdTypography,
         BoxOwner::Settings,
         field::Typography,
         "Typographie",
         BoxKind::Choice,
         {TypographyExact, TypographyLoose}},
        {IdLink, BoxOwner::Settings, field::Link, "Lien (&web)", BoxKind::Line, {}},
        {IdPassMark, BoxOwner::Settings, field::PassMark, "Seuil (%, SCORM)", BoxKind::Number, {}},
        {IdCodes, BoxOwner::Settings, field::Codes, "Codes", BoxKind::List, {}},
        {IdAnswer, BoxOwner::Question, field::Answer, "Ré&ponse(s)", BoxKind::Answers, {}},
        {IdAnswer2, BoxOwner::Question, field::Answer2, "Réponse(s) &2", BoxKind::Answers, {}},
        {IdText, BoxOwner::Question, field::Text, "Te&xte", BoxKind::Lines, {}},
        {IdHint, BoxOwner::Question, field::Hint, "&Indice", BoxKind::Lines, {}},
        {IdHint2, BoxOwner::Question, field::Hint2, "Se&cond indice", BoxKind::Lines, {}},
        {IdMedia, BoxOwner::Question, "", "Fic&hier média", BoxKind::Line, {}},  // the kind's media field
        {IdAnswerPicture, BoxOwner::Question, field::AnswerPicture, "Ima&ge réponse", BoxKind::Line, {}},
    };
    return boxes;
}

const ChoiceWords& choiceWordsOf(const FormBox& box) {
    // Labels replace each box's stored choices by position; sentences, where given, say what each
    // choice does; the last value is the item selected when the field is absent.
    static const std::map<int, ChoiceWords> words = {
        {IdHintMode,
         {{"Rien", "L'image réponse après une bonne réponse", "L'indice après une bonne réponse",
           "L'indice et un message après une bonne réponse", "Tous les indices quand tout est juste"},
          {"Une bonne réponse n'affiche que BRAVO.",
           "Quand une question est juste, sa photo est remplacée par son image réponse (quiz image).",
           "Quand une question est juste, son indice (une explication, une anecdote) apparaît sous la réponse.",
           "Quand une question est juste, son indice apparaît et une fenêtre de message le répète.",
           "Les indices restent cachés jusqu'à ce que tout le quiz soit juste, puis apparaissent tous."},
          HintNone}},
        {IdAnswersPerQuestion, {{"1 par question", "2 par question"}, {}, 0}},
        {IdAccents, {{"Exacts : é et e diffèrent", "Tolérés : é, è, ê et e comptent pareil"}, {}, 0}},
        {IdTypography, {{"Exacte", "Souple : ’ et ', « » et \" comptent pareil"}, {}, 0}},
    };
    // A box without words gets no labels or sentences, so its stored choices are shown as written.
    static const ChoiceWords none;
    auto found = words.find(box.id);
    return found == words.end() ? none : found->second;
}

const FormBox* formBoxById(int id) {
    // A linear search over the table; null for an id that is no box.
    for (const FormBox& box : formBoxes())
        if (box.id == id) return &box;
    return nullptr;
}

const FormBox* formBoxByField(BoxOwner owner, const std::string& name) {
    for (const FormBox& box : formBoxes())
        if (box.owner == owner && name == box.field) return &box;
    return nullptr;
}

namespace {

std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Each line feed gains a carriage return before it, as a multi-line edit control needs;
        // withoutCr undoes this on the way back.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string withoutCr(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

}  // namespace

std::string boxTextOf(const FormBox& box, const Record& record) {
    auto found = record.find(box.field);
    if (found == record.end()) return {};
    if (box.kind == BoxKind::Colour) {
        // Only three integers each in 0..255 become "#RRGGBB", e.g. [255, 128, 0] gives "#FF8000";
        // any other value falls through to the field's plain text.
        const auto* rgb = std::get_if<std::vector<int64_t>>(&found->second);
        bool inRange = rgb && rgb->size() == 3 &&
                       std::all_of(rgb->begin(), rgb->end(), [](int64_t c) { return c >= 0 && c <= 255; });
        if (inRange) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<unsigned>((*rgb)[0]),
                          static_cast<unsigned>((*rgb)[1]), static_cast<unsigned>((*rgb)[2]));
            return hex;
        }
    }
    if (box.kind == BoxKind::Answers) {
        if (const auto* items = std::get_if<std::vector<std::string>>(&found->second)) {
            std::string out;
            // Accepted answers are joined by the answer separator; a single text answer falls
            // through to its plain text.
            for (std::size_t i = 0; i < items->size(); ++i) out += (i ? AnswerSeparator : "") + (*items)[i];
            return out;
        }
    }
    if (box.kind == BoxKind::List) {
        if (const auto* items = std::get_if<std::vector<std::string>>(&found->second)) {
            std::string out;
            // One code per line, CRLF-separated for the edit control; reading back drops the
            // carriage returns and splits on line feeds.
            for (std::size_t i = 0; i < items->size(); ++i) out += (i ? "\r\n" : "") + (*items)[i];
            return out;
        }
    }
    // Any other value, or one of an unexpected type, shows as fieldText gives it, with CRLF line
    // ends.
    return withCrLf(fieldText(record, box.field));
}

std::optional<FieldValue> fieldOfBoxText(const FormBox& box, const std::string& typed) {
    std::string text = withoutCr(typed);
    // An emptied box removes its field: the builder then names what is missing
    // instead of refusing an empty value. An empty list of codes is a quiz without codes.
    if (text.empty())
        return box.kind == BoxKind::List ? std::optional<FieldValue>(std::vector<std::string>{}) : std::nullopt;
    switch (box.kind) {
    case BoxKind::Number: {
        char* end = nullptr;
        // Base 10, with leading blanks skipped by strtoll: "12" gives 12, while "12 %" stops at
        // the blank and stays text.
        long long number = std::strtoll(text.c_str(), &end, 10);
        // Not a number: kept as typed, and the builder's check says what is wrong.
        if (*end != '\0') return FieldValue(text);
        return FieldValue(static_cast<int64_t>(number));
    }
    case BoxKind::Choice:
        // The only box whose two choices start with "1" is the number of answers; its "1" or "2"
        // is stored as the integer 1 or 2, any other text as typed.
        if (box.choices.size() == 2 && box.choices[0] == "1") {
            if (text == "1" || text == "2") return FieldValue(static_cast<int64_t>(text[0] - '0'));
        }
        return FieldValue(text);
    case BoxKind::List: {
        std::vector<std::string> items;
        std::size_t start = 0;
        // `<=` lets a text ending in a line break yield a last empty item: "a\nb\n" splits into
        // "a", "b" and "", and the empty one is dropped below, giving two codes.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            items.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        // A last line break adds no empty code.
        if (items.size() > 1 && items.back().empty()) items.pop_back();
        return FieldValue(items);
    }
    case BoxKind::Answers: {
        // One answer stays a text, as authors write it; several become the list of accepted answers.
        std::vector<std::string> answers;
        std::size_t start = 0;
        // Splits on ';' with the same `<=` rule: "Paris ; paris" gives "Paris" and "paris" once
        // trimmed, a list of two.
        while (start <= text.size()) {
            std::size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            std::string answer = text.substr(start, end - start);
            // The blanks around a separator are the separator's; an answer's own end blanks stay
            // only when it stands alone.
            if (text.find(';') != std::string::npos) {
                while (!answer.empty() && answer.front() == ' ') answer.erase(answer.begin());
                while (!answer.empty() && answer.back() == ' ') answer.pop_back();
            }
            // With a separator, empty pieces are dropped, so "Paris;" becomes the single text
            // "Paris"; without one, the lone answer is kept as typed, blanks included.
            if (!answer.empty() || text.find(';') == std::string::npos) answers.push_back(answer);
            start = end + 1;
        }
        // Only separators and blanks, such as " ; ", leave nothing, and the field is removed.
        if (answers.empty()) return std::nullopt;
        if (answers.size() == 1) return FieldValue(answers.front());
        return FieldValue(answers);
    }
    case BoxKind::Line:
    case BoxKind::Lines:
    case BoxKind::Colour: break;
    }
    return FieldValue(text);
}

namespace {

// The index of the value a field's text stands for, read as the builder reads it; -1 for none.
int choiceIndex(const FormBox& box, const std::string& text) {
    // Kind and hint mode go through the builder's readers, so any text they accept selects the
    // index they return; accents and typography map their reader's yes or no to the second or
    // first item.
    if (box.field == std::string(field::HintMode)) return hintModeOf(text).value_or(-1);
    if (box.field == std::string(field::Kind)) return kindOf(text).value_or(-1);
    if (box.field == std::string(field::Accents)) {
        const std::optional<bool> tolerated = accentsTolerated(text);
        return tolerated ? (*tolerated ? 1 : 0) : -1;
    }
    if (box.field == std::string(field::Typography)) {
        const std::optional<bool> loose = typographyLoose(text);
        return loose ? (*loose ? 1 : 0) : -1;
    }
    // Other boxes match their stored choices exactly.
    for (std::size_t i = 0; i < box.choices.size(); ++i)
        if (text == box.choices[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

ChoiceList choiceListOf(const FormBox& box, const Record& record) {
    ChoiceList list;
    const ChoiceWords& words = choiceWordsOf(box);
    for (std::size_t i = 0; i < box.choices.size(); ++i)
        list.items.push_back(i < words.labels.size() ? words.labels[i] : box.choices[i]);
    // An absent field selects the default from the box's words.
    if (!record.count(box.field)) {
        list.selected = words.defaultChoice;
        return list;
    }
    const std::string text = fieldText(record, box.field);
    list.selected = choiceIndex(box, text);
    // A value no item stands for is appended as an extra item and selected, so the list shows the
    // source's own value rather than a wrong one.
    if (list.selected < 0) {
        list.items.push_back(text);
        list.selected = static_cast<int>(list.items.size()) - 1;
    }
    return list;
}

std::optional<FieldValue> fieldOfChoice(const FormBox& box, const Record& record, int item) {
    // A known item is stored as if its choice were typed, so "2" for the number of answers becomes
    // the integer 2.
    if (item >= 0 && item < static_cast<int>(box.choices.size()))
        return fieldOfBoxText(box, box.choices[static_cast<std::size_t>(item)]);
    // The extra item of an unknown value, or no selection, keeps what the record holds for the
    // field.
    return fieldValue(record, box.field);
}

std::string choiceSentence(const FormBox& box, const Record& record) {
    const std::vector<std::string>& sentences = choiceWordsOf(box).sentences;
    const int selected = choiceListOf(box, record).selected;
    // Only the hint mode has sentences; any other box, or a selection past them such as an unknown
    // value's extra item, gives an empty sentence.
    if (selected < 0 || selected >= static_cast<int>(sentences.size())) return {};
    return sentences[static_cast<std::size_t>(selected)];
}
