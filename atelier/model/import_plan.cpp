/*
 * Prepares questions brought in from a spreadsheet or from files for insertion into the quiz.
 * planImport puts each row's file name into a media field and decides three things: whether the
 * import replaces a lone blank question, whether a text quiz takes the kind of the media, and
 * whether hints should be shown. It then resolves every media name to an absolute path through a
 * FolderLookup that lists each folder once. importCommand turns the plan into one undoable step
 * that swaps whole documents, and importPreview describes the plan in French for the author to
 * confirm.
 */
#include "atelier/model/import_plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "atelier/model/media_names.h"
#include "builder/file_io.h"
#include "builder/french_words.h"
#include "builder/media_path.h"
#include "content/quiz.h"

namespace fs = std::filesystem;

namespace {

// The files of one folder by their names folded, read once however many rows look there.
struct FolderNames {
    std::multimap<std::string, fs::path> byName;  // "chat.jpg"
    std::multimap<std::string, fs::path> byStem;  // "chat", media files only
};

class FolderLookup {
public:
    // The one file `written` names in `folder`, or none (not there, or several fit).
    std::optional<fs::path> find(const fs::path& folder, const std::string& written) {
        // The exact path is tried first. Otherwise the name, folded, is matched among the files of
        // its own folder, which may be a subfolder that the written name gives.
        const fs::path exact = mediaFilePath(folder, written);
        std::error_code error;
        if (fs::is_regular_file(exact, error)) return exact;
        const FolderNames& names = namesIn(exact.parent_path());
        const std::string wanted = foldName(pathToUtf8(exact.filename()));
        // A folded name that fits two files finds none rather than picking one.
        if (auto one = onlyOne(names.byName, wanted)) return one;
        // Only a name with no media extension, such as "chat", may match a media file by its stem;
        // "chat" then finds chat.jpg when that is the folder's only media file with that stem.
        if (mediaFieldOfName(wanted) == nullptr) return onlyOne(names.byStem, wanted);
        return std::nullopt;
    }

private:
    static std::optional<fs::path> onlyOne(const std::multimap<std::string, fs::path>& names, const std::string& key) {
        auto [first, last] = names.equal_range(key);
        if (first == last || std::next(first) != last) return std::nullopt;
        return first->second;
    }

    // The folder's entry is made before listing, so a folder that cannot be read is cached as
    // empty and is not tried again. A listing error stops the listing and keeps what was read so
    // far.
    const FolderNames& namesIn(const fs::path& folder) {
        auto known = folders_.find(folder);
        if (known != folders_.end()) return known->second;
        FolderNames& names = folders_[folder];
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            const std::string name = pathToUtf8(it->path().filename());
            names.byName.emplace(foldName(name), it->path());
            // Only files with a media extension are indexed by stem, so a stem search never finds
            // a spreadsheet or a text file.
            if (mediaFieldOfName(name)) names.byStem.emplace(foldName(pathToUtf8(it->path().stem())), it->path());
        }
        return names;
    }

    std::map<fs::path, FolderNames> folders_;
};

bool anyHint(const std::vector<Record>& questions) {
    return std::any_of(questions.begin(), questions.end(),
                       [](const Record& q) { return !fieldText(q, field::Hint).empty(); });
}

int kindOfMediaField(const std::string& name) {
    // Any field other than sound or video, picture included, counts as a picture.
    return name == field::Sound ? KindSound : name == field::Video ? KindVideo : KindPicture;
}

std::optional<fs::path> findFile(FolderLookup& lookup, const std::vector<fs::path>& folders,
                                 const std::string& written) {
    for (const fs::path& folder : folders)
        if (std::optional<fs::path> file = lookup.find(folder, written)) return file;
    return std::nullopt;
}

MediaSearch findMediaWith(FolderLookup& lookup, std::vector<Record>& questions, const std::vector<fs::path>& folders) {
    MediaSearch search;
    std::map<std::string, std::optional<fs::path>> seen;  // one search per name however many rows give it
    for (Record& question : questions) {
        for (const std::string& name : MediaFields) {
            auto cell = question.find(name);
            // Only text cells are looked at; an absent, empty or non-text cell is skipped.
            auto* written = cell == question.end() ? nullptr : std::get_if<std::string>(&cell->second);
            if (!written || written->empty()) continue;
            auto known = seen.find(*written);
            if (known == seen.end()) {
                const std::optional<fs::path> file = findFile(lookup, folders, *written);
                known = seen.emplace(*written, file).first;
                ++search.named;
                if (file)
                    ++search.found;
                else
                    search.missing.push_back(*written);
            }
            // Found names are rewritten as absolute paths, and missing ones stay as written so the
            // preview can name them. A name given by several rows is counted only once in named,
            // found or missing.
            if (known->second) *written = pathToUtf8(fs::absolute(*known->second));
        }
    }
    return search;
}

}  // namespace

MediaSearch findMedia(std::vector<Record>& questions, const std::vector<fs::path>& folders) {
    FolderLookup lookup;
    return findMediaWith(lookup, questions, folders);
}

bool isBlankQuestion(const Record& question) {
    // A question with no field at all is also blank, while any number, yes/no or list field makes
    // it not blank.
    return std::all_of(question.begin(), question.end(), [](const auto& field) {
        const auto* text = std::get_if<std::string>(&field.second);
        return text && text->empty();
    });
}

ImportPlan planImport(const Document& d, std::vector<Record> questions, const std::vector<std::string>& files,
                      const std::vector<fs::path>& folders) {
    ImportPlan plan;
    // An empty document, or one whose only question is blank, as newDocument makes it, is replaced
    // rather than added to.
    plan.replacesBlank = d.questions.empty() || (d.questions.size() == 1 && isBlankQuestion(d.questions.front()));
    const int kind = documentKind(d);
    FolderLookup lookup;

    // Files named in a column of no kind go where their names say, else where the quiz's kind says.
    std::map<int, int> mediaKinds;
    // Rows beyond the shorter of the two lists are left alone.
    for (std::size_t q = 0; q < questions.size() && q < files.size(); ++q) {
        if (files[q].empty()) continue;
        const char* named = mediaFieldOfName(files[q]);
        std::string field = named ? named : kind != KindText ? mediaFieldOf(kind) : field::Picture;
        if (!named) {
            // "chat": the file found decides.
            if (std::optional<fs::path> file = findFile(lookup, folders, files[q]))
                if (const char* found = mediaFieldOfName(pathToUtf8(file->filename()))) field = found;
        }
        // A row that already fills that field keeps its own value; the file column does not
        // overwrite it.
        if (!questions[q].count(field)) questions[q][field] = files[q];
    }
    for (const Record& q : questions)
        for (const char* name : {field::Picture, field::Sound, field::Video})
            if (!fieldText(q, name).empty()) ++mediaKinds[kindOfMediaField(name)];

    // A text quiz with no question yet takes the kind of the files brought, the most named.
    if (kind == KindText && plan.replacesBlank && !mediaKinds.empty()) {
        // max_element keeps the first of several equal counts, so a tie goes to the kind that
        // comes first in the map's order.
        auto most = std::max_element(mediaKinds.begin(), mediaKinds.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        plan.kind = most->first;
    }
    const int newKind = plan.kind.value_or(kind);
    // When the imported rows hold hints but the quiz shows none, HintShowLabel is proposed if
    // fieldsInUse says the new kind uses the hint box in that mode, and HintShowMessage otherwise.
    if (anyHint(questions) && documentHintMode(d) == HintNone)
        plan.hintMode = fieldsInUse(newKind, HintShowLabel).hint ? HintShowLabel : HintShowMessage;

    // The same lookup is reused, so folders already listed while the files were placed are not
    // listed again.
    plan.media = findMediaWith(lookup, questions, folders);
    plan.questions = std::move(questions);
    return plan;
}

namespace {

// Replaces the whole document by another and back: an import changes
// settings and questions at once, and one snapshot keeps the step exact.
class ReplaceDocument : public Command {
public:
    ReplaceDocument(Document before, Document after, int concerned)
        : before_(std::move(before)), after_(std::move(after)), concerned_(concerned) {}
    int apply(Document& d) override {
        d = after_;
        return concerned_;
    }
    int revert(Document& d) override {
        d = before_;
        // The index is clamped to the last question of the restored document. With 5 questions
        // before an import of 3, apply gives 5 and revert gives 4; with an empty document before,
        // revert gives -1, the settings.
        return std::min(concerned_, static_cast<int>(d.questions.size()) - 1);
    }
    std::string name() const override { return "l'importation"; }

private:
    Document before_;
    Document after_;
    int concerned_;
};

}  // namespace

CommandPtr importCommand(const Document& d, const ImportPlan& plan, bool showHints) {
    // An empty plan gives no command, so History::run changes nothing.
    if (plan.questions.empty()) return nullptr;
    Document after = d;
    if (plan.replacesBlank) after.questions.clear();
    // first is counted after the clearing, so it is the index of the first imported question: 0
    // when the blank question is replaced.
    const int first = static_cast<int>(after.questions.size());
    after.questions.insert(after.questions.end(), plan.questions.begin(), plan.questions.end());
    if (plan.kind) after.settings[field::Kind] = std::string(kindName(*plan.kind));
    // A proposed kind is always written, but the hint mode only when showHints is true.
    if (plan.hintMode && showHints) after.settings[field::HintMode] = std::string(hintModeName(*plan.hintMode));
    return std::make_unique<ReplaceDocument>(d, std::move(after), first);
}

namespace {

constexpr std::size_t PreviewRows = 8;
constexpr std::size_t PreviewCellChars = 40;
constexpr std::size_t MissingNamed = 10;

std::string shortCell(const std::string& text) {
    std::string line = text;
    for (char& c : line)
        if (c == '\n') c = ' ';
    // Cut on a character boundary: UTF-8 continuation bytes are 10xxxxxx.
    if (line.size() > PreviewCellChars) {
        // Lengths are counted in bytes, not characters. If byte 40 continues a character that
        // began at byte 39, cut moves back to 39 and that whole character is dropped before the
        // ellipsis.
        std::size_t cut = PreviewCellChars;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line = line.substr(0, cut) + "…";
    }
    return line;
}

std::string fileNameOf(const std::string& written) {
    const std::size_t slash = written.find_last_of("/\\");
    // Both separators are accepted, whichever system wrote the names in the spreadsheet.
    return slash == std::string::npos ? written : written.substr(slash + 1);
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
    // Any separator other than a tab or a comma is named as a semicolon.
    return separator == '\t' ? "tabulation" : separator == ',' ? "virgule" : "point-virgule";
}

// How the atelier's form names a field, for the author to recognise her columns.
const char* fieldWords(const std::string& name) {
    static const std::map<std::string, const char*> words = {
        {field::Answer, "réponse"},
        {field::Answer2, "réponse 2"},
        {field::Text, "texte de la question"},
        {field::Hint, "indice"},
        {field::Hint2, "second indice"},
        {field::Picture, "image"},
        {field::AnswerPicture, "image réponse"},
        {field::Sound, "son"},
        {field::Video, "vidéo"},
        {FileColumn, "fichier (image, son ou vidéo)"},
    };
    auto found = words.find(name);
    // A field with no words here shows as empty after its heading.
    return found == words.end() ? "" : found->second;
}

std::string listOf(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " et " : ", ") + items[i];
    return out;
}

}  // namespace

std::string importPreview(const SpreadsheetImport& import, const ImportPlan& plan, const std::string& fileName) {
    const std::size_t count = plan.questions.size();
    std::string out = fileName + " : " + countOf(static_cast<long long>(count), "question", "questions") +
                      " à importer (" + encodingName(import.encoding) + ", séparateur " +
                      separatorName(import.separator) + ").";
    std::vector<std::string> understood;
    // Columns mapped to no field have an empty name and are left out.
    for (std::size_t c = 0; c < import.columns.size() && c < import.headings.size(); ++c)
        if (!import.columns[c].empty())
            understood.push_back("« " + import.headings[c] + " » : " + fieldWords(import.columns[c]));
    if (!understood.empty()) out += "\nColonnes lues : " + listOf(understood) + ".";

    if (plan.media.named > 0) {
        out += "\n\nFichiers trouvés : " + std::to_string(plan.media.found) + " sur " +
               std::to_string(plan.media.named) + ".";
        if (!plan.media.missing.empty()) {
            std::vector<std::string> names;
            for (std::size_t i = 0; i < plan.media.missing.size() && i < MissingNamed; ++i)
                names.push_back(fileNameOf(plan.media.missing[i]));
            // At most 10 missing names are listed: 13 missing gives ten names followed by a count
            // of the 3 others.
            const std::size_t more = plan.media.missing.size() - names.size();
            if (more) names.push_back(countOf(static_cast<long long>(more), "autre", "autres"));
            out += " " + std::string(plan.media.missing.size() == 1 ? "Introuvable" : "Introuvables") + " : " +
                   listOf(names) +
                   ". Cherchés à côté du tableau et dans le dossier du quiz : indiquez le dossier où ils sont.";
        }
    }

    std::vector<std::string> changes;
    if (plan.replacesBlank) changes.push_back("les questions importées remplacent la question vide du quiz");
    if (plan.kind) changes.push_back(std::string("le quiz devient un quiz ") + kindName(*plan.kind));
    if (plan.hintMode)
        changes.push_back(
            "le quiz ne montre pas encore d'indices : il peut les montrer après une bonne réponse "
            "(case à cocher ci-dessous)");
    if (!changes.empty()) out += "\n";
    for (const std::string& change : changes) out += "\n– " + change + ".";

    if (count > 0) out += "\n";
    for (std::size_t i = 0; i < count && i < PreviewRows; ++i) {
        const Record& q = plan.questions[i];
        std::string detail = fieldText(q, field::Text);
        // A question with no text shows its first media file name, taking picture before sound and
        // sound before video.
        for (const char* media : {field::Picture, field::Sound, field::Video})
            if (detail.empty()) detail = fileNameOf(fieldText(q, media));
        out += "\n" + std::to_string(i + 1) + ". " + shortCell(fieldText(q, field::Answer)) +
               (detail.empty() ? "" : " : " + shortCell(detail));
    }
    // Only the first 8 questions are listed; with 20, a closing line counts the 12 others.
    if (count > PreviewRows)
        out += "\n… et " + countOf(static_cast<long long>(count - PreviewRows), "autre", "autres") + ".";
    if (!import.problems.empty()) out += "\n";
    for (const std::string& problem : import.problems) out += "\n" + problem;
    return out;
}
