/*
 * Holds the quiz source format's vocabulary and the lenient reading of it. Every name lookup goes
 * through foldName, which drops French accents via withoutAccents, lowercases, and turns '_' and
 * blanks into '-'. Both sides of each comparison are folded, so a match returns the canonical
 * spelling or value. fieldsInUse derives from a kind and hint mode which question fields the
 * player stores and shows. The colour helpers convert between "#RRGGBB" text, three integers and
 * Rgb.
 */
#include "builder/source_format.h"

#include <cctype>
#include <cstdio>

#include "content/quiz.h"

const std::vector<std::string> QuizFields = {
    field::Kind,     field::Title,    field::Author, field::Subtitle,  field::AnswersPerQuestion, field::Caption1,
    field::Caption2, field::HintMode, field::Colour, field::Accents,   field::Typography,         field::Link,
    field::PassMark, field::LeadByte, field::Codes,  field::Questions,
};
const std::vector<std::string> QuestionFields = {
    field::Answer,  field::Answer2,       field::Text,  field::Hint,  field::Hint2,
    field::Picture, field::AnswerPicture, field::Sound, field::Video,
};
const std::vector<std::string> MediaFields = {field::Picture, field::AnswerPicture, field::Sound, field::Video};

// Only two-byte sequences led by 0xC3 (U+00C0 to U+00FF) are touched. The letters not listed
// below, and all other bytes, are copied unchanged.
std::string withoutAccents(std::string_view utf8) {
    std::string plain;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // U+00C0 to U+00FF: the accented letters of French, capitals or not, to their plain letter.
        if (c == 0xC3 && i + 1 < utf8.size()) {
            const unsigned char second = static_cast<unsigned char>(utf8[i + 1]);
            // Capitals sit at second bytes 0x80 to 0x9F, 0x20 below their small letters. For "É"
            // (C3 89), 0x89 | 0x20 = 0xA9 gives 'e', and 0x89 < 0xA0 makes it 'E'.
            const unsigned char lower = second | 0x20;
            const char base = lower == 0xA0 || lower == 0xA2 || lower == 0xA4                    ? 'a'
                              : lower == 0xA7                                                    ? 'c'
                              : lower == 0xA8 || lower == 0xA9 || lower == 0xAA || lower == 0xAB ? 'e'
                              : lower == 0xAE || lower == 0xAF                                   ? 'i'
                              : lower == 0xB4 || lower == 0xB6                                   ? 'o'
                              : lower == 0xB9 || lower == 0xBB || lower == 0xBC                  ? 'u'
                              : second == 0xBF                                                   ? 'y'
                                                                                                 : '\0';
            if (base) {
                const bool capital = second < 0xA0;
                plain += capital ? static_cast<char>(base - 32) : base;
                ++i;
                continue;
            }
        }
        plain += static_cast<char>(c);
    }
    return plain;
}

// "Image_Réponse" gives "Image_Reponse", then "image-reponse".
std::string foldName(std::string_view name) {
    std::string folded = withoutAccents(name);
    for (char& c : folded) {
        if (c == '_' || c == ' ') c = '-';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

// "Réponse 2" folds to "reponse-2", as does "reponse_2", so it returns field::Answer2.
std::optional<std::string> questionFieldNamed(std::string_view name) {
    const std::string folded = foldName(name);
    for (const std::string& known : QuestionFields)
        if (folded == foldName(known)) return known;
    return std::nullopt;
}

namespace {

struct Name {
    const char* text;
    int value;
};

constexpr Name KindAliases[] = {
    {"texte", KindText}, {"image", KindPicture}, {"son", KindSound}, {"vidéo", KindVideo}, {"video", KindVideo},
};

// Indexed by hint mode number in hintModeOf and hintModeName, so the order follows the modes from
// HintNone.
constexpr const char* HintModeWritten[] = {"aucun", "image-réponse", "indice", "indice-et-message", "tout-à-la-fin"};

}  // namespace

// kindName indexes this by kind number, so the order follows the kinds from KindText.
const std::vector<std::string> KindNames = {"texte", "image", "son", "vidéo"};
const std::vector<std::string> HintModeNames(std::begin(HintModeWritten), std::end(HintModeWritten));

std::optional<int> kindOf(std::string_view name) {
    const std::string folded = foldName(name);
    for (const Name& alias : KindAliases)
        if (folded == foldName(alias.text)) return alias.value;
    return std::nullopt;
}

const char* kindName(int kind) {
    // An out-of-range kind gives "?", whereas hintModeName gives nullptr.
    return kind >= KindText && kind <= KindVideo ? KindNames[static_cast<std::size_t>(kind)].c_str() : "?";
}

std::optional<int> hintModeOf(std::string_view name) {
    // A single digit from '0' up to HintAllAtEnd is taken as the mode's number, before any name is
    // tried.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '0' + HintAllAtEnd) return name[0] - '0';
    const std::string folded = foldName(name);
    for (int mode = HintNone; mode <= HintAllAtEnd; ++mode)
        if (folded == foldName(HintModeWritten[mode])) return mode;
    return std::nullopt;
}

const char* hintModeName(int mode) {
    return mode >= HintNone && mode <= HintAllAtEnd ? HintModeWritten[mode] : nullptr;
}

// Only exactly "2" counts; "02" or " 2" gives false.
bool twoAnswers(std::string_view answersPerQuestion) { return answersPerQuestion == "2"; }

const char* mediaFieldOf(int kind) {
    switch (kind) {
    case KindPicture: return field::Picture;
    case KindSound: return field::Sound;
    case KindVideo: return field::Video;
    default: return "";
    }
}

FieldsInUse fieldsInUse(int kind, int hintMode) {
    FieldsInUse use;
    use.text = kind == KindText;
    // For example, a text quiz in the "indice" mode stores hints (hintStored) but does not show
    // them (hint is false).
    use.hintStored = hintMode == HintShowLabel || hintMode == HintShowMessage || hintMode == HintAllAtEnd;
    // A text quiz has no hint labels: there a hint is seen only in the message.
    use.hint = kind == KindText ? hintMode == HintShowMessage : use.hintStored;
    use.secondHint = hintMode == HintShowMessage;
    use.answerPicture = kind == KindPicture && hintMode == HintAnswerPicture;
    use.media = mediaFieldOf(kind);
    return use;
}

std::optional<bool> accentsTolerated(std::string_view value) {
    const std::string folded = foldName(value);
    // Compared after folding, so "Tolérés" or "TOLÉRÉE" match.
    for (const char* yes : {"toleres", "tolere", "toleree", "tolerees"})
        if (folded == yes) return true;
    for (const char* no : {"exacts", "exact", "exactes", "exacte"})
        if (folded == no) return false;
    return std::nullopt;
}

std::optional<bool> typographyLoose(std::string_view value) {
    const std::string folded = foldName(value);
    if (folded == "souple") return true;
    if (folded == "exacte" || folded == "exact") return false;
    return std::nullopt;
}

std::optional<Rgb> colourOfText(std::string_view text) {
    // Exactly seven characters: '#' and six hex digits, either case. "#5A5F96" gives 0x5A = 90,
    // 0x5F = 95 and 0x96 = 150.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint8_t components[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 1; k <= 2; ++k) {
            const char c = text[static_cast<std::size_t>(2 * i + k)];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        components[i] = static_cast<uint8_t>(value);
    }
    return Rgb{components[0], components[1], components[2]};
}

std::optional<Rgb> colourOfComponents(const std::vector<int64_t>& components) {
    // Exactly three components, each from 0 to 255; anything else gives none rather than a clamped
    // value.
    if (components.size() != 3) return std::nullopt;
    for (int64_t c : components)
        if (c < 0 || c > 255) return std::nullopt;
    return Rgb{static_cast<uint8_t>(components[0]), static_cast<uint8_t>(components[1]),
               static_cast<uint8_t>(components[2])};
}

std::string colourText(Rgb colour) {
    char text[8];
    // Upper-case hex; eight bytes hold the seven characters and the terminating NUL.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

std::vector<std::string> newQuestionFields(int kind) {
    if (kind == KindText) return {field::Answer, field::Text};
    return {field::Answer};
}
