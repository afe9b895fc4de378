/*
 * Turns toml++'s English parse errors into French advice, and scans a source before it is parsed
 * for what the parser must not meet. frenchTomlError strips the "Error while parsing <context>: "
 * prefix, then picks a message from the context and the reason's wording, tailored by the source
 * line (an accented key, curly quotes, a backslash path). scanSourceText walks the whole text with
 * tomlStep, tracking the open brackets and whether a key or a value is being written, and stops at
 * the first problem with its line.
 */
#include "builder/toml_errors_fr.h"

#include "builder/source_format.h"

#include "builder/char_names.h"
#include "builder/toml_spans.h"

namespace {

// Advice shared by several value messages below, appended after their own explanation.
const char* const WriteTextInQuotes =
    "mettez le texte entre guillemets droits \"…\" (par exemple titre = \"Mon quiz\")";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Only the end drops '\r', so the last character of a CR LF line goes too.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The key an author began the line with: everything before '=', ':' or a blank.
std::string_view leadingKey(std::string_view line) {
    line = trimmed(line);
    // For "titre: x" this gives "titre"; a line without any of these characters is returned whole.
    std::size_t end = line.find_first_of("=: \t");
    return line.substr(0, end);
}

// The value after '=' on the line, trimmed.
std::string_view valueOf(std::string_view line) {
    std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
}

bool hasNonAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The character the parser quotes in "saw 'x'", as it wrote it.
std::string_view sawText(std::string_view reason) {
    // The last occurrence counts: in "expected '=', saw ':'" this yields ":"; the 5 skips "saw '"
    // itself.
    std::size_t at = reason.rfind("saw '");
    if (at == std::string_view::npos) return {};
    std::string_view rest = reason.substr(at + 5);
    if (!rest.empty() && rest.back() == '\'') rest.remove_suffix(1);
    return rest;
}

std::string keyMessage(std::string_view line, std::string_view saw) {
    std::string_view key = leadingKey(line);
    // An accented key is checked first, whatever the parser saw, and the message spells the key
    // without its accents.
    if (hasNonAscii(key)) return "les noms de champs s'écrivent sans accent : " + withoutAccents(key);
    if (saw == ":") return "écrivez « = » entre le nom du champ et sa valeur (par exemple titre = \"Mon quiz\")";
    // "\n" is the two characters the parser quotes for a line break: the key ended the line.
    if (saw == "\\n" || saw.empty()) return "il manque « = » et une valeur après le nom du champ " + std::string(key);
    if (saw == " " || saw == "\\t")
        return "un nom de champ s'écrit en un seul mot, sans espace ni accent, suivi de « = » "
               "(par exemple sous_titre = \"…\")";
    return "un nom de champ ne s'écrit qu'avec des lettres sans accent, des chiffres, « _ » et « - », "
           "suivi de « = » et de sa valeur";
}

std::string valueMessage(std::string_view line) {
    std::string_view value = valueOf(line);
    // The value's first character picks the message; « gets its own wording and the other listed
    // code points are the curly quotes.
    char32_t first = firstCodePoint(std::string(value));
    if (first == 0x00AB || first == 0x201C || first == 0x201D || first == 0x2018 || first == 0x2019 || first == 0x201E)
        return std::string("les guillemets ") + (first == 0x00AB ? "« »" : "courbes") +
               " ne délimitent pas un texte : " + WriteTextInQuotes;
    // A value starting with '#' is a comment in TOML, so a bare colour such as #FF0000 is shown
    // back in quotes.
    if (startsWith(value, "#"))
        return std::string("une couleur est un texte : écrivez couleur = \"") + std::string(value) + "\"";
    if (value.empty()) return "valeur manquante après « = » : " + std::string(WriteTextInQuotes);
    return WriteTextInQuotes;
}

// The path between the first pair of double quotes of the line, written
// with `separator` between its folders.
std::string quotedPath(std::string_view line, char separator) {
    std::string_view value = valueOf(line);
    std::string path = "images/photo.jpg";
    if (value.size() >= 2 && value.front() == '"') {
        std::size_t close = value.find('"', 1);
        path = std::string(value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    // Both separators are rewritten, so images\photo.jpg gives images/photo.jpg for the quoted
    // form and images\photo.jpg for the apostrophe form.
    for (char& c : path)
        if (c == '\\' || c == '/') c = separator;
    return path;
}

std::string escapeMessage(std::string_view line) {
    return "une barre « \\ » entre guillemets commence un caractère spécial : dans un chemin, écrivez « / » (\"" +
           quotedPath(line, '/') + "\") ou mettez le chemin entre apostrophes ('" + quotedPath(line, '\\') +
           "') ; dans un texte, une barre s'écrit \\\\";
}

// The parser counts columns in characters; the control character is found
// in the line itself instead. None on the line: the line break ended an
// unclosed text.
std::string controlMessage(std::string_view line, const char* where) {
    // Stops at the first byte below 0x20 other than a tab, or at DEL; bytes of 0x80 and up pass,
    // as parts of UTF-8 letters.
    std::size_t at = 0;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) >= 0x20 || line[at] == '\t') && line[at] != 0x7F)
        ++at;
    if (at == line.size())
        return std::string("guillemet fermant manquant : ") + where +
               " doit se fermer sur la même ligne (sur plusieurs lignes, écrivez \"\"\"…\"\"\")";
    char32_t cp = static_cast<unsigned char>(line[at]);
    return std::string("caractère invisible interdit dans ") + where + " : " + describeCharacter(cp) +
           " ; retirez-le (un retour à la ligne s'écrit \\n)";
}

}  // namespace

std::string frenchTomlError(std::string_view description, std::string_view line) {
    std::string_view reason = description;
    std::string_view context;
    // Splits "Error while parsing string: control character ..." into the context "string" and the
    // reason after ": "; 20 is the prefix's length. A description without the prefix keeps an
    // empty context.
    if (startsWith(reason, "Error while parsing ")) {
        reason.remove_prefix(20);
        std::size_t colon = reason.find(": ");
        if (colon != std::string_view::npos) {
            context = reason.substr(0, colon);
            reason.remove_prefix(colon + 2);
        }
    }
    std::string_view saw = sawText(reason);

    // Checks run from the most specific to the most general, so their order decides which message
    // a description gets.
    if (contains(reason, "invalid utf-8"))
        return "ce fichier n'est pas en UTF-8 : enregistrez-le en UTF-8 (Bloc-notes : Fichier, Enregistrer sous, "
               "Encodage : UTF-8)";
    if (context == "string" || context == "literal string" || context == "multi-line string" ||
        context == "multi-line literal string") {
        // Inside any of the four kinds of text, an unclosed quote, a control character and a bad
        // escape each get their own advice.
        if (contains(reason, "end-of-file"))
            return "guillemet fermant manquant : le texte n'est fermé nulle part avant la fin du fichier";
        if (contains(reason, "control character")) return controlMessage(line, "un texte entre guillemets");
        if (contains(reason, "escape sequence")) return escapeMessage(line);
    }
    // Bad unicode escapes, recognised either by context or by the reason's wording.
    if (context == "unicode scalar sequence" || contains(reason, "U+10FFFF") || contains(reason, "surrogates"))
        return "code de caractère mal écrit : \\u s'écrit avec 4 chiffres hexadécimaux (\\u00E9 pour é) ; "
               "une barre « \\ » dans un texte s'écrit \\\\";
    if (context == "comment" && contains(reason, "control character")) return controlMessage(line, "un commentaire");
    if (startsWith(reason, "expected '=', saw")) return keyMessage(line, saw);
    // A line the parser cannot start reading: an accented key still gets key advice, and a lone
    // '=' gets a missing-name message.
    if (startsWith(reason, "expected bare key starting character") || startsWith(reason, "expected keys, tables")) {
        if (hasNonAscii(leadingKey(line))) return keyMessage(line, saw);
        if (saw == "=") return "nom de champ manquant avant « = »";
        return "ligne incompréhensible : chaque ligne est un champ (nom = valeur), un en-tête [[question]] "
               "ou un commentaire commençant par #";
    }
    if (startsWith(reason, "expected value, saw") || contains(reason, "could not determine value type"))
        return valueMessage(line);
    // Something follows a complete value or header: a header line is told to stand alone, a value
    // line is advised on quotes inside a text.
    if (startsWith(reason, "expected a comment or whitespace")) {
        if (context == "table header" || startsWith(trimmed(line), "["))
            return "texte en trop après l'en-tête : écrivez [[question]] seul sur sa ligne";
        return "texte en trop après la valeur : un guillemet à l'intérieur d'un texte s'écrit \\\" "
               "(ou mettez le texte entre apostrophes : 'Le \"grand\" quiz')";
    }
    // These reasons get the two-bracket advice before the general redefinition branch below, which
    // would name the field.
    if (contains(reason, "cannot redefine existing array 'question'") || contains(reason, "as table"))
        return "chaque question commence par [[question]], avec deux crochets de chaque côté";
    if (startsWith(reason, "cannot redefine existing")) {
        std::size_t open = reason.find('\'');
        std::size_t close = reason.find('\'', open + 1);
        std::string name = open != std::string_view::npos && close != std::string_view::npos
                               ? std::string(reason.substr(open + 1, close - open - 1))
                               : std::string(leadingKey(line));
        return "le champ « " + name +
               " » est déjà écrit plus haut : gardez-le une seule fois (chaque question "
               "commence par son propre [[question]])";
    }
    if (context == "table header" || context == "array-of-tables header" || startsWith(trimmed(line), "["))
        return "en-tête mal écrit : chaque question commence par une ligne [[question]]";
    if (context == "array") {
        if (contains(reason, "end-of-file")) return "liste non fermée : il manque « ] » (codes = [\"UN\", \"DEUX\"])";
        if (contains(reason, "saw comma")) return "virgule en trop dans la liste";
        return "dans une liste, séparez les éléments par des virgules : codes = [\"UN\", \"DEUX\"]";
    }
    if (context == "inline table") return "accolade fermante « } » manquante";
    if (contains(reason, "after '\\r'"))
        return "retour chariot isolé : enregistrez le fichier avec des fins de ligne ordinaires";
    if (contains(reason, "nested value depth")) return "trop de listes imbriquées les unes dans les autres";
    if (context == "boolean") return "valeur incompréhensible : " + std::string(WriteTextInQuotes);
    // Number errors are matched by context or by typical wording, and the message also reminds how
    // to write a text.
    if (contains(context, "integer") || contains(context, "floating-point") || context == "number" ||
        contains(reason, "underscore") || contains(reason, "leading zero") || contains(reason, "digit"))
        return "nombre mal écrit : un nombre s'écrit en chiffres, sans zéro au début (par exemple 2) ; "
               "pour un texte, " +
               std::string(WriteTextInQuotes);
    if (contains(context, "date") || contains(context, "time"))
        return "valeur lue comme une date ou une heure mal écrite : " + std::string(WriteTextInQuotes);
    if (contains(reason, "end-of-file"))
        return "le fichier s'arrête au milieu d'une valeur : vérifiez les guillemets et les crochets de cette ligne";
    // The fallback keeps the promise that no English reaches the author.
    return "erreur de syntaxe : vérifiez les guillemets droits \"…\", le signe « = » et les crochets de cette ligne";
}

namespace {

bool isBareKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A table header must name a key right after its brackets; toml++ 3.3 only
// asserts it (and, built without assertions, assumes it).
bool headerStartsWithKey(std::string_view text, std::size_t bracket) {
    // Skips the second bracket of [[ and any blanks after it.
    std::size_t i = bracket + 1;
    if (i < text.size() && text[i] == '[') ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size()) return true;  // the parser reports the end of the file itself
    char c = text[i];
    // A bare key, a quoted key or ']' lets the header through to the parser.
    return isBareKeyCharacter(c) || c == '"' || c == '\'' || c == ']';
}

}  // namespace

SourceScanProblem scanSourceText(std::string_view text) {
    TomlSpan span = TomlSpan::Code;
    int line = 1;
    std::size_t lineStart = 0;
    std::string brackets;  // the open '[' and '{', innermost last
    // Where a key is being written (a line's start, a header, an inline
    // table's entry) as opposed to a value, and the dots met in it so far.
    bool inKey = true;
    int keyDots = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
            // The newline goes through tomlStep too, ending a one-line text or a comment; outside
            // any open bracket the next line begins a key again, while inside a multi-line list or
            // inline table it does not.
            span = tomlStep(text, i, span);
            if (span == TomlSpan::Code && brackets.empty()) {
                inKey = true;
                keyDots = 0;
            }
            continue;
        }
        if (span == TomlSpan::Code) {
            // A '[' that is the first non-blank of its line in code starts a header, checked here
            // before the parser reads it.
            if (c == '[' && trimmed(text.substr(lineStart, i - lineStart)).empty() && !headerStartsWithKey(text, i))
                return {line, "en-tête mal écrit : chaque question commence par une ligne [[question]]"};
            // toml++ 3.3 asserts that an array element never starts with '}'.
            if (c == '[' || c == '{') {
                brackets.push_back(c);
                // The 17th bracket open at once stops the scan.
                if (brackets.size() > MaxNesting)
                    return {line, "trop de listes imbriquées les unes dans les autres (" + std::to_string(MaxNesting) +
                                      " au plus)"};
            }
            if ((c == ']' || c == '}') && !brackets.empty()) {
                // A '}' closing a '[' is stopped here so that the parser never meets it.
                if (c == '}' && brackets.back() == '[')
                    return {line, "liste mal fermée : une liste se ferme par « ] » (codes = [\"UN\", \"DEUX\"])"};
                brackets.pop_back();
            }
            // '=' starts a value, '}' ends an inline table, and a ']' that closes the last open
            // bracket ends a header or a top-level list; after these, dots are no longer counted.
            if (c == '=' || c == '}' || (c == ']' && brackets.empty())) inKey = false;
            // An inline table's opening brace or a comma inside it starts a new key.
            if (c == '{' || (c == ',' && !brackets.empty() && brackets.back() == '{')) {
                inKey = true;
                keyDots = 0;
            }
            // The eighth dot of one key, a ninth part, stops the scan: a.b.c.d.e.f.g.h.i fails
            // while a.b.c.d.e.f.g.h passes.
            if (c == '.' && inKey && ++keyDots >= MaxKeyParts)
                return {line, "nom à plus de " + std::to_string(MaxKeyParts) +
                                  " parties séparées par des points : un quiz n'emploie que des noms simples, "
                                  "comme titre = \"Mon quiz\" ou [[question]]"};
            // Outside a text, a letter beyond ASCII is a mistake of the author's: said in their words.
            if (static_cast<unsigned char>(c) >= 0x80) {
                // The whole line, without its line break or CR, is what the key and value messages
                // read.
                std::size_t end = text.find('\n', lineStart);
                std::string_view lineText =
                    text.substr(lineStart, end == std::string_view::npos ? end : end - lineStart);
                if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
                std::string_view before = text.substr(lineStart, i - lineStart);
                std::string message;
                // What precedes the byte on its line picks the message: a '[' start means a
                // header, no '=' yet means a key, otherwise a value.
                if (trimmed(before).substr(0, 1) == "[")
                    message = "en-tête mal écrit : chaque question commence par une ligne [[question]]";
                else if (before.find('=') == std::string_view::npos)
                    message = keyMessage(lineText, "");
                else
                    message = valueMessage(lineText);
                return {line, message};
            }
        }
        // Each character reaches tomlStep only after the checks, and `i` may move there past a
        // triple quote or an escaped character.
        span = tomlStep(text, i, span);
    }
    return {};
}
