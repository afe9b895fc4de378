#include "atelier/model/spreadsheet_import.h"

#include "builder/utf8.h"

#include <algorithm>
#include <array>

#include "builder/cp1252.h"

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr char Separators[] = {'\t', ';', ','};  // the order ties are settled in

// The separator that occurs most often in the header row, outside quotes.
char detectSeparator(std::string_view text) {
    std::array<int, 3> counts{};
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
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
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string rowLabel(int row) { return "Ligne " + std::to_string(row) + " : "; }

}  // namespace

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
        row.push_back(cellWasQuoted ? cell : trimmed(cell));
        cell.clear();
        cellWasQuoted = false;
    };
    auto endRow = [&] {
        endCell();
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
            if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (c == '\r') {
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
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            endRow();
        } else {
            cell += c;
        }
    }
    if (quoted) {
        problem = rowLabel(quoteRow) + "un guillemet ouvre une cellule qui n'est jamais refermée.";
        return false;
    }
    if (!cell.empty() || !row.empty()) endRow();
    return true;
}

SpreadsheetImport importSpreadsheet(std::string_view bytes) {
    SpreadsheetImport result;
    std::string text = spreadsheetTextUtf8(bytes, result.encoding);
    result.separator = detectSeparator(text);

    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowNumbers;
    std::string problem;
    if (!splitRows(text, result.separator, rows, rowNumbers, problem)) {
        result.problems.push_back(problem);
        return result;
    }
    if (rows.empty()) {
        result.problems.push_back("Le fichier est vide : la première ligne doit nommer les colonnes (reponse, texte...).");
        return result;
    }

    // The header: each column is a question field, or ignored with a word.
    std::vector<std::string> names;
    for (const std::string& cell : rows.front()) {
        const std::optional<std::string> field = questionFieldNamed(trimmed(cell));
        const bool known = field.has_value();
        const std::string name = field.value_or("");
        if (!known && !trimmed(cell).empty())
            result.problems.push_back(rowLabel(rowNumbers.front()) + "colonne « " + trimmed(cell) +
                                      " » inconnue, ignorée (colonnes possibles : reponse, reponse_2, texte, indice, "
                                      "indice_2, image, image_reponse, son, video).");
        names.push_back(known ? name : std::string());
    }
    result.columns = names;
    if (std::find(names.begin(), names.end(), field::Answer) == names.end()) {
        result.problems.push_back(rowLabel(rowNumbers.front()) +
                                  "il manque la colonne « reponse » (la première ligne doit nommer les colonnes).");
        return result;
    }
    result.usable = true;

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        int number = rowNumbers[r];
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
        if (fieldText(question, field::Answer).empty()) {
            result.problems.push_back(rowLabel(number) + "la cellule « reponse » est vide ; ligne ignorée.");
            continue;
        }
        result.questions.push_back(std::move(question));
    }
    return result;
}

namespace {

constexpr std::size_t PreviewRows = 8;
constexpr std::size_t PreviewCellChars = 40;

std::string shortCell(const std::string& text) {
    std::string line = text;
    for (char& c : line)
        if (c == '\n') c = ' ';
    // Cut on a character boundary: UTF-8 continuation bytes are 10xxxxxx.
    if (line.size() > PreviewCellChars) {
        std::size_t cut = PreviewCellChars;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line = line.substr(0, cut) + "…";
    }
    return line;
}

const char* encodingName(SpreadsheetEncoding encoding) {
    switch (encoding) {
    case SpreadsheetEncoding::Utf8: return "UTF-8";
    case SpreadsheetEncoding::Utf8WithBom: return "UTF-8 avec BOM";
    case SpreadsheetEncoding::Windows1252: return "Windows-1252";
    }
    return "";
}

const char* separatorName(char separator) {
    return separator == '\t' ? "tabulation" : separator == ',' ? "virgule" : "point-virgule";
}

}  // namespace

std::string spreadsheetPreview(const SpreadsheetImport& import, const std::string& fileName) {
    std::size_t count = import.questions.size();
    std::string out = fileName + " : " + std::to_string(count) +
                      (count == 1 ? " question à importer" : " questions à importer") + " (" +
                      encodingName(import.encoding) + ", séparateur " + separatorName(import.separator) + ").";
    if (count > 0) out += "\n";
    for (std::size_t i = 0; i < count && i < PreviewRows; ++i) {
        const Record& q = import.questions[i];
        std::string detail = fieldText(q, field::Text);
        for (const char* media : {field::Picture, field::Sound, field::Video})
            if (detail.empty()) detail = fieldText(q, media);
        out += "\n" + std::to_string(i + 1) + ". " + shortCell(fieldText(q, field::Answer)) +
               (detail.empty() ? "" : " : " + shortCell(detail));
    }
    if (count > PreviewRows) out += "\n… et " + std::to_string(count - PreviewRows) + " autres.";
    if (!import.problems.empty()) out += "\n";
    for (const std::string& problem : import.problems) out += "\n" + problem;
    return out;
}
