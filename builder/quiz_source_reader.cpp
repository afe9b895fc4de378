// Reads a quiz source (TOML) into a QuizSource, checking everything that can
// be checked without the media files. Every problem is reported; none stops
// the reading of the rest.

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "builder/toml_parser.h"

#include "builder/char_names.h"
#include "builder/cp1252.h"
#include "builder/file_io.h"
#include "builder/quiz_source.h"
#include "builder/size_limits.h"
#include "builder/source_encoding.h"
#include "builder/source_format.h"
#include "builder/text_width.h"

namespace {

// Limit on one stored text, counted in code page 1252 bytes after line breaks have become CR LF,
// so each break counts as two bytes.
constexpr std::size_t MaxTextBytes = 259;

// Levenshtein distance, for "did you mean" on field names.
std::size_t distance(const std::string& a, const std::string& b) {
    // Single-row dynamic programming: row[j] holds the distance between a's first i characters and
    // b's first j, and `diagonal` keeps the previous row's value at j - 1. For example, "abcd"
    // against "abdc" gives 2.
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

// The known fields, in the order "did you mean" tries them.
const std::set<std::string>& knownQuizFields() {
    // Built once on first use. std::set keeps the names sorted, and that sorted order is the order
    // nearestField walks them in.
    static const std::set<std::string> known(QuizFields.begin(), QuizFields.end());
    return known;
}
const std::set<std::string>& knownQuestionFields() {
    static const std::set<std::string> known(QuestionFields.begin(), QuestionFields.end());
    return known;
}

// The known field an unknown name most likely meant, or empty.
std::string nearestField(const std::string& name, const std::set<std::string>& known) {
    // Both names are folded with foldName before comparing. Only distances 0 to 2 beat the
    // starting value of 3, and the strict `<` means that on a tie the name that comes first
    // alphabetically wins.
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

// The line where the node's text begins in the source file.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

class SourceReader {
public:
    // `file_` labels every diagnostic. The reader keeps a reference to `diagnostics`, so
    // `diagnostics` must outlive it.
    SourceReader(const std::string& file, Diagnostics& diagnostics) : file_(file), d_(diagnostics) {}

    void read(const toml::table& root, QuizSource& source);

private:
    void error(int line, const SourcePlace& place, const std::string& message) {
        d_.error(file_, line, place, message);
    }
    void warning(int line, const SourcePlace& place, const std::string& message) {
        d_.warning(file_, line, place, message);
    }

    std::string text(const toml::node& node, const SourcePlace& place, LineBreaks breaks, Pipes pipes);
    std::string optionalText(const toml::table& table, const char* key, const SourcePlace& place, LineBreaks breaks);
    const toml::node* quizField(const toml::table& root, const char* key) const;
    void readKind(const toml::table& root, QuizSource& source);
    void readAnswersPerQuestion(const toml::table& root, QuizSource& source);
    void readHintMode(const toml::table& root, QuizSource& source);
    void readColour(const toml::table& root, QuizSource& source);
    void readLeadByte(const toml::table& root, QuizSource& source);
    void readMatchOptions(const toml::table& root, QuizSource& source);
    void readLink(const toml::table& root, QuizSource& source);
    void readPassMark(const toml::table& root, QuizSource& source);
    std::vector<std::string> acceptedAnswers(const toml::node& node, const SourcePlace& place);
    void readQuestions(const toml::table& root, QuizSource& source);
    void readQuestion(const toml::table& table, int number, QuizSource& source);
    MediaReference media(const toml::table& table, const char* key, const SourcePlace& place);
    void readRewardCodes(const toml::table& root, QuizSource& source);
    void checkKeys(const toml::table& table, const std::set<std::string>& known, int question);
    void checkHintModeShows(const toml::table& root, const QuizSource& source);
    void checkTextFits(const toml::table& root, const QuizSource& source);

    std::string file_;
    Diagnostics& d_;
    // Set only by readKind. Until then, every check that depends on the quiz's kind is skipped
    // rather than reported against a wrong kind.
    bool kindKnown_ = false;  // kind-dependent checks wait for a valid kind
    // The question array as read. quizField searches it for quiz fields that were misplaced inside
    // a question table.
    const toml::array* questionTables_ = nullptr;
    // Line of the codes field, which the reward code width warnings in checkTextFits point at; it
    // stays 0 when the field is missing.
    int rewardCodesLine_ = 0;
};

SourcePlace questionField(int number, const char* key) { return SourcePlace(number, key); }

std::string SourceReader::text(const toml::node& node, const SourcePlace& place, LineBreaks breaks, Pipes pipes) {
    // A non-string is reported and yields an empty text, so reading goes on.
    const toml::value<std::string>* value = node.as_string();
    if (!value) {
        error(lineOf(node), place, "doit être un texte entre guillemets");
        return {};
    }
    Cp1252Result converted = utf8ToCp1252(value->get());
    if (!converted.ok) {
        // Invisible characters come back from describeCharacter in "U+" form, so they get their
        // own message telling the author to remove them.
        if (converted.invalidUtf8)
            error(lineOf(node), place, "le texte n'est pas en UTF-8");
        else if (std::string shown = describeCharacter(firstCodePoint(converted.firstBad)); shown.rfind("U+", 0) == 0)
            error(lineOf(node), place,
                  "le caractère invisible " + shown +
                      " n'existe pas en code page 1252 (le jeu de caractères du lecteur) : retirez-le");
        else
            error(lineOf(node), place,
                  "le caractère « " + converted.firstBad +
                      " » n'existe pas en code page 1252 (le jeu de caractères du lecteur)");
    }
    // Line breaks are stored as CR LF, whatever the source file used.
    std::string stored;
    bool hasBreak = false;
    const std::string& in = converted.bytes;
    // CR LF, a lone CR and a lone LF each become one CR LF. For example, "a\nb" is stored as
    // "a\r\nb", which is 4 bytes.
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' || in[i] == '\n') {
            hasBreak = true;
            if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
            stored += "\r\n";
        } else {
            stored += in[i];
        }
    }
    // Checked on the normalised text, so a break of any style is caught.
    if (hasBreak && breaks == LineBreaks::Refused)
        error(lineOf(node), place, "retour à la ligne interdit dans ce champ");
    if (pipes == Pipes::Refused && stored.find('|') != std::string::npos)
        error(lineOf(node), place, "le caractère « | » est interdit (il sépare les champs du quiz)");
    // For example, a text of 258 characters with one line break stores 259 bytes and passes; one
    // more byte is an error.
    if (stored.size() > MaxTextBytes)
        error(lineOf(node), place,
              "texte trop long : " + std::to_string(stored.size()) + " octets (au plus " +
                  std::to_string(MaxTextBytes) + ")");
    return stored;
}

std::string SourceReader::optionalText(const toml::table& table, const char* key, const SourcePlace& place,
                                       LineBreaks breaks) {
    const toml::node* node = table.get(key);
    // Pipes are always refused here; line breaks depend on the caller.
    return node ? text(*node, place, breaks, Pipes::Refused) : std::string();
}

void SourceReader::checkKeys(const toml::table& table, const std::set<std::string>& known, int question) {
    // Question 0 stands for the top level of the quiz.
    const bool isQuestion = question > 0;
    for (auto&& [key, node] : table) {
        std::string name(key.str());
        if (known.count(name)) continue;
        int line = static_cast<int>(key.source().begin.line);
        // In TOML, every key after a [[question]] header belongs to that question's table, so a
        // quiz field written there lands here.
        if (isQuestion && knownQuizFields().count(name)) {
            error(line, name,
                  "placez " + name +
                      " avant le premier [[question]] : après un en-tête [[question]], chaque champ "
                      "appartient à cette question");
            continue;
        }
        // Suggestions go in this order: the same name apart from accents or case, then a near
        // field of this table, then, inside a question, a near quiz field; otherwise a pointer to
        // the guide.
        std::string nearest = nearestField(name, known);
        if (!nearest.empty() && foldName(nearest) == foldName(name))
            error(line, SourcePlace(question, name),
                  "les noms de champs s'écrivent sans accent ni majuscule : " + nearest);
        else if (!nearest.empty())
            error(line, SourcePlace(question, name), "champ inconnu : vouliez-vous dire " + nearest + " ?");
        else if (isQuestion && !knownQuizFields().count(name) && nearestField(name, knownQuizFields()).size())
            error(line, SourcePlace(question, name),
                  "champ inconnu : vouliez-vous dire " + nearestField(name, knownQuizFields()) +
                      " (à placer avant le premier [[question]]) ?");
        else
            error(line, SourcePlace(question, name),
                  "champ inconnu (voir docs/guide-auteur.md pour la liste des champs)");
    }
}

// A field of the quiz, or the same field written by mistake after a
// [[question]] header (already reported there), so that its value is still
// checked and its absence not reported a second time.
const toml::node* SourceReader::quizField(const toml::table& root, const char* key) const {
    // The top level wins; otherwise the first question table holding the key is used.
    if (const toml::node* node = root.get(key)) return node;
    if (!questionTables_) return nullptr;
    for (const toml::node& element : *questionTables_)
        if (const toml::table* table = element.as_table())
            if (const toml::node* node = table->get(key)) return node;
    return nullptr;
}

void SourceReader::readKind(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, field::Kind);
    if (!node) {
        error(0, field::Kind, "champ obligatoire manquant (texte, image, son ou vidéo)");
        return;
    }
    const toml::value<std::string>* value = node->as_string();
    // A non-string value, or an unknown word, falls through to the error below.
    if (const std::optional<int> kind = value ? kindOf(value->get()) : std::nullopt) {
        source.content.kind = *kind;
        kindKnown_ = true;
        return;
    }
    error(lineOf(*node), field::Kind, "doit valoir \"texte\", \"image\", \"son\" ou \"vidéo\"");
}

void SourceReader::readAnswersPerQuestion(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, field::AnswersPerQuestion);
    if (!node) return;
    const toml::value<int64_t>* value = node->as_integer();
    // Only the integers 1 and 2 are accepted; a string "2" is refused.
    if (!value || (value->get() != 1 && value->get() != 2)) {
        error(lineOf(*node), field::AnswersPerQuestion, "doit valoir 1 ou 2");
        return;
    }
    source.content.answersPerQuestion = static_cast<int32_t>(value->get());
    // Depends on readKind having run first; with an unknown kind, no such error is raised.
    if (source.content.answersPerQuestion == 2 && kindKnown_ && source.content.kind == KindText)
        error(lineOf(*node), field::AnswersPerQuestion,
              "un quiz texte n'a qu'une réponse par question (2 réponses : quiz image, son ou vidéo)");
}

void SourceReader::readHintMode(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, field::HintMode);
    if (!node) return;
    const char* const expected =
        "doit valoir \"aucun\", \"image-réponse\", \"indice\", \"indice-et-message\", "
        "\"tout-à-la-fin\" ou un numéro de 0 à 4";
    // A number is accepted from 0 to HintAllAtEnd; a text is looked up by name.
    if (const toml::value<int64_t>* number = node->as_integer()) {
        // The player treats 5 to 255 as "aucun": a number out of 0 to 4 is a
        // mistake whichever side it falls.
        if (number->get() < 0 || number->get() > HintAllAtEnd) {
            error(lineOf(*node), field::HintMode, expected);
            return;
        }
        source.content.hintMode = static_cast<uint8_t>(number->get());
        return;
    }
    if (const toml::value<std::string>* name = node->as_string()) {
        if (const std::optional<int> mode = hintModeOf(name->get())) {
            source.content.hintMode = static_cast<uint8_t>(*mode);
            return;
        }
    }
    error(lineOf(*node), field::HintMode, expected);
}

// Where each kind shows what a hint mode reveals: hint labels exist only in
// picture, sound and video quizzes; answer pictures replace the question's
// picture, so only a picture quiz has them.
void SourceReader::checkHintModeShows(const toml::table& root, const QuizSource& source) {
    // Runs after readQuestions, because the answer-picture check needs the questions'
    // answer_picture references.
    const toml::node* node = quizField(root, field::HintMode);
    if (!node || !kindKnown_) return;
    int line = lineOf(*node);
    int kind = source.content.kind;
    int mode = source.content.hintMode;
    if (kind == KindText && (mode == HintShowLabel || mode == HintAllAtEnd))
        warning(line, field::HintMode,
                std::string("un quiz texte n'a pas de place pour les indices : en mode \"") + hintModeName(mode) +
                    "\", ils ne s'affichent jamais ; choisissez \"indice-et-message\" (l'indice s'affiche dans "
                    "une fenêtre quand la réponse est juste) ou \"aucun\"");
    if (mode == HintAnswerPicture && kind != KindPicture)
        warning(line, field::HintMode,
                std::string("le mode \"image-réponse\" ne sert que dans un quiz image : dans un quiz ") +
                    kindName(kind) + ", rien ne s'affiche ; choisissez un autre mode");
    if (mode == HintAnswerPicture && kind == KindPicture) {
        bool any = false;
        for (const QuestionSource& q : source.questions) any = any || !q.answerPicture.path.empty();
        // A quiz without questions has already been reported, so no warning is added for it.
        if (!any && !source.questions.empty())
            warning(line, field::HintMode,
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
    // `text` refers into the content; `lines` is how many wrapped lines the player shows, and
    // `shown` turns the check off.
    struct Place {
        const char* field;
        const std::string& text;
        int width;
        int lines;
        FontSize font;
        bool shown;
    };
    // The two answer captions are checked only when a quiz has two answers per question.
    const bool captions = c.answersPerQuestion == 2;  // shown beside the first cell of each row
    const Place header[] = {
        {field::Title, c.title, 260, 1, TitleFont, true},
        {field::Author, c.author, 85, 1, DefaultGuiFont, true},
        {field::Subtitle, c.subtitle, 490, 27 / DefaultGuiLineHeight, DefaultGuiFont, true},
        {field::Caption1, c.answerCaption1, 95, 1, DefaultGuiFont, captions},
        {field::Caption2, c.answerCaption2, 95, 1, DefaultGuiFont, captions},
    };
    // Joins the first `count` wrapped lines with spaces and converts them back to UTF-8 for the
    // message.
    auto shownPart = [](const std::vector<std::string>& lines, int count) {
        std::string shown;
        for (int i = 0; i < count; ++i) shown += (i ? " " : "") + lines[static_cast<std::size_t>(i)];
        return cp1252ToUtf8(shown);
    };
    for (const Place& p : header) {
        const toml::node* node = quizField(root, p.field);
        // A field the author did not write is not checked.
        if (!node || !p.shown) continue;
        std::vector<std::string> lines = wrapLines(p.text, p.width, p.font);
        if (static_cast<int>(lines.size()) <= p.lines) continue;
        warning(lineOf(*node), p.field,
                "trop long pour sa place (" + std::to_string(p.lines) + (p.lines == 1 ? " ligne" : " lignes") + " de " +
                    std::to_string(p.width) + " pixels) : le lecteur n'en montre que « " + shownPart(lines, p.lines) +
                    " » ; raccourcissez-le");
    }
    // Hint labels are checked only in picture, sound and video quizzes whose mode comes after
    // HintAnswerPicture.
    bool hintLabels = kindKnown_ && c.kind != KindText && c.hintMode > HintAnswerPicture;
    // Bounded by both sizes, since the two vectors could differ in length.
    for (std::size_t i = 0; i < c.questions.size() && i < source.questions.size(); ++i) {
        const QuestionSource& place = source.questions[i];
        const std::string& label = c.questions[i].label;
        const SourcePlace textPlace = questionField(static_cast<int>(i) + 1, field::Text);
        if (kindKnown_ && c.kind != KindText && place.labelLine && !label.empty())
            warning(place.labelLine, textPlace,
                    std::string("ignoré : le lecteur n'affiche le texte d'une question que dans un quiz texte (ce "
                                "quiz est de genre ") +
                        kindName(c.kind) +
                        ") ; retirez-le, ou mettez-le dans le "
                        "sous-titre");
        if (kindKnown_ && c.kind == KindText) {
            if (label.find("\r\n") != std::string::npos)
                warning(place.labelLine, textPlace,
                        "retour à la ligne dans la question d'un quiz texte : elle s'affiche sur une seule ligne, "
                        "où le lecteur montre deux carrés à la place ; écrivez-la sur une ligne");
            else if (int width = textWidthPixels(label); width > QuestionLabelTextWidth)
                warning(place.labelLine, textPlace,
                        "question trop longue pour sa ligne (environ " + std::to_string(width) + " pixels pour " +
                            std::to_string(QuestionLabelTextWidth) +
                            ") : le lecteur en coupe le début et la fin ; raccourcissez-la");
        }
        // Integer division gives the whole number of lines that fit in the 65-pixel-high box.
        const int hintLines = 65 / DefaultGuiLineHeight;
        if (hintLabels && place.hintLine) {
            std::vector<std::string> lines = wrapLines(c.questions[i].hint, 260, DefaultGuiFont);
            if (static_cast<int>(lines.size()) > hintLines)
                warning(place.hintLine, questionField(static_cast<int>(i) + 1, field::Hint),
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
        // The whole code is visible, so there is nothing to report.
        if (shown == code.size()) continue;
        // The third SourcePlace value is the code's position in the list, starting at 1.
        warning(rewardCodesLine_, SourcePlace(0, field::Codes, static_cast<int>(i) + 1),
                "code trop large pour son affichage : le lecteur montre « " + cp1252ToUtf8(code.substr(0, shown)) +
                    " » au lieu de « " + cp1252ToUtf8(code) +
                    " » ; raccourcissez-le (7 capitales au plus, "
                    "environ)");
    }
}

void SourceReader::readColour(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, field::Colour);
    if (!node) return;
    std::optional<Rgb> colour;
    if (const toml::value<std::string>* value = node->as_string()) {
        colour = colourOfText(value->get());
    } else if (const toml::array* array = node->as_array()) {
        std::vector<int64_t> components;
        // A non-integer element becomes -1 so that colourOfComponents refuses the list.
        for (const toml::node& element : *array)
            components.push_back(element.is_integer() ? element.as_integer()->get() : -1);
        colour = colourOfComponents(components);
    }
    // A value that is neither a string nor an array also ends here.
    if (!colour) {
        error(lineOf(*node), field::Colour,
              "doit s'écrire \"#5A5F96\" ou [90, 95, 150] (rouge, vert, bleu de 0 à 255)");
        return;
    }
    source.content.red = colour->red;
    source.content.green = colour->green;
    source.content.blue = colour->blue;
}

void SourceReader::readLeadByte(const toml::table& root, QuizSource& source) {
    // The default is set before looking, so an absent or refused value leaves it in place.
    source.content.leadByte = DefaultLeadByte;
    const toml::node* node = quizField(root, field::LeadByte);
    if (!node) return;
    const toml::value<int64_t>* value = node->as_integer();
    if (!value || value->get() < 0 || value->get() > 255) {
        error(lineOf(*node), field::LeadByte, "doit être un nombre de 0 à 255");
        return;
    }
    source.content.leadByte = static_cast<uint8_t>(value->get());
}

void SourceReader::readMatchOptions(const toml::table& root, QuizSource& source) {
    // Each option is read on its own; an absent one keeps the extension's default.
    if (const toml::node* node = quizField(root, field::Accents)) {
        const toml::value<std::string>* value = node->as_string();
        const std::optional<bool> tolerated = value ? accentsTolerated(value->get()) : std::nullopt;
        if (tolerated)
            source.extension.match.foldAccents = *tolerated;
        else
            error(lineOf(*node), field::Accents,
                  "doit valoir \"tolérés\" (é, è, ê et e comptent pareil) ou \"exacts\" (par défaut)");
    }
    if (const toml::node* node = quizField(root, field::Typography)) {
        const toml::value<std::string>* value = node->as_string();
        const std::optional<bool> loose = value ? typographyLoose(value->get()) : std::nullopt;
        if (loose)
            source.extension.match.looseTypography = *loose;
        else
            error(lineOf(*node), field::Typography,
                  "doit valoir \"souple\" (’ et ', « » et \", – et - comptent pareil) ou \"exacte\" (par défaut)");
    }
}

void SourceReader::readLink(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, field::Link);
    if (!node) return;
    // Tested before calling text() so that a non-string gets an example written for links.
    if (!node->is_string()) {
        error(lineOf(*node), field::Link,
              "doit être une adresse entre guillemets : lien = \"https://ecole.fr/classe\"");
        return;
    }
    // Pipes are allowed in a link; the code page 1252, line break and length checks still apply.
    const std::string link = text(*node, field::Link, LineBreaks::Refused, Pipes::Allowed);
    if (!linkIsAllowed(link)) {
        error(lineOf(*node), field::Link,
              "adresse refusée : elle doit commencer par https://, http:// ou mailto:, sans espace ni guillemet, "
              "en " +
                  std::to_string(MaxLinkLength) + " caractères au plus (par exemple \"https://ecole.fr/classe\")");
        return;
    }
    source.extension.link = link;
}

// A learning platform's pass mark, as a percentage of questions right.
void SourceReader::readPassMark(const toml::table& root, QuizSource& source) {
    const toml::node* node = quizField(root, field::PassMark);
    if (!node) return;
    const toml::value<int64_t>* value = node->as_integer();
    // Accepts 0 to 100; an absent or refused value leaves passMark at -1.
    if (!value || value->get() < 0 || value->get() > 100) {
        error(lineOf(*node), field::PassMark,
              "doit être un pourcentage de 0 à 100, sans guillemets : seuil = 80 (réussi à 80 % de bonnes réponses)");
        return;
    }
    source.passMark = static_cast<int>(value->get());
}

// An answer is one text, or a list of the texts a box accepts, best first.
std::vector<std::string> SourceReader::acceptedAnswers(const toml::node& node, const SourcePlace& place) {
    const toml::array* list = node.as_array();
    if (!list) return {text(node, place, LineBreaks::Refused, Pipes::Refused)};
    // Returns one empty text so that callers can always use front().
    if (list->empty() || list->size() > static_cast<std::size_t>(MaxAcceptedAnswers)) {
        error(lineOf(node), place,
              "une liste de 1 à " + std::to_string(MaxAcceptedAnswers) +
                  " réponses acceptées : reponse = [\"PARIS\", \"VILLE DE PARIS\"]");
        return {std::string()};
    }
    std::vector<std::string> answers;
    int index = 0;
    for (const toml::node& element : *list) {
        // The entry's position, starting at 1, goes into the diagnostic.
        const SourcePlace where(place.question, place.field, ++index);
        std::string answer = text(element, where, LineBreaks::Refused, Pipes::Refused);
        // Only the alternatives after the first are checked for emptiness here.
        if (index > 1 && answer.empty()) error(lineOf(element), where, "réponse acceptée vide");
        answers.push_back(std::move(answer));
    }
    return answers;
}

MediaReference SourceReader::media(const toml::table& table, const char* key, const SourcePlace& place) {
    MediaReference ref;
    const toml::node* node = table.get(key);
    if (!node) return ref;
    ref.line = lineOf(*node);
    const toml::value<std::string>* value = node->as_string();
    // An empty string is refused too, and the path stays empty.
    if (!value || value->get().empty()) {
        error(ref.line, place, "doit être le nom d'un fichier, entre guillemets");
        return ref;
    }
    ref.path = value->get();
    // "images\tigre.jpg" between double quotes reads as a TAB: say how to write it.
    for (char c : ref.path) {
        // Characters below 0x20 here come from escape sequences in a double-quoted TOML string.
        if (static_cast<unsigned char>(c) >= 0x20) continue;
        std::string slashed = ref.path;
        const char* const escapes[][2] = {{"\t", "/t"}, {"\n", "/n"}, {"\r", "/r"}, {"\b", "/b"}, {"\f", "/f"}};
        for (const auto& e : escapes)
            for (std::size_t at; (at = slashed.find(e[0])) != std::string::npos;) slashed.replace(at, 1, e[1]);
        error(ref.line, place,
              "le chemin contient " + describeCharacter(static_cast<unsigned char>(c)) +
                  " : entre guillemets, « \\ » suivi d'une lettre est un caractère spécial ; écrivez « / » entre "
                  "les dossiers (\"" +
                  slashed + "\"), ou mettez le chemin entre apostrophes");
        // Cleared at the first bad character, so there is one error per path and the kind checks
        // below do not also report the medium as missing.
        ref.path.clear();
        break;
    }
    return ref;
}

void SourceReader::readQuestion(const toml::table& table, int number, QuizSource& source) {
    // Reads the kind, answer count and hint mode already set by read(); questions are pushed
    // through `source`.
    const QuizContent& content = source.content;
    checkKeys(table, knownQuestionFields(), number);

    ContentQuestion question;
    QuestionSource place;
    place.line = lineOf(table);

    // The extra accepted answers for boxes 1 and 2, stored in the extension in step with the
    // questions.
    std::array<std::vector<std::string>, 2> alternatives;
    if (const toml::node* answer = table.get(field::Answer)) {
        place.answer1Line = lineOf(*answer);
        std::vector<std::string> accepted = acceptedAnswers(*answer, questionField(number, field::Answer));
        // front() is always valid, because acceptedAnswers returns at least one element.
        question.answer1 = accepted.front();
        alternatives[0].assign(accepted.begin() + 1, accepted.end());
    } else {
        error(place.line, questionField(number, field::Answer), "champ obligatoire manquant");
    }
    const toml::node* second = table.get(field::Answer2);
    if (content.answersPerQuestion == 2) {
        if (second) {
            place.answer2Line = lineOf(*second);
            std::vector<std::string> accepted = acceptedAnswers(*second, questionField(number, field::Answer2));
            question.answer2 = accepted.front();
            alternatives[1].assign(accepted.begin() + 1, accepted.end());
        } else {
            error(place.line, questionField(number, field::Answer2),
                  "seconde réponse manquante (le quiz a 2 réponses par question)");
        }
    } else if (second) {
        error(lineOf(*second), questionField(number, field::Answer2),
              "seconde réponse dans un quiz à une réponse (mettez reponses_par_question = 2)");
    }

    if (kindKnown_ && content.kind == KindText && !table.get(field::Text))
        error(place.line, questionField(number, field::Text), "champ obligatoire manquant dans un quiz texte");
    question.label = optionalText(table, field::Text, questionField(number, field::Text), LineBreaks::Allowed);
    if (const toml::node* label = table.get(field::Text)) place.labelLine = lineOf(*label);
    if (const toml::node* hint = table.get(field::Hint)) place.hintLine = lineOf(*hint);

    // The modes under which the player shows a question's first hint.
    bool hintsUsed =
        content.hintMode == HintShowLabel || content.hintMode == HintShowMessage || content.hintMode == HintAllAtEnd;
    question.hint = optionalText(table, field::Hint, questionField(number, field::Hint), LineBreaks::Allowed);
    question.secondHint = optionalText(table, field::Hint2, questionField(number, field::Hint2), LineBreaks::Allowed);
    if (const toml::node* hint = table.get(field::Hint); hint && !hintsUsed)
        warning(lineOf(*hint), questionField(number, field::Hint),
                "ignoré : le mode d'indices du quiz n'affiche pas d'indice");
    if (const toml::node* hint = table.get(field::Hint2); hint && content.hintMode != HintShowMessage)
        warning(lineOf(*hint), questionField(number, field::Hint2),
                "ignoré : seul le mode \"indice-et-message\" garde un second indice");
    // Ignored hints are dropped, so they are never encoded.
    if (!hintsUsed) question.hint.clear();
    if (content.hintMode != HintShowMessage) question.secondHint.clear();

    place.picture = media(table, field::Picture, questionField(number, field::Picture));
    place.answerPicture = media(table, field::AnswerPicture, questionField(number, field::AnswerPicture));
    MediaReference sound = media(table, field::Sound, questionField(number, field::Sound));
    MediaReference video = media(table, field::Video, questionField(number, field::Video));

    struct Expected {
        const char* key;
        int kind;
        const MediaReference& ref;
        const char* what;
    };
    const Expected expected[] = {
        {field::Picture, KindPicture, place.picture, "une image"},
        {field::Sound, KindSound, sound, "un son"},
        {field::Video, KindVideo, video, "une vidéo"},
    };
    for (const Expected& e : expected) {
        // Without a valid kind there is nothing to compare against.
        if (!kindKnown_) break;
        // A field that is present but refused has already been reported by media(), hence the
        // extra table lookup.
        if (content.kind == e.kind && e.ref.path.empty() && !table.get(e.key))
            error(place.line, questionField(number, e.key),
                  std::string("champ obligatoire manquant : chaque question d'un quiz ") + kindName(e.kind) + " a " +
                      e.what);
        if (content.kind != e.kind && table.get(e.key))
            error(e.ref.line, questionField(number, e.key),
                  std::string("ne sert que dans un quiz ") + kindName(e.kind) + " (ce quiz est de genre " +
                      kindName(content.kind) + ")");
    }
    // Only the clip matching the kind is kept; a picture or text quiz has none.
    place.clip = content.kind == KindSound ? sound : content.kind == KindVideo ? video : MediaReference{};
    // An answer picture is kept only in a picture quiz in "image-réponse" mode, so it is never
    // loaded otherwise.
    if (kindKnown_ && !place.answerPicture.path.empty() &&
        (content.kind != KindPicture || content.hintMode != HintAnswerPicture)) {
        warning(place.answerPicture.line, questionField(number, field::AnswerPicture),
                "ignorée : elle ne sert qu'en mode d'indices \"image-réponse\" d'un quiz image");
        place.answerPicture = {};
    }

    // The three vectors are pushed together so that index i refers to the same question in each.
    source.content.questions.push_back(std::move(question));
    source.questions.push_back(place);
    source.extension.alternatives.push_back(std::move(alternatives));
}

// The [[question]] tables, also under a misspelt name ([[questions]],
// [[Question]]) that checkKeys has already reported.
const toml::node* questionsNode(const toml::table& root) {
    // The first array of tables whose name comes nearest to the questions field is taken.
    if (const toml::node* node = root.get(field::Questions)) return node;
    for (auto&& [key, node] : root)
        if (node.is_array_of_tables() && nearestField(std::string(key.str()), knownQuizFields()) == field::Questions)
            return &node;
    return nullptr;
}

void SourceReader::readQuestions(const toml::table& root, QuizSource& source) {
    const toml::node* node = questionsNode(root);
    if (!node) {
        error(0, field::Questions, "aucune question : ajoutez des blocs [[question]]");
        return;
    }
    const toml::array* array = node->as_array();
    // Rejects, for example, `question = "..."` or an inline array of values.
    if (!array || !array->is_array_of_tables()) {
        error(lineOf(*node), field::Questions, "chaque question s'écrit dans un bloc [[question]]");
        return;
    }
    if (array->empty()) {
        error(lineOf(*node), field::Questions, "aucune question");
        return;
    }
    // The error points at the first table beyond the limit, yet every question is still read and
    // checked.
    if (array->size() > static_cast<std::size_t>(MaxQuestions))
        error(lineOf(*(*array)[MaxQuestions].as_table()), field::Questions,
              std::to_string(array->size()) + " questions : un quiz en a au plus " + std::to_string(MaxQuestions));
    int number = 0;
    // as_table() cannot fail here, since the array was confirmed to hold only tables.
    for (const toml::node& element : *array) readQuestion(*element.as_table(), ++number, source);
}

void SourceReader::readRewardCodes(const toml::table& root, QuizSource& source) {
    // Depends on readQuestions having run first, to know how many codes are due.
    std::size_t questions = source.content.questions.size();
    const toml::node* node = quizField(root, field::Codes);
    if (!node) {
        error(0, field::Codes,
              questions ? "champ obligatoire manquant : un code par score, de 1 à " + std::to_string(questions)
                        : std::string("champ obligatoire manquant : un code par score"));
        return;
    }
    rewardCodesLine_ = lineOf(*node);
    const toml::array* array = node->as_array();
    if (!array) {
        error(lineOf(*node), field::Codes, "doit être une liste de textes : codes = [\"...\", \"...\"]");
        return;
    }
    // No code at all, or only empty ones, is a quiz without reward codes: no score shows one.
    const bool none = std::all_of(array->begin(), array->end(), [](const toml::node& element) {
        const auto* code = element.as_string();
        return code && code->get().empty();
    });
    if (none) {
        // One empty code per question keeps the list the same length as the questions.
        source.rewardCodes.assign(questions, std::string());
        return;
    }
    // With no questions, the count has nothing to be compared against and the missing questions
    // are already reported.
    if (array->size() != questions && questions > 0)
        error(lineOf(*node), field::Codes,
              std::to_string(array->size()) + (array->size() == 1 ? " code pour " : " codes pour ") +
                  std::to_string(questions) + " questions : il faut un code par score, de 1 à " +
                  std::to_string(questions));
    int index = 0;
    for (const toml::node& element : *array) {
        ++index;
        // Codes may hold pipes; other texts refuse them.
        std::string code = text(element, SourcePlace(0, field::Codes, index), LineBreaks::Refused, Pipes::Allowed);
        source.rewardCodes.push_back(code);
    }
}

void SourceReader::read(const toml::table& root, QuizSource& source) {
    // questionTables_ must be set before the first quizField call. The kind, answer count and hint
    // mode must come before the questions, which depend on them.
    checkKeys(root, knownQuizFields(), 0);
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
    // The title is the only mandatory header field; the others read as empty when absent.
    if (!quizField(root, field::Title)) error(0, field::Title, "champ obligatoire manquant");
    auto header = [&](const char* key) {
        const toml::node* node = quizField(root, key);
        return node ? text(*node, key, LineBreaks::Refused, Pipes::Refused) : std::string();
    };
    c.title = header(field::Title);
    c.author = header(field::Author);
    c.subtitle = header(field::Subtitle);
    c.answerCaption1 = header(field::Caption1);
    c.answerCaption2 = header(field::Caption2);

    readQuestions(root, source);
    readRewardCodes(root, source);
    // The cross-field checks run last, once every value they compare is known.
    checkHintModeShows(root, source);
    checkTextFits(root, source);
}

}  // namespace

QuizSource readQuizSourceText(std::string_view text, const std::string& displayName,
                              const std::filesystem::path& folder, Diagnostics& diagnostics) {
    QuizSource source;
    source.file = displayName;
    source.folder = folder;
    toml::table root;
    // On a TOML syntax error only the file name and folder are set, and the parser's diagnostics
    // explain why.
    if (!parseQuizToml(text, displayName, root, diagnostics)) return source;
    SourceReader(displayName, diagnostics).read(root, source);
    return source;
}

QuizSource readQuizSourceBytes(std::string_view bytes, const std::string& displayName,
                               const std::filesystem::path& folder, Diagnostics& diagnostics) {
    DecodedSource decoded = decodeSourceBytes(bytes);
    // An encoding that cannot be read gives an empty source with one error.
    if (!decoded.refusal.empty()) {
        diagnostics.error(displayName, 0, "", decoded.refusal);
        QuizSource source;
        source.file = displayName;
        source.folder = folder;
        return source;
    }
    // A source not in UTF-8 is still read, with a warning giving the note.
    if (!decoded.note.empty()) diagnostics.warning(displayName, 0, "", decoded.note);
    return readQuizSourceText(decoded.utf8, displayName, folder, diagnostics);
}

QuizSource readQuizSource(const std::filesystem::path& file, const std::string& displayName, Diagnostics& diagnostics) {
    std::vector<uint8_t> bytes;
    std::string reason;
    // The read is capped at MaxTextFileBytes. On failure the folder is left empty, since no media
    // will be looked up.
    if (!readFileBytes(file, MaxTextFileBytes, bytes, reason)) {
        diagnostics.error(displayName, 0, "", "impossible de lire le fichier du quiz : " + reason);
        QuizSource source;
        source.file = displayName;
        return source;
    }
    // Media paths in the source are resolved against the folder that holds the quiz file.
    return readQuizSourceBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), displayName,
                               file.parent_path(), diagnostics);
}
