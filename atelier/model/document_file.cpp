/*
 * Converts between quiz source text and a Document, and checks a document with the builder's
 * reader. Reading parses the TOML with the builder's parser and makes each top-level key a
 * settings field and each [[question]] table a question record. It refuses any value that is not a
 * text, an integer, a yes/no or a list of texts or integers. Writing puts the known fields in the
 * builder's order and every other field after them. Checking serialises the document first, so it
 * judges exactly the text a save would write.
 */
#include "atelier/model/document_file.h"

#include <algorithm>
#include <sstream>

#include "builder/answer_warnings.h"
#include "builder/file_io.h"
#include "builder/media_files.h"
#include "builder/quiz_source.h"
#include "builder/size_limits.h"
#include "builder/source_encoding.h"
#include "builder/toml_parser.h"
#include "builder/toml_spans.h"
#include "builder/web_checks.h"

namespace {

int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

std::string unsupported(const std::string& displayName, const toml::node& node, const std::string& where) {
    return displayName + ":" + std::to_string(lineOf(node)) + " : " + where +
           " : valeur que l'atelier ne sait pas modifier (texte, nombre, oui/non, liste de textes ou de nombres "
           "attendu)";
}

// Order matters here. A non-empty array whose elements are all integers becomes a number list. Any
// other array, the empty one included, must hold only strings, so `codes = []` reads as an empty
// text list, like newDocument's codes, and [1, "a"] fails. Floats, dates and tables give false.
bool valueOf(const toml::node& node, FieldValue& value) {
    if (const auto* text = node.as_string()) {
        value = text->get();
    } else if (const auto* number = node.as_integer()) {
        value = number->get();
    } else if (const auto* flag = node.as_boolean()) {
        value = flag->get();
    } else if (const auto* array = node.as_array(); array && array->is_homogeneous<int64_t>() && !array->empty()) {
        std::vector<int64_t> numbers;
        for (const toml::node& element : *array) numbers.push_back(element.as_integer()->get());
        value = std::move(numbers);
    } else if (array) {
        std::vector<std::string> items;
        for (const toml::node& element : *array) {
            const auto* item = element.as_string();
            if (!item) return false;
            items.push_back(item->get());
        }
        value = std::move(items);
    } else {
        return false;
    }
    return true;
}

// Copies every key of the table except `skip` into the record. It stops at the first value valueOf
// refuses, and the reason names the line and `where` followed by the key, so a document never
// opens with a field silently dropped.
bool recordOf(const toml::table& table, const std::string& displayName, const std::string& where, Record& record,
              std::string& reason, const char* skip = nullptr) {
    for (auto&& [key, node] : table) {
        std::string name(key.str());
        if (skip && name == skip) continue;
        FieldValue value;
        if (!valueOf(node, value)) {
            reason = unsupported(displayName, node, where + name);
            return false;
        }
        record[name] = std::move(value);
    }
    return true;
}

std::string formatted(const toml::node& node) {
    std::ostringstream out;
    out << toml::toml_formatter{node, toml::format_flags::allow_unicode_strings};
    return out.str();
}

std::string valueText(const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return formatted(toml::value<std::string>(*text));
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* numbers = std::get_if<std::vector<int64_t>>(&value)) {
        std::string out = "[";
        for (std::size_t i = 0; i < numbers->size(); ++i) out += (i ? ", " : "") + std::to_string((*numbers)[i]);
        return out + "]";
    }
    const auto& items = std::get<std::vector<std::string>>(value);
    // One item a line: reward codes are long lists.
    std::string out = "[\n";
    // TOML accepts a comma after the last item, so every item line has the same form.
    for (const std::string& item : items) out += "  " + formatted(toml::value<std::string>(item)) + ",\n";
    return out + "]";
}

// TOML bare keys are ASCII letters, digits, '_' and '-'. Any other name, such as one with an
// accent or a space, is written quoted.
bool bareKey(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Fields named in `order` come first, in that order. Fields outside it follow in the map's
// alphabetical order, so fields the atelier does not know are written too and survive a save.
void writeRecord(std::string& out, const Record& record, const std::vector<std::string>& order) {
    auto put = [&out](const std::string& name, const FieldValue& value) {
        out += (bareKey(name) ? name : formatted(toml::value<std::string>(name))) + " = " + valueText(value) + "\n";
    };
    for (const std::string& name : order) {
        auto found = record.find(name);
        if (found != record.end()) put(name, found->second);
    }
    for (const auto& [name, value] : record)
        if (std::find(order.begin(), order.end(), name) == order.end()) put(name, value);
}

}  // namespace

bool documentFromText(std::string_view text, const std::string& displayName, OpenedSource& opened,
                      std::string& reason) {
    toml::table root;
    Diagnostics diagnostics;
    if (!parseQuizToml(text, displayName, root, diagnostics)) {
        reason = formatDiagnostic(diagnostics.items.front());
        return false;
    }
    Document document;
    // The questions key is left out of the settings and read separately below.
    if (!recordOf(root, displayName, "", document.settings, reason, field::Questions)) return false;
    if (const toml::node* questions = root.get(field::Questions)) {
        const toml::array* array = questions->as_array();
        // Requiring an array of tables is what lets the loop below dereference as_table() with no
        // further check.
        if (!array || !array->is_array_of_tables()) {
            reason = displayName + ":" + std::to_string(lineOf(*questions)) +
                     " : question : chaque question s'écrit dans un bloc [[question]]";
            return false;
        }
        int number = 0;
        for (const toml::node& element : *array) {
            Record question;
            if (!recordOf(*element.as_table(), displayName, "question " + std::to_string(++number) + ", ", question,
                          reason))
                return false;
            document.questions.push_back(std::move(question));
        }
    }
    // `opened` is written only after every record has been read, so a failure leaves it as it was;
    // encodingNote is set by openDocument, not here.
    opened.document = std::move(document);
    opened.hasComments = tomlHasComments(text);
    return true;
}

bool openDocument(const std::filesystem::path& file, OpenedSource& opened, std::string& reason) {
    std::vector<uint8_t> bytes;
    std::string displayName = pathToUtf8(file.filename());
    std::string why;
    if (!readFileBytes(file, MaxTextFileBytes, bytes, why)) {
        reason = "Impossible de lire " + pathToUtf8(file) + " : " + why + ".";
        return false;
    }
    // Read as the builder reads it: UTF-16 and Windows-1252 too.
    const DecodedSource decoded =
        decodeSourceBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded.refusal.empty()) {
        reason = displayName + " : " + decoded.refusal;
        return false;
    }
    if (!documentFromText(decoded.utf8, displayName, opened, reason)) return false;
    opened.encodingNote = decoded.note;
    return true;
}

std::string documentText(const Document& document) {
    std::string out;
    // QuizFields and QuestionFields give the field order; the questions key itself appears only as
    // the [[question]] headers.
    writeRecord(out, document.settings, QuizFields);
    for (const Record& question : document.questions) {
        out += "\n[[" + std::string(field::Questions) + "]]\n";
        writeRecord(out, question, QuestionFields);
    }
    return out;
}

bool saveDocument(const std::filesystem::path& file, const Document& document, std::string& reason) {
    std::string text = documentText(document);
    return writeFileAtomic(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), reason);
}

Diagnostics checkDocument(const Document& document, const std::string& displayName,
                          const std::filesystem::path& folder) {
    Diagnostics diagnostics;
    const QuizSource source = readQuizSourceText(documentText(document), displayName, folder, diagnostics);
    // What the build says, but for what only decoding the pictures tells.
    if (!source.content.questions.empty()) warnAboutAnswers(source, diagnostics);
    checkQuizMedia(source, diagnostics);
    // The web checks summarise the media files on disk, and they run only when the earlier checks
    // found no error.
    if (!diagnostics.hasErrors()) warnForWeb(source, mediaSummariesOfFiles(source), diagnostics);
    return diagnostics;
}

bool tomlHasComments(std::string_view text) {
    // tomlStep classifies byte i from the span before it and tracks strings, so a '#' inside
    // quotes does not count; the first byte found in a comment span ends the scan.
    TomlSpan span = TomlSpan::Code;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((span = tomlStep(text, i, span)) == TomlSpan::Comment) return true;
    return false;
}
