#include "atelier/form_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "atelier/control_ids.h"

const std::vector<FormBox>& formBoxes() {
    static const std::vector<FormBox> boxes = {
        {IdKind, BoxOwner::Settings, field::Kind, "Ge&nre", BoxKind::Choice, KindNames},
        {IdTitle, BoxOwner::Settings, field::Title, "&Titre", BoxKind::Line, {}},
        {IdSubtitle, BoxOwner::Settings, field::Subtitle, "S&ous-titre", BoxKind::Line, {}},
        {IdAuthor, BoxOwner::Settings, field::Author, "Auteu&r", BoxKind::Line, {}},
        {IdAnswersPerQuestion, BoxOwner::Settings, field::AnswersPerQuestion, "Nom&bre de réponses",
         BoxKind::Choice, {"1", "2"}},
        {IdCaption1, BoxOwner::Settings, field::Caption1, "Légende &1", BoxKind::Line, {}},
        {IdCaption2, BoxOwner::Settings, field::Caption2, "&Légende 2", BoxKind::Line, {}},
        {IdHintMode, BoxOwner::Settings, field::HintMode, "&Voir les indices", BoxKind::Choice, HintModeNames},
        {IdColour, BoxOwner::Settings, field::Colour, "Couleur", BoxKind::Colour, {}},
        {IdAccents, BoxOwner::Settings, field::Accents, "Accents", BoxKind::Choice, {AccentsExact, AccentsTolerated}},
        {IdTypography, BoxOwner::Settings, field::Typography, "Typographie", BoxKind::Choice,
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

const FormBox* formBoxById(int id) {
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
            for (std::size_t i = 0; i < items->size(); ++i) out += (i ? AnswerSeparator : "") + (*items)[i];
            return out;
        }
    }
    if (box.kind == BoxKind::List) {
        if (const auto* items = std::get_if<std::vector<std::string>>(&found->second)) {
            std::string out;
            for (std::size_t i = 0; i < items->size(); ++i) out += (i ? "\r\n" : "") + (*items)[i];
            return out;
        }
    }
    return withCrLf(fieldText(record, box.field));
}

std::optional<FieldValue> fieldOfBoxText(const FormBox& box, const std::string& typed) {
    std::string text = withoutCr(typed);
    // An emptied box removes its field: the builder then names what is missing
    // instead of refusing an empty value. An empty list of codes is a quiz without codes.
    if (text.empty()) return box.kind == BoxKind::List ? std::optional<FieldValue>(std::vector<std::string>{}) : std::nullopt;
    switch (box.kind) {
    case BoxKind::Number: {
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        // Not a number: kept as typed, and the builder's check says what is wrong.
        if (*end != '\0') return FieldValue(text);
        return FieldValue(static_cast<int64_t>(number));
    }
    case BoxKind::Choice:
        if (box.choices.size() == 2 && box.choices[0] == "1") {
            if (text == "1" || text == "2") return FieldValue(static_cast<int64_t>(text[0] - '0'));
        }
        return FieldValue(text);
    case BoxKind::List: {
        std::vector<std::string> items;
        std::size_t start = 0;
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
            if (!answer.empty() || text.find(';') == std::string::npos) answers.push_back(answer);
            start = end + 1;
        }
        if (answers.empty()) return std::nullopt;
        if (answers.size() == 1) return FieldValue(answers.front());
        return FieldValue(answers);
    }
    case BoxKind::Line:
    case BoxKind::Lines:
    case BoxKind::Colour:
        break;
    }
    return FieldValue(text);
}
