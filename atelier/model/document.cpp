#include "atelier/model/document.h"

const std::vector<std::string> SettingsFieldOrder = {
    field::Kind, field::Title, field::Author, field::Subtitle, field::AnswersPerQuestion,
    field::Caption1, field::Caption2, field::HintMode, field::Colour, field::Accents, field::Typography,
    field::Link, field::PassMark, "octet_initial", field::Codes,
};
const std::vector<std::string> QuestionFieldOrder = {
    field::Answer, field::Answer2, field::Text, field::Hint, field::Hint2,
    field::Picture, field::AnswerPicture, field::Sound, field::Video,
};
const std::vector<std::string> MediaFields = {field::Picture, field::AnswerPicture, field::Sound, field::Video};

bool operator==(const Document& a, const Document& b) {
    return a.settings == b.settings && a.questions == b.questions;
}

Document newDocument() {
    Document d;
    d.settings[field::Kind] = std::string("texte");
    d.settings[field::Title] = std::string();
    d.settings[field::Author] = std::string();
    d.settings[field::HintMode] = std::string("aucun");
    d.settings[field::Typography] = std::string("souple");
    d.settings[field::Codes] = std::vector<std::string>{""};
    d.questions.push_back(Record{{field::Answer, std::string()}, {field::Text, std::string()}});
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

std::string mediaFieldOfKind(const std::string& kind) {
    if (kind == "image") return field::Picture;
    if (kind == "son") return field::Sound;
    if (kind == "vidéo" || kind == "video") return field::Video;
    return {};
}
