/*
 * Counts, places and formats diagnostics, and shortens long lists of them. formatDiagnostic
 * produces "file:line: erreur : place : message", using placeText for the place and visibleText to
 * escape control bytes. summarisedLines sorts by line and shows at most perKind lines per kind of
 * problem, adding one line that counts the hidden rest. kindOf's reduced wording decides what
 * counts as the same kind.
 */
#include "builder/diagnostics.h"

#include "builder/source_format.h"

#include <algorithm>
#include <map>

bool Diagnostics::hasErrors() const { return errorCount() > 0; }

int Diagnostics::errorCount() const {
    int count = 0;
    for (const Diagnostic& d : items) count += d.severity == Severity::Error;
    return count;
}

bool operator==(const SourcePlace& a, const SourcePlace& b) {
    return a.question == b.question && a.field == b.field && a.item == b.item;
}

std::string placeText(const SourcePlace& place) {
    // The reward codes are counted one by one: "code 4".
    if (place.question == 0 && place.item > 0 && place.field == field::Codes)
        return "code " + std::to_string(place.item);
    // For example, question 3, a field, and item 2 give "question 3, <field> (2)".
    std::string text =
        place.question > 0 ? "question " + std::to_string(place.question) + ", " + place.field : place.field;
    if (place.item > 0) text += " (" + std::to_string(place.item) + ")";
    return text;
}

std::string formatDiagnostic(const Diagnostic& d) {
    std::string text = d.file;
    if (d.line > 0) text += ":" + std::to_string(d.line);
    text += d.severity == Severity::Error ? ": erreur : " : ": attention : ";
    // where() is only shown when it is non-empty.
    if (const std::string where = d.where(); !where.empty()) text += visibleText(where) + " : ";
    return text + visibleText(d.message);
}

std::string visibleText(const std::string& text) {
    std::string shown;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static const char Hex[] = "0123456789ABCDEF";
            shown += "\\u00";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

namespace {

// What problems of one kind share: their field and their wording without the
// numbers (line, question) and without the author's text quoted in it.
std::string kindOf(const Diagnostic& d) {
    std::string kind = d.severity == Severity::Error ? "E" : "W";
    bool quoted = false;
    for (const std::string* part : {&d.place.field, &d.message}) {
        kind += '|';
        for (std::size_t i = 0; i < part->size(); ++i) {
            const char c = (*part)[i];
            // In UTF-8, « and » are two bytes each: « starts a quoted span, » ends it, and the
            // second byte is skipped. A straight double quote toggles the span, and quoted is
            // reset before the message is read.
            if (part->compare(i, 2, "«") == 0 || part->compare(i, 2, "»") == 0) {
                quoted = part->compare(i, 2, "«") == 0;
                ++i;
                continue;
            }
            if (c == '"') quoted = !quoted;
            // Dropping digits and quoted text makes "question 4 (« PARIS »)" and "question 7 («
            // LYON »)" reduce to the same key.
            if (quoted || (c >= '0' && c <= '9')) continue;
            kind += c;
        }
        quoted = false;
    }
    return kind;
}

}  // namespace

std::vector<std::string> summarisedLines(const Diagnostics& diagnostics, std::size_t perKind) {
    std::vector<Diagnostic> sorted = diagnostics.items;
    // stable_sort keeps the original order within a line, and line-0 diagnostics come first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    std::map<std::string, std::size_t> total, seen;
    // A first pass counts each kind, so the note can give how many lines stay hidden.
    for (const Diagnostic& d : sorted) ++total[kindOf(d)];
    std::vector<std::string> lines;
    for (const Diagnostic& d : sorted) {
        const std::string kind = kindOf(d);
        const std::size_t n = ++seen[kind];
        if (n <= perKind) lines.push_back(formatDiagnostic(d));
        if (n != perKind || total[kind] == perKind) continue;
        const std::size_t rest = total[kind] - perKind;
        const bool error = d.severity == Severity::Error;
        const std::string others = error ? " autres erreurs" : " autres avertissements";
        // The participle agrees with the noun: "montrées" for erreurs, "montrés" for
        // avertissements.
        lines.push_back(d.file + ": … et " + std::to_string(rest) + others + " du même genre, qui ne sont pas montré" +
                        (error ? "es" : "s"));
    }
    return lines;
}
