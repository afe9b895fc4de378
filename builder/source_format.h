#pragma once
// The quiz source format, spoken here and nowhere else: the names of its
// fields, the names of the kinds and hint modes with their aliases and the
// one lenient way they are read, which fields a kind and a hint mode use,
// the colour's two spellings, the options' values, and what a new quiz and a
// new question hold. The builder's reader and writers and the atelier's
// document, form, view and spreadsheet import all ask here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/player_colours.h"

// The fields' names, as a source writes them.
namespace field {
// The quiz's own, before the first [[question]].
constexpr char Kind[] = "genre";
constexpr char Title[] = "titre";
constexpr char Author[] = "auteur";
constexpr char Subtitle[] = "sous_titre";
constexpr char AnswersPerQuestion[] = "reponses_par_question";
constexpr char Caption1[] = "legende_1";
constexpr char Caption2[] = "legende_2";
constexpr char HintMode[] = "indices";
constexpr char Colour[] = "couleur";
constexpr char Accents[] = "accents";
constexpr char Typography[] = "typographie";
constexpr char Link[] = "lien";
constexpr char PassMark[] = "seuil";
constexpr char LeadByte[] = "octet_initial";
constexpr char Codes[] = "codes";
constexpr char Questions[] = "question";
// A question's.
constexpr char Answer[] = "reponse";
constexpr char Answer2[] = "reponse_2";
constexpr char Text[] = "texte";
constexpr char Hint[] = "indice";
constexpr char Hint2[] = "indice_2";
constexpr char Picture[] = "image";
constexpr char AnswerPicture[] = "image_reponse";
constexpr char Sound[] = "son";
constexpr char Video[] = "video";
}  // namespace field

// In the order they are written; any other field follows, by name.
extern const std::vector<std::string> QuizFields;
extern const std::vector<std::string> QuestionFields;
// The question fields that name a media file.
extern const std::vector<std::string> MediaFields;

// A question's field by its name read leniently ("Réponse 2" names the
// second answer), as a spreadsheet's column heading; none for any other.
std::optional<std::string> questionFieldNamed(std::string_view name);

// How names are read: case and accents do not matter, and '_' or a blank may
// stand for '-' ("Image_Réponse" reads as "image-reponse"). UTF-8 in.
std::string foldName(std::string_view name);
// The accents of French letters dropped, their case kept ("Réponse" gives
// "Reponse"); other characters as they are.
std::string withoutAccents(std::string_view utf8);

// Kinds by their names ("texte", "image", "son", "vidéo", also "video"), read
// leniently; none for anything else. The names the atelier offers, and the
// one a kind is written back with.
std::optional<int> kindOf(std::string_view name);
extern const std::vector<std::string> KindNames;
const char* kindName(int kind);

// Hint modes by their names ("aucun", "image-réponse", "indice",
// "indice-et-message", "tout-à-la-fin") read leniently, or by their numbers
// 0 to 4; none for anything else.
std::optional<int> hintModeOf(std::string_view name);
extern const std::vector<std::string> HintModeNames;
const char* hintModeName(int mode);

// Two answer boxes per question, from the field's value as text ("2").
bool twoAnswers(std::string_view answersPerQuestion);

// The media field of a kind's questions, or "" for a text quiz.
const char* mediaFieldOf(int kind);

// What the player makes of a question's fields in a quiz of this kind and
// hint mode: the fields it stores and shows.
struct FieldsInUse {
    bool text = false;           // the question's text: a text quiz shows it, and needs it
    bool hint = false;           // seen: in a hint label, or in the message of "indice-et-message"
    bool hintStored = false;     // kept by the quiz (hint modes 2 to 4), seen or not
    bool secondHint = false;     // kept by "indice-et-message" only
    bool answerPicture = false;  // a picture quiz in "image-réponse"
    const char* media = "";      // the kind's media field
};
FieldsInUse fieldsInUse(int kind, int hintMode);

// The options, by their values; none for a value that is neither.
constexpr char AccentsTolerated[] = "tolérés";
constexpr char AccentsExact[] = "exacts";
constexpr char TypographyLoose[] = "souple";
constexpr char TypographyExact[] = "exacte";
std::optional<bool> accentsTolerated(std::string_view value);
std::optional<bool> typographyLoose(std::string_view value);

// The background colour, written "#5A5F96" or [90, 95, 150]; none for
// anything else. The default is the player's own.
std::optional<Rgb> colourOfText(std::string_view text);
std::optional<Rgb> colourOfComponents(const std::vector<int64_t>& components);
std::string colourText(Rgb colour);  // "#5A5F96"

// The fields a new question starts with, empty: its answer and, in a text
// quiz, its text.
std::vector<std::string> newQuestionFields(int kind);
