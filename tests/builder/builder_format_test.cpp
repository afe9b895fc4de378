// The quiz source format's one reading of names: every alias of every kind
// and hint mode, the options' values, the colour's two spellings, and the
// fields each kind and hint mode use.

#include <gtest/gtest.h>

#include "builder/source_format.h"
#include "content/quiz.h"

namespace {

TEST(SourceFormat, KindsAndHintModesAreReadLeniently) {
    // kindOf ignores case and accepts 'video' with or without its accent. An unknown or empty name
    // gives nullopt.
    const std::pair<const char*, std::optional<int>> kinds[] = {
        {"texte", KindText},  {"Texte", KindText},  {"image", KindPicture},  {"IMAGE", KindPicture},
        {"son", KindSound},   {"Son", KindSound},   {"vidéo", KindVideo},    {"VIDÉO", KindVideo},
        {"video", KindVideo}, {"Video", KindVideo}, {"roman", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [name, kind] : kinds) EXPECT_EQ(kindOf(name), kind) << name;
    // hintModeOf ignores case and accents, and hyphens, underscores and spaces between words are
    // all alike. It also accepts a digit: 0 is aucun and 4 is tout-à-la-fin, while 5 is refused
    // like an unknown word.
    const std::pair<const char*, std::optional<int>> modes[] = {
        {"aucun", HintNone},
        {"image-réponse", HintAnswerPicture},
        {"image-reponse", HintAnswerPicture},
        {"Image_Réponse", HintAnswerPicture},
        {"image réponse", HintAnswerPicture},
        {"indice", HintShowLabel},
        {"indice-et-message", HintShowMessage},
        {"Indice_et_message", HintShowMessage},
        {"tout-à-la-fin", HintAllAtEnd},
        {"TOUT A LA FIN", HintAllAtEnd},
        {"0", HintNone},
        {"4", HintAllAtEnd},
        {"5", std::nullopt},
        {"beaucoup", std::nullopt},
    };
    for (const auto& [name, mode] : modes) EXPECT_EQ(hintModeOf(name), mode) << name;
    // What a kind and a mode are written back as, and read again as.
    for (int kind = KindText; kind <= KindVideo; ++kind) EXPECT_EQ(kindOf(kindName(kind)), kind);
    for (int mode = HintNone; mode <= HintAllAtEnd; ++mode) EXPECT_EQ(hintModeOf(hintModeName(mode)), mode);
}

TEST(SourceFormat, OptionsAndColours) {
    // Any spelling of tolérés in gender, number or accent is true, exact spellings are false, and
    // an unrelated word gives nullopt. typographyLoose works the same way with souple and exacte.
    for (const char* yes : {"tolérés", "Tolérées", "tolere"}) EXPECT_EQ(accentsTolerated(yes), true) << yes;
    for (const char* no : {"exacts", "Exacte"}) EXPECT_EQ(accentsTolerated(no), false) << no;
    EXPECT_EQ(accentsTolerated("oui"), std::nullopt);
    EXPECT_EQ(typographyLoose("Souple"), true);
    EXPECT_EQ(typographyLoose("exacte"), false);
    EXPECT_EQ(typographyLoose("dure"), std::nullopt);

    // Turns an optional colour into its three components, or into an empty vector when there is
    // none, so both cases compare with EXPECT_EQ.
    const auto rgb = [](std::optional<Rgb> c) {
        return c ? std::vector<int>{c->red, c->green, c->blue} : std::vector<int>{};
    };
    // The text form is '#' followed by six hex digits in either case, so 5A, 5F and 96 give 90, 95
    // and 150. A missing '#', five or seven digits, a non-hex letter or empty text give nullopt.
    EXPECT_EQ(rgb(colourOfText("#5A5F96")), (std::vector<int>{90, 95, 150}));
    EXPECT_EQ(rgb(colourOfText("#5a5f96")), (std::vector<int>{90, 95, 150}));
    for (const char* bad : {"5A5F96", "#5A5F9", "#5A5F9G", "#5A5F966", ""}) EXPECT_FALSE(colourOfText(bad)) << bad;
    // The component form needs exactly three values, each from 0 to 255.
    EXPECT_EQ(rgb(colourOfComponents({90, 95, 150})), (std::vector<int>{90, 95, 150}));
    EXPECT_FALSE(colourOfComponents({90, 95}));
    EXPECT_FALSE(colourOfComponents({90, 95, 256}));
    EXPECT_FALSE(colourOfComponents({-1, 95, 150}));
    // The colour is written back with uppercase hex digits.
    EXPECT_EQ(colourText({90, 95, 150}), "#5A5F96");
}

// fieldsInUse says which question fields a kind and hint mode show and store. In these cases text
// is used only by text quizzes, and the media field follows the kind. The answer picture is used
// only by a picture quiz in the image-réponse mode, since a video quiz in that mode gets none.
TEST(SourceFormat, EachKindAndHintModeUsesItsFields) {
    struct Case {
        int kind, mode;
        bool text, hint, hintStored, secondHint, answerPicture;
        const char* media;
    } cases[] = {
        {KindText, HintNone, true, false, false, false, false, ""},
        {KindText, HintShowLabel, true, false, true, false, false, ""},  // kept, but no label to show it
        {KindText, HintShowMessage, true, true, true, true, false, ""},
        {KindPicture, HintAnswerPicture, false, false, false, false, true, field::Picture},
        {KindPicture, HintAllAtEnd, false, true, true, false, false, field::Picture},
        {KindSound, HintShowLabel, false, true, true, false, false, field::Sound},
        {KindVideo, HintAnswerPicture, false, false, false, false, false, field::Video},
    };
    for (const Case& c : cases) {
        const FieldsInUse use = fieldsInUse(c.kind, c.mode);
        const std::string name = std::string(kindName(c.kind)) + " / " + hintModeName(c.mode);
        EXPECT_EQ(use.text, c.text) << name;
        EXPECT_EQ(use.hint, c.hint) << name;
        EXPECT_EQ(use.hintStored, c.hintStored) << name;
        EXPECT_EQ(use.secondHint, c.secondHint) << name;
        EXPECT_EQ(use.answerPicture, c.answerPicture) << name;
        EXPECT_STREQ(use.media, c.media) << name;
    }
    // A new text question starts with the answer and text fields, and a new picture question with
    // the answer alone.
    EXPECT_EQ(newQuestionFields(KindText), (std::vector<std::string>{field::Answer, field::Text}));
    EXPECT_EQ(newQuestionFields(KindPicture), (std::vector<std::string>{field::Answer}));
}

// questionFieldNamed reads headings with the same leniency about case, accents and separators, and
// gives nullopt for a heading it does not know.
TEST(SourceFormat, QuestionFieldsByTheirHeadings) {
    const std::pair<const char*, const char*> headings[] = {
        {"reponse", field::Answer},
        {"Réponse", field::Answer},
        {"RÉPONSE 2", field::Answer2},
        {"reponse-2", field::Answer2},
        {"Image réponse", field::AnswerPicture},
        {"Indice_2", field::Hint2},
        {"Vidéo", field::Video},
    };
    for (const auto& [heading, name] : headings) EXPECT_EQ(questionFieldNamed(heading), std::string(name)) << heading;
    EXPECT_EQ(questionFieldNamed("commentaire"), std::nullopt);
}

}  // namespace
