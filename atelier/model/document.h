#pragma once
// The quiz being edited: a plain record of fields by their source names
// ("titre", "reponse", "image"...), values as the author typed them (UTF-8).
// Fields the atelier does not know yet are kept as they are, so a source
// written for a newer builder survives a round trip. Only commands change it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A text, a whole number, a yes/no option, a list of texts (reward codes,
// several accepted answers) or of numbers (a colour as [red, green, blue]).
using FieldValue = std::variant<std::string, int64_t, bool, std::vector<std::string>, std::vector<int64_t>>;
using Record = std::map<std::string, FieldValue>;

// The source names of the fields the window edits.
namespace field {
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
constexpr char Codes[] = "codes";
constexpr char Questions[] = "question";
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

// The order fields are written in; any other field follows, by name.
extern const std::vector<std::string> SettingsFieldOrder;
extern const std::vector<std::string> QuestionFieldOrder;
// The question fields that name a media file.
extern const std::vector<std::string> MediaFields;

struct Document {
    Record settings;
    std::vector<Record> questions;
};

bool operator==(const Document& a, const Document& b);
inline bool operator!=(const Document& a, const Document& b) { return !(a == b); }

// What a new quiz starts with: a text quiz, one empty question, one code, and
// typography forgiven (answers pasted from a word processor then match).
Document newDocument();

// The field as a line of text ("" when absent; a number in decimal, a list
// joined by ", ").
std::string fieldText(const Record& record, const std::string& name);
std::optional<FieldValue> fieldValue(const Record& record, const std::string& name);

// The media field a question of this kind uses ("image", "son", "video"), or
// empty for a text quiz.
std::string mediaFieldOfKind(const std::string& kind);
