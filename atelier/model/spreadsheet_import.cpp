/*
 * Turns spreadsheet bytes into question records. The bytes are decoded to UTF-8, the separator is
 * picked from the header row, and the rows are split with quoted cells honoured. Header cells are
 * matched to fields, and each later row becomes a record. importSpreadsheet runs these steps in
 * that order. columnFieldNamed and headingKey decide what each header cell names. Problems are
 * gathered as French messages tagged with the spreadsheet's row number.
 */
#include "atelier/model/spreadsheet_import.h"

#include "builder/utf8.h"

#include <algorithm>
#include <array>

#include "builder/cp1252.h"

namespace {

// The UTF-8 byte order mark.
constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr char Separators[] = {'\t', ';', ','};  // the order ties are settled in

// The separator that occurs most often in the header row, outside quotes.
char detectSeparator(std::string_view text) {
    // Each count sits at the same index as its separator in Separators.
    std::array<int, 3> counts{};
    bool quoted = false;
    for (char c : text) {
        // A doubled quote toggles twice, so it leaves the state as it was.
        if (c == '"') quoted = !quoted;
        // Stops at the first line break outside quotes, so only the header row is counted.
        if (!quoted && (c == '\n' || c == '\r')) break;
        for (std::size_t k = 0; k < counts.size(); ++k)
            if (!quoted && c == Separators[k]) ++counts[k];
    }
    std::size_t best = 1;  // ';' when the header has one column
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > counts[best] || (counts[k] == counts[best] && counts[k] > 0 && k < best)) best = k;
    return Separators[best];
}

std::string trimmed(const std::string& s) {
    // Only spaces and tabs are trimmed. A cell made only of these becomes empty.
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// A heading as teachers write it, reduced to compare: case, accents, blanks,
// '_', '-' and apostrophes do not matter, a word's plural 's' neither, and a
// number glued to a word stands apart ("Réponses2" reads "reponse 2").
std::string headingKey(std::string_view heading) {
    std::string folded = foldName(heading);  // lower case, no accents, '-' for blanks and '_'
    std::vector<std::string> words;
    std::string word;
    auto endWord = [&] {
        // The plural 's' goes only from words of three or more characters, so a two-letter word
        // ending in 's' is kept.
        if (word.size() > 2 && word.back() == 's') word.pop_back();
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : folded) {
        const bool digit = c >= '0' && c <= '9';
        // These characters end a word and are dropped, as are the '-' that foldName puts for
        // blanks and '_'.
        if (c == '-' || c == '\'' || c == '.' || c == ':') {
            endWord();
        } else {
            // Moving between digits and other characters starts a new word. By foldName's rule
            // "Indice_2" becomes "indice 2".
            if (!word.empty() && digit != (word.back() >= '0' && word.back() <= '9')) endWord();
            word += c;
        }
    }
    endWord();
    std::string key;
    for (const std::string& w : words) key += (key.empty() ? "" : " ") + w;
    return key;
}

// Other words for the fields, beside their own names.
struct HeadingWord {
    // Lower case, without accents, words joined by single blanks.
    const char* words;  // as headingKey gives them
    const char* field;
};

// clang-format off
constexpr HeadingWord HeadingWords[] = {
    {"reponse 1", field::Answer}, {"bonne reponse", field::Answer},
    {"reponse attendue", field::Answer}, {"solution", field::Answer}, {"mot", field::Answer},
    {"reponse 2", field::Answer2}, {"seconde reponse", field::Answer2}, {"deuxieme reponse", field::Answer2},
    {"autre reponse", field::Answer2}, {"bonne reponse 2", field::Answer2},
    {"question", field::Text}, {"enonce", field::Text}, {"consigne", field::Text},
    {"intitule", field::Text},
    {"indice 1", field::Hint}, {"aide", field::Hint}, {"astuce", field::Hint},
    {"explication", field::Hint}, {"commentaire", field::Hint},
    {"indice 2", field::Hint2}, {"second indice", field::Hint2}, {"deuxieme indice", field::Hint2},
    {"photo", field::Picture}, {"illustration", field::Picture}, {"dessin", field::Picture},
    {"fichier image", field::Picture}, {"image question", field::Picture},
    {"image reponse", field::AnswerPicture}, {"photo reponse", field::AnswerPicture},
    {"image de la reponse", field::AnswerPicture},
    {"audio", field::Sound}, {"enregistrement", field::Sound}, {"fichier son", field::Sound},
    {"film", field::Video}, {"clip", field::Video}, {"fichier video", field::Video},
    {"fichier", FileColumn}, {"nom du fichier", FileColumn}, {"nom de fichier", FileColumn}, {"media", FileColumn},
    {"fichier media", FileColumn},
};
// clang-format on

std::string rowLabel(int row) { return "Ligne " + std::to_string(row) + " : "; }

}  // namespace

std::optional<std::string> columnFieldNamed(std::string_view heading) {
    // The first match wins: the exact field name, then a folded field name such as "Réponses",
    // then the word table.
    if (std::optional<std::string> exact = questionFieldNamed(heading)) return exact;
    const std::string key = headingKey(heading);
    for (const std::string& name : QuestionFields)  // "Réponses", "Images"
        if (key == headingKey(name)) return name;
    for (const HeadingWord& known : HeadingWords)
        if (key == known.words) return std::string(known.field);
    return std::nullopt;
}

std::string spreadsheetTextUtf8(std::string_view bytes, SpreadsheetEncoding& encoding) {
    // A mark followed by bytes that are not UTF-8 is a damaged file: read as
    // Windows-1252, so that the document still holds only valid UTF-8.
    if (bytes.substr(0, 3) == Bom && isValidUtf8(bytes.substr(3))) {
        encoding = SpreadsheetEncoding::Utf8WithBom;
        return std::string(bytes.substr(3));
    }
    if (isValidUtf8(bytes)) {
        encoding = SpreadsheetEncoding::Utf8;
        return std::string(bytes);
    }
    encoding = SpreadsheetEncoding::Windows1252;
    // Any text that is not valid UTF-8 is converted from Windows-1252.
    return cp1252ToUtf8(bytes);
}

bool splitRows(std::string_view s, char separator, std::vector<std::vector<std::string>>& rows,
               std::vector<int>& rowNumbers, std::string& problem) {
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool cellWasQuoted = false;
    int rowNumber = 1;
    int quoteRow = 0;
    auto endCell = [&] {
        // A quoted cell keeps its blanks exactly. An unquoted cell is trimmed.
        row.push_back(cellWasQuoted ? cell : trimmed(cell));
        cell.clear();
        cellWasQuoted = false;
    };
    auto endRow = [&] {
        endCell();
        // A row whose cells are all empty, such as ";;;", is left out. rowNumber still advances,
        // so later rows keep the numbers the spreadsheet shows.
        bool blank = std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
        if (!blank) {
            rows.push_back(std::move(row));
            rowNumbers.push_back(rowNumber);
        }
        row.clear();
        ++rowNumber;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote.
            if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (c == '\r') {
                // A CR or CRLF inside a quoted cell becomes a single '\n'. A lone '\n' is kept by
                // the last branch.
                cell += '\n';
                if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            } else {
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            cell.clear();
            quoted = true;
            cellWasQuoted = true;
            quoteRow = rowNumber;
        } else if (c == separator) {
            endCell();
        } else if (c == '\r' || c == '\n') {
            // CRLF counts as one row break.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            endRow();
        } else {
            cell += c;
        }
    }
    // The report names the row where the unclosed cell opened.
    if (quoted) {
        problem = rowLabel(quoteRow) + "un guillemet ouvre une cellule qui n'est jamais refermée.";
        return false;
    }
    // Ends a last row that has no final line break. After a trailing break, both cell and row are
    // empty and nothing more is added.
    if (!cell.empty() || !row.empty()) endRow();
    return true;
}

SpreadsheetImport importSpreadsheet(std::string_view bytes) {
    SpreadsheetImport result;
    // Decoding comes first, so that separator detection and splitting see only UTF-8.
    std::string text = spreadsheetTextUtf8(bytes, result.encoding);
    result.separator = detectSeparator(text);

    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowNumbers;
    std::string problem;
    // An unclosed quote stops the import: usable stays false and no question is read.
    if (!splitRows(text, result.separator, rows, rowNumbers, problem)) {
        result.problems.push_back(problem);
        return result;
    }
    if (rows.empty()) {
        result.problems.push_back(
            "Le fichier est vide : la première ligne doit nommer les colonnes (reponse, texte...).");
        return result;
    }

    // The header: each column is a question field, a file of any kind, or left out with a word.
    std::vector<std::string> names;
    // Only the first file column is used. Any later one is left out like an unknown column, though
    // its heading is still recorded.
    int fileColumn = -1;
    for (const std::string& cell : rows.front()) {
        const std::string heading = trimmed(cell);
        const std::optional<std::string> field = columnFieldNamed(heading);
        if (field && *field == FileColumn && fileColumn < 0) fileColumn = static_cast<int>(names.size());
        // An unknown heading is reported but does not stop the import. An empty heading is left
        // out without a report.
        if (!field && !heading.empty())
            result.problems.push_back(rowLabel(rowNumbers.front()) + "la colonne « " + heading +
                                      " » n'est pas reprise (Zelto lit : réponse, réponse 2, question, indice, "
                                      "indice 2, photo, image réponse, son, vidéo, fichier).");
        // File columns never become record fields. Their cells are collected into `files` instead.
        names.push_back(field && *field != FileColumn ? *field : std::string());
        result.headings.push_back(field ? heading : std::string());
    }
    result.columns = names;
    if (fileColumn >= 0) result.columns[static_cast<std::size_t>(fileColumn)] = FileColumn;
    // Without an answer column, usable stays false and no row is read.
    if (std::find(names.begin(), names.end(), field::Answer) == names.end()) {
        result.problems.push_back(rowLabel(rowNumbers.front()) +
                                  "il manque la colonne des réponses : écrivez « Réponse » en tête de cette colonne.");
        return result;
    }
    result.usable = true;

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        int number = rowNumbers[r];
        // A row longer than the header is kept only when its extra cells are empty. Example: with
        // three columns, "a;b;c;" is kept. A shorter row simply lacks its last fields.
        if (cells.size() > names.size()) {
            bool extraEmpty = std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(names.size()), cells.end(),
                                          [](const std::string& c) { return c.empty(); });
            if (!extraEmpty) {
                result.problems.push_back(rowLabel(number) + std::to_string(cells.size()) +
                                          " cellules alors que l'en-tête a " + std::to_string(names.size()) +
                                          " colonnes ; ligne ignorée.");
                continue;
            }
        }
        Record question;
        for (std::size_t c = 0; c < cells.size() && c < names.size(); ++c)
            if (!names[c].empty() && !cells[c].empty()) question[names[c]] = cells[c];
        // A skipped row adds nothing to `files`, so `files` stays index by index with `questions`.
        if (fieldText(question, field::Answer).empty()) {
            result.problems.push_back(rowLabel(number) + "la cellule de la réponse est vide ; ligne ignorée.");
            continue;
        }
        // The cast of -1 is only read after fileColumn >= 0 has been checked.
        const std::size_t file = static_cast<std::size_t>(fileColumn);
        // A row too short to reach the file column gets an empty name.
        result.files.push_back(fileColumn >= 0 && file < cells.size() ? cells[file] : std::string());
        result.questions.push_back(std::move(question));
    }
    return result;
}
