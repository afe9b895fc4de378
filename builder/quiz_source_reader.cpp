// Reads a quiz source (TOML) into a QuizSource, checking everything that can
// be checked without the media files. Every problem is reported; none stops
// the reading of the rest.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <sstream>
#include <vector>

#include "builder/toml_parser.h"

#include "builder/char_names.h"
#include "builder/cp1252.h"
#include "builder/file_io.h"
#include "builder/quiz_source.h"
#include "builder/size_limits.h"
#include "builder/source_encoding.h"
#include "builder/text_width.h"

namespace {

constexpr std::size_t MaxTextBytes = 259;

struct KindName {
    const char* name;
    int kind;
};
constexpr KindName KindNames[] = {
    {"texte", KindText}, {"image", KindPicture}, {"son", KindSound},
    {"vidéo", KindVideo}, {"video", KindVideo},
};

// Hint modes by their French names. Kinds and hint modes are read the same
// way: case and accents do not matter, and '_' or a blank may stand for '-'.
constexpr const char* HintModeNames[] = {
    "aucun", "image-reponse", "indice", "indice-et-message", "tout-a-la-fin",
};

std::string foldName(const std::string& name) {
    std::string folded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == 0xC3 && i + 1 < name.size()) {
            unsigned char next = static_cast<unsigned char>(name[i + 1]) | 0x20;  // capitals fold to lower case
            if (next == 0xA0 || next == 0xA2) { folded += 'a'; ++i; continue; }
            if (next == 0xA9 || next == 0xA8 || next == 0xAA || next == 0xAB) { folded += 'e'; ++i; continue; }
            if (next == 0xAE || next == 0xAF) { folded += 'i'; ++i; continue; }
            if (next == 0xB4) { folded += 'o'; ++i; continue; }
            if (next == 0xB9 || next == 0xBB) { folded += 'u'; ++i; continue; }
        }
        if (c == '_' || c == ' ') { folded += '-'; continue; }
        folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return folded;
}

// Levenshtein distance, for "did you mean" on field names.
std::size_t distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The fields of the quiz itself, before the first [[question]].
const std::set<std::string> QuizFields = {"genre", "titre", "auteur", "sous_titre", "reponses_par_question",
                                          "legende_1", "legende_2", "indices", "couleur", "codes",
                                          "question", "octet_initial", "accents", "typographie", "lien",
                                          "seuil"};
const std::set<std::string> QuestionFields = {"reponse", "reponse_2", "texte", "indice", "indice_2",
                                              "image", "image_reponse", "son", "video"};

// The known field an unknown name most likely meant, or empty.
std::string nearestField(const std::string& name, const std::set<std::string>& known) {
    std::string folded = foldName(name);
    std::string best;
    std::size_t bestDistance = 3;
    for (const std::string& k : known) {
        std::string foldedKnown = foldName(k);
        std::size_t d = distance(folded, foldedKnown);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

enum class LineBreaks { Refused, Allowed };
enum class Pipes { Refused, Allowed };

int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

class SourceReader {
public:
    SourceReader(const std::string& file, Diagnostics& diagnostics) : file_(file), d_(diagnostics) {}

    void read(const toml::table& root, QuizSource& source);

private:
    void error(int line, const std::string& field, const std::string& message) { d_.error(file_, line, field, message); }
    void warning(int line, const std::string& field, const std::string& message) { d_.warning(file_, line, field, message); }

    std::string text(const toml::node& node, const std::string& field, LineBreaks breaks, Pipes pipes);
    std::string optionalText(const toml::table& table, const char* key, const std::string& field, LineBreaks breaks);
    const toml::node* quizField(const toml::table& root, const char* key) const;
    void readKind(const toml::table& root, QuizSource& source);
    void readAnswersPerQuestion(const toml::table& root, QuizSource& source);
    void readHintMode(const toml::table& root, QuizSource& source);
    void readColour(const toml::table& root, QuizSource& source);
    void readLeadByte(const toml::table& root, QuizSource& source);
    void readMatchOptions(const toml::table& root, QuizSource& source);
    void readLink(const toml::table& root, QuizSource& source);
    void readPassMark(const toml::table& root, QuizSource& source);
    std::vector<std::string> acceptedAnswers(const toml::node& node, const std::string& field);
    void readQuestions(const toml::table& root, QuizSource& source);
    void readQuestion(const toml::table& table, int number, QuizSource& source);
    MediaReference media(const toml::table& table, const char* key, const std::string& field);
    void readRewardCodes(const toml::table& root, QuizSource& source);
    void checkKeys(const toml::table& table, const std::set<std::string>& known, const std::string& where);
    void checkHintModeShows(const toml::table& root, const QuizSource& source);
    void checkTextFits(const toml::table& root, const QuizSource& source);

    std::string file_;
    Diagnostics& d_;
    bool kindKnown_ = false;  // kind-dependent checks wait for a valid kind
    const toml::array* questionTables_ = nullptr;
    int rewardCodesLine_ = 0;
};

std::string questionField(int number, const char* key) {
    return "question " + std::to_string(number) + ", " + key;
}

std::string SourceReader::text(const toml::node& node, const std::string& field, LineBreaks breaks, Pipes pipes) {
    const toml::value<std::string>* value = node.as_string();
    if (!value) {
        error(lineOf(node), field, "doit être un texte entre guillemets");
        return {};
    }
    Cp1252Result converted = utf8ToCp1252(value->get());
    if (!converted.ok) {
        if (converted.invalidUtf8)
            error(lineOf(node), field, "le texte n'est pas en UTF-8");
        else if (std::string shown = describeCharacter(firstCodePoint(converted.firstBad)); shown.rfind("U+", 0) == 0)
            error(lineOf(node), field, "le caractère invisible " + shown +
                  " n'existe pas en code page 1252 (le jeu de caractères du lecteur) : retirez-le");
        else
            error(lineOf(node), field, "le caractère « " + converted.firstBad +
                  " » n'existe pas en code page 1252 (le jeu de caractères du lecteur)");
    }
    // Line breaks are stored as CR LF, whatever the source file used.
    std::string stored;
    bool hasBreak = false;
    const std::string& in = converted.bytes;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' || in[i] == '\n') {
            hasBreak = true;
            if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
            stored += "\r\n";
        } else {
            stored += in[i];
        }
    }
    if (hasBreak && breaks == LineBreaks::Refused)
        error(lineOf(node), field, "retour à la ligne interdit dans ce champ");
    if (pipes == Pipes::Refused && stored.find('|') != std::string::npos)
        error(lineOf(node), field, "le caractère « | » est interdit (il sépare les champs du quiz)");
    if (stored.size() > MaxTextBytes)
        error(lineOf(node), field, "texte trop long : " + std::to_string(stored.size()) +
              " octets (au plus " + std::to_string(MaxTextBytes) + ")");
    return stored;
}

std::string SourceReader::optionalText(const toml::table& table, const char* key, const std::string& field,
                                       LineBreaks breaks) {
    const toml::node* node = table.get(key);
    return node ? text(*node, field, breaks, Pipes::Refused) : std::string();
}

void SourceReader::checkKeys(const toml::table& table, const std::set<std::string>& known, const std::string& where) {
    bool isQuestion = !where.empty();
    for (auto&& [key, node] : table) {
        std::string name(key.str());
        if (known.count(name)) continue;
        int line = static_cast<int>(key.source().begin.line);
        if (isQuestion && QuizFields.count(name)) {
            error(line, name,
                  "placez " + name + " avant le premier [[question]] : après un en-tête [[question]], chaque champ "
                  "appartient à cette question");
            continue;
        }
        std::string nearest = nearestField(name, known);
        if (!nearest.empty() && foldName(nearest) == foldName(name))
            error(line, where + name, "les noms de champs s'écrivent sans accent ni majuscule : " + nearest);
        else if (!nearest.empty())
            error(line, where + name, "champ inconnu : vouliez-vous dire " + nearest + " ?");
        else if (isQuestion && !QuizFields.count(name) && nearestField(name, QuizFields).size())
            error(line, where + name, "champ inconnu : vouliez-vous dire " + nearestField(name, QuizFields) +
                  " (à placer avant le premier [[question]]) ?");
        else
            error(line, where + name, "champ inconnu (voir docs/guide-auteur.md pour la liste des champs)");
    }
}

// A field of the quiz, or the same field written by mistake after a
// [[question]] header (already reported there), so that its value is still
// checked and its absence not reported a second time.
const toml::node* SourceReader::quizField(const toml::table& root, const char* key) const {
    if (const toml::node* node = root.get(key)) return node;
    if (!questionTables_) return nullptr;
    for (const toml::node& element : *questionTables_)
        if (const toml::table* table = element.as_table())
            if (const toml::node* node = table->get(key)) return node;
    return nullptr;
}

void SourceReader::readKind(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, "genre");
    if (!node) {
        error(0, "genre", "champ obligatoire manquant (texte, image, son ou vidéo)");
        return;
    }
    const toml::value<std::string>* value = node->as_string();
    if (value) {
        for (const KindName& k : KindNames) {
            if (foldName(value->get()) == foldName(k.name)) {
                source.content.kind = k.kind;
                kindKnown_ = true;
                return;
            }
        }
    }
    error(lineOf(*node), "genre", "doit valoir \"texte\", \"image\", \"son\" ou \"vidéo\"");
}

void SourceReader::readAnswersPerQuestion(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, "reponses_par_question");
    if (!node) return;
    const toml::value<int64_t>* value = node->as_integer();
    if (!value || (value->get() != 1 && value->get() != 2)) {
        error(lineOf(*node), "reponses_par_question", "doit valoir 1 ou 2");
        return;
    }
    source.content.answersPerQuestion = static_cast<int32_t>(value->get());
    if (source.content.answersPerQuestion == 2 && kindKnown_ && source.content.kind == KindText)
        error(lineOf(*node), "reponses_par_question",
              "un quiz texte n'a qu'une réponse par question (2 réponses : quiz image, son ou vidéo)");
}

void SourceReader::readHintMode(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, "indices");
    if (!node) return;
    const char* const expected = "doit valoir \"aucun\", \"image-réponse\", \"indice\", \"indice-et-message\", "
                                 "\"tout-à-la-fin\" ou un numéro de 0 à 4";
    if (const toml::value<int64_t>* number = node->as_integer()) {
        // The player treats 5 to 255 as "aucun": a number out of 0 to 4 is a
        // mistake whichever side it falls.
        if (number->get() < 0 || number->get() > HintAllAtEnd) {
            error(lineOf(*node), "indices", expected);
            return;
        }
        source.content.hintMode = static_cast<uint8_t>(number->get());
        return;
    }
    if (const toml::value<std::string>* name = node->as_string()) {
        std::string folded = foldName(name->get());
        for (int mode = 0; mode <= HintAllAtEnd; ++mode) {
            if (folded == HintModeNames[mode]) {
                source.content.hintMode = static_cast<uint8_t>(mode);
                return;
            }
        }
    }
    error(lineOf(*node), "indices", expected);
}

// Where each kind shows what a hint mode reveals: hint labels exist only in
// picture, sound and video quizzes; answer pictures replace the question's
// picture, so only a picture quiz has them.
void SourceReader::checkHintModeShows(const toml::table& root, const QuizSource& source) {
    const toml::node* node = quizField(root, "indices");
    if (!node || !kindKnown_) return;
    int line = lineOf(*node);
    int kind = source.content.kind;
    int mode = source.content.hintMode;
    if (kind == KindText && (mode == HintShowLabel || mode == HintAllAtEnd))
        warning(line, "indices",
                std::string("un quiz texte n'a pas de place pour les indices : en mode \"") + hintModeName(mode) +
                    "\", ils ne s'affichent jamais ; choisissez \"indice-et-message\" (l'indice s'affiche dans "
                    "une fenêtre quand la réponse est juste) ou \"aucun\"");
    if (mode == HintAnswerPicture && kind != KindPicture)
        warning(line, "indices",
                std::string("le mode \"image-réponse\" ne sert que dans un quiz image : dans un quiz ") +
                    kindName(kind) + ", rien ne s'affiche ; choisissez un autre mode");
    if (mode == HintAnswerPicture && kind == KindPicture) {
        bool any = false;
        for (const QuestionSource& q : source.questions) any = any || !q.answerPicture.path.empty();
        if (!any && !source.questions.empty())
            warning(line, "indices",
                    "mode \"image-réponse\" sans aucune image_reponse : rien ne s'affichera ; ajoutez "
                    "image_reponse = \"…\" aux questions, ou choisissez un autre mode");
    }
}

// Texts the player cuts: a text quiz's question label is one line, 550
// pixels wide; the header's labels, the captions and the hint labels have
// room for a fixed number of lines; the reward code display is 53 pixels
// wide. A picture, sound or video quiz shows no question text at all.
void SourceReader::checkTextFits(const toml::table& root, const QuizSource& source) {
    const QuizContent& c = source.content;
    struct Place {
        const char* field;
        const std::string& text;
        int width;
        int lines;
        FontSize font;
        bool shown;
    };
    const bool captions = c.answersPerQuestion == 2;  // shown beside the first cell of each row
    const Place header[] = {
        {"titre", c.title, 260, 1, TitleFont, true},
        {"auteur", c.author, 85, 1, DefaultGuiFont, true},
        {"sous_titre", c.subtitle, 490, 27 / DefaultGuiLineHeight, DefaultGuiFont, true},
        {"legende_1", c.answerCaption1, 95, 1, DefaultGuiFont, captions},
        {"legende_2", c.answerCaption2, 95, 1, DefaultGuiFont, captions},
    };
    auto shownPart = [](const std::vector<std::string>& lines, int count) {
        std::string shown;
        for (int i = 0; i < count; ++i) shown += (i ? " " : "") + lines[static_cast<std::size_t>(i)];
        return cp1252ToUtf8(shown);
    };
    for (const Place& p : header) {
        const toml::node* node = quizField(root, p.field);
        if (!node || !p.shown) continue;
        std::vector<std::string> lines = wrapLines(p.text, p.width, p.font);
        if (static_cast<int>(lines.size()) <= p.lines) continue;
        warning(lineOf(*node), p.field,
                "trop long pour sa place (" + std::to_string(p.lines) + (p.lines == 1 ? " ligne" : " lignes") +
                    " de " + std::to_string(p.width) + " pixels) : le lecteur n'en montre que « " +
                    shownPart(lines, p.lines) + " » ; raccourcissez-le");
    }
    bool hintLabels = kindKnown_ && c.kind != KindText && c.hintMode > HintAnswerPicture;
    for (std::size_t i = 0; i < c.questions.size() && i < source.questions.size(); ++i) {
        const QuestionSource& place = source.questions[i];
        const std::string& label = c.questions[i].label;
        std::string field = questionField(static_cast<int>(i) + 1, "texte");
        if (kindKnown_ && c.kind != KindText && place.labelLine && !label.empty())
            warning(place.labelLine, field,
                    std::string("ignoré : le lecteur n'affiche le texte d'une question que dans un quiz texte (ce "
                                "quiz est de genre ") + kindName(c.kind) + ") ; retirez-le, ou mettez-le dans le "
                                "sous-titre");
        if (kindKnown_ && c.kind == KindText) {
            if (label.find("\r\n") != std::string::npos)
                warning(place.labelLine, field,
                        "retour à la ligne dans la question d'un quiz texte : elle s'affiche sur une seule ligne, "
                        "où le lecteur montre deux carrés à la place ; écrivez-la sur une ligne");
            else if (int width = textWidthPixels(label); width > QuestionLabelTextWidth)
                warning(place.labelLine, field,
                        "question trop longue pour sa ligne (environ " + std::to_string(width) + " pixels pour " +
                            std::to_string(QuestionLabelTextWidth) +
                            ") : le lecteur en coupe le début et la fin ; raccourcissez-la");
        }
        const int hintLines = 65 / DefaultGuiLineHeight;
        if (hintLabels && place.hintLine) {
            std::vector<std::string> lines = wrapLines(c.questions[i].hint, 260, DefaultGuiFont);
            if (static_cast<int>(lines.size()) > hintLines)
                warning(place.hintLine, questionField(static_cast<int>(i) + 1, "indice"),
                        "trop long pour sa place (" + std::to_string(hintLines) +
                            " lignes de 260 pixels) : le lecteur n'en montre que « " + shownPart(lines, hintLines) +
                            " » ; raccourcissez-le");
        }
    }
    for (std::size_t i = 0; i < source.rewardCodes.size(); ++i) {
        const std::string& code = source.rewardCodes[i];
        // The display shows every character that starts inside it, the last
        // one possibly cut; the characters after it are not seen at all.
        std::size_t shown = 0;
        while (shown < code.size() && textWidthPixels(code.substr(0, shown)) < RewardCodeTextWidth) ++shown;
        if (shown == code.size()) continue;
        warning(rewardCodesLine_, "code " + std::to_string(i + 1),
                "code trop large pour son affichage : le lecteur montre « " + cp1252ToUtf8(code.substr(0, shown)) +
                    " » au lieu de « " + cp1252ToUtf8(code) + " » ; raccourcissez-le (7 capitales au plus, "
                    "environ)");
    }
}

void SourceReader::readColour(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, "couleur");
    if (!node) return;
    int rgb[3] = {};
    bool ok = false;
    if (const toml::value<std::string>* value = node->as_string()) {
        const std::string& s = value->get();
        ok = s.size() == 7 && s[0] == '#';
        for (int i = 0; ok && i < 3; ++i) {
            std::istringstream hex(s.substr(1 + 2 * i, 2));
            unsigned component = 0;
            ok = std::isxdigit(static_cast<unsigned char>(s[1 + 2 * i])) &&
                 std::isxdigit(static_cast<unsigned char>(s[2 + 2 * i])) && (hex >> std::hex >> component);
            rgb[i] = static_cast<int>(component);
        }
    } else if (const toml::array* array = node->as_array()) {
        ok = array->size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const toml::value<int64_t>* component = (*array)[i].as_integer();
            ok = component && component->get() >= 0 && component->get() <= 255;
            if (ok) rgb[i] = static_cast<int>(component->get());
        }
    }
    if (!ok) {
        error(lineOf(*node), "couleur", "doit s'écrire \"#5A5F96\" ou [90, 95, 150] (rouge, vert, bleu de 0 à 255)");
        return;
    }
    source.content.red = static_cast<uint8_t>(rgb[0]);
    source.content.green = static_cast<uint8_t>(rgb[1]);
    source.content.blue = static_cast<uint8_t>(rgb[2]);
}

void SourceReader::readLeadByte(const toml::table& root, QuizSource& source) {
    source.content.leadByte = DefaultLeadByte;
    const toml::node* node = quizField(root, "octet_initial");
    if (!node) return;
    const toml::value<int64_t>* value = node->as_integer();
    if (!value || value->get() < 0 || value->get() > 255) {
        error(lineOf(*node), "octet_initial", "doit être un nombre de 0 à 255");
        return;
    }
    source.content.leadByte = static_cast<uint8_t>(value->get());
}

// An option's value with case, accents, '-', '_' and blanks forgiven.
bool optionIs(const std::string& value, std::initializer_list<const char*> names) {
    const std::string folded = foldName(value);
    for (const char* name : names)
        if (folded == name) return true;
    return false;
}

void SourceReader::readMatchOptions(const toml::table& root, QuizSource& source) {
    if (const toml::node* node = quizField(root, "accents")) {
        const toml::value<std::string>* value = node->as_string();
        if (value && optionIs(value->get(), {"toleres", "tolere", "toleree", "tolerees"}))
            source.extension.match.foldAccents = true;
        else if (!value || !optionIs(value->get(), {"exacts", "exact", "exactes", "exacte"}))
            error(lineOf(*node), "accents",
                  "doit valoir \"tolérés\" (é, è, ê et e comptent pareil) ou \"exacts\" (par défaut)");
    }
    if (const toml::node* node = quizField(root, "typographie")) {
        const toml::value<std::string>* value = node->as_string();
        if (value && optionIs(value->get(), {"souple"}))
            source.extension.match.looseTypography = true;
        else if (!value || !optionIs(value->get(), {"exacte", "exact"}))
            error(lineOf(*node), "typographie",
                  "doit valoir \"souple\" (’ et ', « » et \", – et - comptent pareil) ou \"exacte\" (par défaut)");
    }
}

void SourceReader::readLink(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, "lien");
    if (!node) return;
    if (!node->is_string()) {
        error(lineOf(*node), "lien", "doit être une adresse entre guillemets : lien = \"https://ecole.fr/classe\"");
        return;
    }
    const std::string link = text(*node, "lien", LineBreaks::Refused, Pipes::Allowed);
    if (!linkIsAllowed(link)) {
        error(lineOf(*node), "lien",
              "adresse refusée : elle doit commencer par https://, http:// ou mailto:, sans espace ni guillemet, "
              "en " + std::to_string(MaxLinkLength) + " caractères au plus (par exemple \"https://ecole.fr/classe\")");
        return;
    }
    source.extension.link = link;
}

// A learning platform's pass mark, as a percentage of questions right.
void SourceReader::readPassMark(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, "seuil");
    if (!node) return;
    const toml::value<int64_t>* value = node->as_integer();
    if (!value || value->get() < 0 || value->get() > 100) {
        error(lineOf(*node), "seuil",
              "doit être un pourcentage de 0 à 100, sans guillemets : seuil = 80 (réussi à 80 % de bonnes réponses)");
        return;
    }
    source.passMark = static_cast<int>(value->get());
}

// "reponse" is one text, or a list of the texts a box accepts, best first.
std::vector<std::string> SourceReader::acceptedAnswers(const toml::node& node, const std::string& field) {
    const toml::array* list = node.as_array();
    if (!list) return {text(node, field, LineBreaks::Refused, Pipes::Refused)};
    if (list->empty() || list->size() > static_cast<std::size_t>(MaxAcceptedAnswers)) {
        error(lineOf(node), field,
              "une liste de 1 à " + std::to_string(MaxAcceptedAnswers) +
                  " réponses acceptées : reponse = [\"PARIS\", \"VILLE DE PARIS\"]");
        return {std::string()};
    }
    std::vector<std::string> answers;
    int index = 0;
    for (const toml::node& element : *list) {
        const std::string where = field + " (" + std::to_string(++index) + ")";
        std::string answer = text(element, where, LineBreaks::Refused, Pipes::Refused);
        if (index > 1 && answer.empty()) error(lineOf(element), where, "réponse acceptée vide");
        answers.push_back(std::move(answer));
    }
    return answers;
}

MediaReference SourceReader::media(const toml::table& table, const char* key, const std::string& field) {
    MediaReference ref;
    const toml::node* node = table.get(key);
    if (!node) return ref;
    ref.line = lineOf(*node);
    const toml::value<std::string>* value = node->as_string();
    if (!value || value->get().empty()) {
        error(ref.line, field, "doit être le nom d'un fichier, entre guillemets");
        return ref;
    }
    ref.path = value->get();
    // "images\tigre.jpg" between double quotes reads as a TAB: say how to write it.
    for (char c : ref.path) {
        if (static_cast<unsigned char>(c) >= 0x20) continue;
        std::string slashed = ref.path;
        const char* const escapes[][2] = {{"\t", "/t"}, {"\n", "/n"}, {"\r", "/r"}, {"\b", "/b"}, {"\f", "/f"}};
        for (const auto& e : escapes)
            for (std::size_t at; (at = slashed.find(e[0])) != std::string::npos;) slashed.replace(at, 1, e[1]);
        error(ref.line, field,
              "le chemin contient " + describeCharacter(static_cast<unsigned char>(c)) +
                  " : entre guillemets, « \\ » suivi d'une lettre est un caractère spécial ; écrivez « / » entre "
                  "les dossiers (\"" + slashed + "\"), ou mettez le chemin entre apostrophes");
        ref.path.clear();
        break;
    }
    return ref;
}

void SourceReader::readQuestion(const toml::table& table, int number, QuizSource& source) {
    const QuizContent& content = source.content;
    std::string where = "question " + std::to_string(number) + ", ";
    checkKeys(table, QuestionFields, where);

    ContentQuestion question;
    QuestionSource place;
    place.line = lineOf(table);

    std::array<std::vector<std::string>, 2> alternatives;
    if (const toml::node* answer = table.get("reponse")) {
        place.answer1Line = lineOf(*answer);
        std::vector<std::string> accepted = acceptedAnswers(*answer, questionField(number, "reponse"));
        question.answer1 = accepted.front();
        alternatives[0].assign(accepted.begin() + 1, accepted.end());
    } else {
        error(place.line, questionField(number, "reponse"), "champ obligatoire manquant");
    }
    const toml::node* second = table.get("reponse_2");
    if (content.answersPerQuestion == 2) {
        if (second) {
            place.answer2Line = lineOf(*second);
            std::vector<std::string> accepted = acceptedAnswers(*second, questionField(number, "reponse_2"));
            question.answer2 = accepted.front();
            alternatives[1].assign(accepted.begin() + 1, accepted.end());
        } else {
            error(place.line, questionField(number, "reponse_2"),
                  "seconde réponse manquante (le quiz a 2 réponses par question)");
        }
    } else if (second) {
        error(lineOf(*second), questionField(number, "reponse_2"),
              "seconde réponse dans un quiz à une réponse (mettez reponses_par_question = 2)");
    }

    if (kindKnown_ && content.kind == KindText && !table.get("texte"))
        error(place.line, questionField(number, "texte"), "champ obligatoire manquant dans un quiz texte");
    question.label = optionalText(table, "texte", questionField(number, "texte"), LineBreaks::Allowed);
    if (const toml::node* label = table.get("texte")) place.labelLine = lineOf(*label);
    if (const toml::node* hint = table.get("indice")) place.hintLine = lineOf(*hint);

    bool hintsUsed = content.hintMode == HintShowLabel || content.hintMode == HintShowMessage ||
                     content.hintMode == HintAllAtEnd;
    question.hint = optionalText(table, "indice", questionField(number, "indice"), LineBreaks::Allowed);
    question.secondHint = optionalText(table, "indice_2", questionField(number, "indice_2"), LineBreaks::Allowed);
    if (const toml::node* hint = table.get("indice"); hint && !hintsUsed)
        warning(lineOf(*hint), questionField(number, "indice"),
                "ignoré : le mode d'indices du quiz n'affiche pas d'indice");
    if (const toml::node* hint = table.get("indice_2"); hint && content.hintMode != HintShowMessage)
        warning(lineOf(*hint), questionField(number, "indice_2"),
                "ignoré : seul le mode \"indice-et-message\" garde un second indice");
    if (!hintsUsed) question.hint.clear();
    if (content.hintMode != HintShowMessage) question.secondHint.clear();

    place.picture = media(table, "image", questionField(number, "image"));
    place.answerPicture = media(table, "image_reponse", questionField(number, "image_reponse"));
    MediaReference sound = media(table, "son", questionField(number, "son"));
    MediaReference video = media(table, "video", questionField(number, "video"));

    struct Expected {
        const char* key;
        int kind;
        const MediaReference& ref;
        const char* what;
    };
    const Expected expected[] = {
        {"image", KindPicture, place.picture, "une image"},
        {"son", KindSound, sound, "un son"},
        {"video", KindVideo, video, "une vidéo"},
    };
    for (const Expected& e : expected) {
        if (!kindKnown_) break;
        if (content.kind == e.kind && e.ref.path.empty() && !table.get(e.key))
            error(place.line, questionField(number, e.key),
                  std::string("champ obligatoire manquant : chaque question d'un quiz ") + kindName(e.kind) +
                  " a " + e.what);
        if (content.kind != e.kind && table.get(e.key))
            error(e.ref.line, questionField(number, e.key),
                  std::string("ne sert que dans un quiz ") + kindName(e.kind) + " (ce quiz est de genre " +
                  kindName(content.kind) + ")");
    }
    place.clip = content.kind == KindSound ? sound : content.kind == KindVideo ? video : MediaReference{};
    if (kindKnown_ && !place.answerPicture.path.empty() &&
        (content.kind != KindPicture || content.hintMode != HintAnswerPicture)) {
        warning(place.answerPicture.line, questionField(number, "image_reponse"),
                "ignorée : elle ne sert qu'en mode d'indices \"image-réponse\" d'un quiz image");
        place.answerPicture = {};
    }

    source.content.questions.push_back(std::move(question));
    source.questions.push_back(place);
    source.extension.alternatives.push_back(std::move(alternatives));
}

// The [[question]] tables, also under a misspelt name ([[questions]],
// [[Question]]) that checkKeys has already reported.
const toml::node* questionsNode(const toml::table& root) {
    if (const toml::node* node = root.get("question")) return node;
    for (auto&& [key, node] : root)
        if (node.is_array_of_tables() && nearestField(std::string(key.str()), QuizFields) == "question") return &node;
    return nullptr;
}

void SourceReader::readQuestions(const toml::table& root, QuizSource& source) {
    const toml::node* node = questionsNode(root);
    if (!node) {
        error(0, "question", "aucune question : ajoutez des blocs [[question]]");
        return;
    }
    const toml::array* array = node->as_array();
    if (!array || !array->is_array_of_tables()) {
        error(lineOf(*node), "question", "chaque question s'écrit dans un bloc [[question]]");
        return;
    }
    if (array->empty()) {
        error(lineOf(*node), "question", "aucune question");
        return;
    }
    if (array->size() > static_cast<std::size_t>(MaxQuestions))
        error(lineOf(*(*array)[MaxQuestions].as_table()), "question",
              std::to_string(array->size()) + " questions : un quiz en a au plus " + std::to_string(MaxQuestions));
    int number = 0;
    for (const toml::node& element : *array) readQuestion(*element.as_table(), ++number, source);
}

void SourceReader::readRewardCodes(const toml::table& root, QuizSource& source) {
    std::size_t questions = source.content.questions.size();
    const toml::node* node = quizField(root, "codes");
    if (!node) {
        error(0, "codes",
              questions ? "champ obligatoire manquant : un code par score, de 1 à " + std::to_string(questions)
                        : std::string("champ obligatoire manquant : un code par score"));
        return;
    }
    rewardCodesLine_ = lineOf(*node);
    const toml::array* array = node->as_array();
    if (!array) {
        error(lineOf(*node), "codes", "doit être une liste de textes : codes = [\"...\", \"...\"]");
        return;
    }
    if (array->size() != questions && questions > 0)
        error(lineOf(*node), "codes",
              std::to_string(array->size()) + (array->size() == 1 ? " code pour " : " codes pour ") +
                  std::to_string(questions) +
              " questions : il faut un code par score, de 1 à " + std::to_string(questions));
    int index = 0;
    for (const toml::node& element : *array) {
        ++index;
        std::string field = "code " + std::to_string(index);
        std::string code = text(element, field, LineBreaks::Refused, Pipes::Allowed);
        source.rewardCodes.push_back(code);
    }
}

void SourceReader::read(const toml::table& root, QuizSource& source) {
    checkKeys(root, QuizFields, "");
    if (const toml::node* questions = questionsNode(root)) questionTables_ = questions->as_array();
    readKind(root, source);
    readAnswersPerQuestion(root, source);
    readHintMode(root, source);
    readColour(root, source);
    readLeadByte(root, source);
    readMatchOptions(root, source);
    readLink(root, source);
    readPassMark(root, source);

    QuizContent& c = source.content;
    if (!quizField(root, "titre")) error(0, "titre", "champ obligatoire manquant");
    auto header = [&](const char* key) {
        const toml::node* node = quizField(root, key);
        return node ? text(*node, key, LineBreaks::Refused, Pipes::Refused) : std::string();
    };
    c.title = header("titre");
    c.author = header("auteur");
    c.subtitle = header("sous_titre");
    c.answerCaption1 = header("legende_1");
    c.answerCaption2 = header("legende_2");

    readQuestions(root, source);
    readRewardCodes(root, source);
    checkHintModeShows(root, source);
    checkTextFits(root, source);
}

}  // namespace

const char* kindName(int kind) {
    switch (kind) {
    case KindText: return "texte";
    case KindPicture: return "image";
    case KindSound: return "son";
    case KindVideo: return "vidéo";
    default: return "?";
    }
}

const char* hintModeName(int mode) {
    static const char* const names[] = {"aucun", "image-réponse", "indice", "indice-et-message",
                                        "tout-à-la-fin"};
    return mode >= 0 && mode <= HintAllAtEnd ? names[mode] : nullptr;
}

QuizSource readQuizSourceText(std::string_view text, const std::string& displayName,
                              const std::filesystem::path& folder, Diagnostics& diagnostics) {
    QuizSource source;
    source.file = displayName;
    source.folder = folder;
    toml::table root;
    if (!parseQuizToml(text, displayName, root, diagnostics)) return source;
    SourceReader(displayName, diagnostics).read(root, source);
    return source;
}

QuizSource readQuizSourceBytes(std::string_view bytes, const std::string& displayName,
                               const std::filesystem::path& folder, Diagnostics& diagnostics) {
    DecodedSource decoded = decodeSourceBytes(bytes);
    if (!decoded.refusal.empty()) {
        diagnostics.error(displayName, 0, "", decoded.refusal);
        QuizSource source;
        source.file = displayName;
        source.folder = folder;
        return source;
    }
    if (!decoded.note.empty()) diagnostics.warning(displayName, 0, "", decoded.note);
    return readQuizSourceText(decoded.utf8, displayName, folder, diagnostics);
}

QuizSource readQuizSource(const std::filesystem::path& file, const std::string& displayName,
                          Diagnostics& diagnostics) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!readFileBytes(file, MaxTextFileBytes, bytes, reason)) {
        diagnostics.error(displayName, 0, "", "impossible de lire le fichier du quiz : " + reason);
        QuizSource source;
        source.file = displayName;
        return source;
    }
    return readQuizSourceBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               displayName, file.parent_path(), diagnostics);
}
