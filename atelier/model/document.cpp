/*
 * Builds a fresh quiz document, compares documents, and reads single fields out of a Record,
 * either as the stored value or as one line of text. documentKind and documentHintMode pass that
 * text to the builder's own name parsers, so an absent or unknown name falls back to a text quiz
 * or to no hints.
 */
#include "atelier/model/document.h"

#include "content/quiz.h"

bool operator==(const Document& a, const Document& b) { return a.settings == b.settings && a.questions == b.questions; }

Document newDocument() {
    Document d;
    d.settings[field::Kind] = std::string(kindName(KindText));
    d.settings[field::Title] = std::string();
    d.settings[field::Author] = std::string();
    d.settings[field::HintMode] = std::string(hintModeName(HintNone));
    d.settings[field::Accents] = std::string(AccentsTolerated);
    d.settings[field::Typography] = std::string(TypographyLoose);
    d.settings[field::Codes] = std::vector<std::string>{};
    Record question;
    // The one starting question gets an empty text for each field that newQuestionFields lists for
    // a text quiz, so the form has a box for each of them.
    for (const std::string& name : newQuestionFields(KindText)) question[name] = std::string();
    d.questions.push_back(question);
    return d;
}

std::optional<FieldValue> fieldValue(const Record& record, const std::string& name) {
    auto found = record.find(name);
    if (found == record.end()) return std::nullopt;
    return found->second;
}

std::string fieldText(const Record& record, const std::string& name) {
    auto found = record.find(name);
    if (found == record.end()) return {};
    const FieldValue& v = found->second;
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    if (const auto* number = std::get_if<int64_t>(&v)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&v)) return *flag ? "oui" : "non";
    std::string joined;
    if (const auto* texts = std::get_if<std::vector<std::string>>(&v)) {
        for (const std::string& item : *texts) joined += (joined.empty() ? "" : ", ") + item;
    } else {
        for (int64_t item : std::get<std::vector<int64_t>>(v))
            joined += (joined.empty() ? "" : ", ") + std::to_string(item);
    }
    return joined;
}

int documentKind(const Document& document) {
    return kindOf(fieldText(document.settings, field::Kind)).value_or(KindText);
}

int documentHintMode(const Document& document) {
    return hintModeOf(fieldText(document.settings, field::HintMode)).value_or(HintNone);
}
