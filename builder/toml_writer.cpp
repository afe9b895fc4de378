/*
 * Writes a quiz back out as TOML source: tomlString makes each code page 1252 text a UTF-8 basic
 * string, and quizSourceText emits the header fields, the reward codes and then one [[question]]
 * table per question. Which question fields appear follows fieldsInUse for the quiz's kind and
 * hint mode; lead byte, accents, typography and link appear only when they differ from their
 * defaults or are set.
 */
#include "builder/toml_writer.h"

#include <algorithm>
#include <cstdio>

#include "builder/cp1252.h"
#include "builder/quiz_source.h"

std::string tomlString(const std::string& cp1252) {
    std::string out = "\"";
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp1252[i]);
        // A CR LF pair is written as one \n escape; a lone CR or LF gets its own escape.
        if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else {
            // Code page 1252 has one byte per character, so each byte is converted alone.
            out += cp1252ToUtf8(std::string(1, static_cast<char>(c)));
        }
    }
    return out + "\"";
}

namespace {

void line(std::string& out, const char* key, const std::string& value) {
    out += std::string(key) + " = " + value + "\n";
}

// The empty list for a question with no alternatives entry.
const std::vector<std::string> NoAlternatives;

// One accepted answer as a text, several as a list.
std::string answersValue(const std::string& first, const std::vector<std::string>& more) {
    // For "oui" with the alternative "si" this gives ["oui", "si"]; with none, just "oui".
    if (more.empty()) return tomlString(first);
    std::string list = "[" + tomlString(first);
    for (const std::string& answer : more) list += ", " + tomlString(answer);
    return list + "]";
}

}  // namespace

std::string quizSourceText(const QuizContent& c, const std::vector<std::string>& rewardCodes,
                           const std::vector<ExtractedMediaNames>& media, const QuizExtension& extension) {
    std::string out = "# Quiz extrait par zelto-build --extract\n";
    line(out, field::Kind, "\"" + std::string(kindName(c.kind)) + "\"");
    line(out, field::Title, tomlString(c.title));
    line(out, field::Author, tomlString(c.author));
    line(out, field::Subtitle, tomlString(c.subtitle));
    line(out, field::AnswersPerQuestion, std::to_string(c.answersPerQuestion));
    line(out, field::Caption1, tomlString(c.answerCaption1));
    line(out, field::Caption2, tomlString(c.answerCaption2));
    const char* mode = hintModeName(c.hintMode);
    // A hint mode without a name is written as its number.
    line(out, field::HintMode, mode ? "\"" + std::string(mode) + "\"" : std::to_string(c.hintMode));
    line(out, field::Colour, "\"" + colourText({c.red, c.green, c.blue}) + "\"");
    if (c.leadByte != DefaultLeadByte) line(out, field::LeadByte, std::to_string(c.leadByte));
    if (extension.match.foldAccents) line(out, field::Accents, "\"" + std::string(AccentsTolerated) + "\"");
    if (extension.match.looseTypography) line(out, field::Typography, "\"" + std::string(TypographyLoose) + "\"");
    if (!extension.link.empty()) line(out, field::Link, tomlString(extension.link));
    // Also true for an empty list, so a quiz without codes or with only empty ones writes an empty
    // list.
    const bool noCodes =
        std::all_of(rewardCodes.begin(), rewardCodes.end(), [](const std::string& code) { return code.empty(); });
    if (noCodes) {
        out += std::string(field::Codes) + " = []\n";
    } else {
        out += std::string(field::Codes) + " = [\n";
        for (const std::string& code : rewardCodes) out += "  " + tomlString(code) + ",\n";
        out += "]\n";
    }

    const FieldsInUse use = fieldsInUse(c.kind, c.hintMode);
    for (std::size_t i = 0; i < c.questions.size(); ++i) {
        const ContentQuestion& q = c.questions[i];
        out += "\n[[" + std::string(field::Questions) + "]]\n";
        // Alternatives are kept per question, the first answer's at index 0 and the second's at
        // index 1.
        const auto* more = i < extension.alternatives.size() ? &extension.alternatives[i] : nullptr;
        line(out, field::Answer, answersValue(q.answer1, more ? (*more)[0] : NoAlternatives));
        if (c.answersPerQuestion == 2)
            line(out, field::Answer2, answersValue(q.answer2, more ? (*more)[1] : NoAlternatives));
        // Only a text quiz shows its questions' texts; an empty one elsewhere is the same as none.
        if (use.text || !q.label.empty()) line(out, field::Text, tomlString(q.label));
        if (use.hintStored) line(out, field::Hint, tomlString(q.hint));
        if (use.secondHint) line(out, field::Hint2, tomlString(q.secondHint));
        // An empty field name in use.media means the question writes no media even when one was
        // extracted.
        if (i < media.size() && !media[i].media.empty() && *use.media) line(out, use.media, tomlString(media[i].media));
        if (i < media.size() && !media[i].answerPicture.empty())
            line(out, field::AnswerPicture, tomlString(media[i].answerPicture));
    }
    return out;
}
