/*
 * Moves media files into a quiz's folder and picks folder and file names. copyInto is the one
 * copier. It leaves files already in the quiz folder or its media folder where they are; otherwise
 * it copies them into the media folder under a free name and reports what it created. gatherMedia
 * runs it over every question's media fields, copies each outside file once, and rolls everything
 * back through undoGathering if one copy fails. bringImportedMedia does the same for imported rows
 * holding full paths, but goes on past failures. fileSafeName and newQuizPath derive a new quiz's
 * folder and file from its title.
 */
#include "atelier/model/quiz_folder.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "builder/file_io.h"
#include "builder/media_path.h"

namespace fs = std::filesystem;

namespace {

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Both paths must exist before equivalent is asked, so a missing folder counts as a different
    // one.
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

std::string slashed(const fs::path& relative) {
    std::string name = pathToUtf8(relative);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The file's place inside the folder ("photos/chat.jpg"), or empty when it is outside.
std::string placeInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    // Both paths are made canonical first so that links and ".." compare correctly; a relative
    // path that starts with "..", or any error, means the file is outside.
    fs::path relative = fs::weakly_canonical(file, error).lexically_relative(fs::weakly_canonical(folder, error));
    if (error || relative.empty() || *relative.begin() == "..") return {};
    return slashed(relative);
}

}  // namespace

namespace {

// The copy of `copyIntoQuizFolder`, telling the file it made (empty when
// none was needed) and whether it made the media folder.
std::string copyInto(const fs::path& file, const fs::path& quizFolder, fs::path& made, bool& madeFolder,
                     std::string& reason) {
    fs::path media = quizFolder / MediaFolderName;
    fs::path from = file.parent_path();
    made.clear();
    madeFolder = false;
    // A file directly in the quiz folder or in its media folder is named where it is, with no copy
    // made and `made` left empty.
    if (sameFolder(from, quizFolder)) return slashed(file.filename());
    if (sameFolder(from, media)) return slashed(fs::path(MediaFolderName) / file.filename());
    std::error_code error;
    // The media folder is created only when absent, and madeFolder records that, so a failed copy
    // or an undo can remove it.
    if (!fs::is_directory(media, error)) {
        fs::create_directories(media, error);
        if (error) {
            reason = "impossible de créer le dossier " + displayPath(media) + " : " + frenchSystemError(error);
            return {};
        }
        madeFolder = true;
    }
    fs::path target = media / file.filename();
    // A taken name gets a number: "chat.jpg" becomes "chat (2).jpg", then "chat (3).jpg", until a
    // name is free.
    for (int n = 2; fs::exists(target, error); ++n)
        target = media / fs::path(file.stem().native() + fs::path(" (" + std::to_string(n) + ")").native() +
                                  file.extension().native());
    std::string why;
    if (!copyFileAtomic(file, target, why)) {
        reason = "impossible de copier " + displayPath(file) + " dans " + displayPath(media) + " : " + why;
        // Only a folder this call made is removed; removing a directory fails unless it is empty.
        if (madeFolder) fs::remove(media, error);
        madeFolder = false;
        return {};
    }
    made = target;
    return slashed(fs::path(MediaFolderName) / target.filename());
}

}  // namespace

std::string copyIntoQuizFolder(const fs::path& file, const fs::path& quizFolder, std::string& reason) {
    fs::path made;
    bool madeFolder = false;
    // What copyInto made is dropped, so this caller cannot roll the copy back.
    return copyInto(file, quizFolder, made, madeFolder, reason);
}

fs::path extractionFolderFor(const fs::path& executable, const fs::path& chosen) {
    std::error_code error;
    // An empty chosen folder is used as it is; an error from either test leaves it unused.
    if (fs::is_directory(chosen, error) && fs::is_empty(chosen, error) && !error) return chosen;
    const fs::path& base = chosen;
    std::string stem = pathToUtf8(executable.stem());
    // Otherwise a new folder is made inside the chosen one, named after the executable: "quiz.exe"
    // gives "quiz (source)", then "quiz (source 2)" and so on.
    fs::path folder = base / pathFromUtf8(stem + " (source)");
    for (int n = 2; fs::exists(folder, error); ++n)
        folder = base / pathFromUtf8(stem + " (source " + std::to_string(n) + ")");
    return folder;
}

bool gatherMedia(const Document& document, const fs::path& fromFolder, const fs::path& quizFolder,
                 GatheredMedia& gathered, std::string& problem) {
    // gathered is reset first, so on false it holds nothing and on true only this run's work.
    gathered = {};
    std::vector<MediaName>& names = gathered.names;
    // Keyed by canonical path, so questions naming the same file by different spellings share one
    // copy.
    std::map<fs::path, std::string> copied;  // by the file's full path: one copy each
    for (std::size_t q = 0; q < document.questions.size(); ++q) {
        for (const std::string& field : MediaFields) {
            std::string written = fieldText(document.questions[q], field);
            if (written.empty()) continue;
            fs::path file = mediaFilePath(fromFolder, written);
            std::error_code error;
            // A file that is not found keeps its written name and is not recorded.
            if (!fs::is_regular_file(file, error)) continue;  // the check names it; nothing to carry
            std::string name = placeInside(file, quizFolder);
            if (name.empty()) {
                fs::path key = fs::weakly_canonical(file, error);
                auto known = copied.find(key);
                if (known != copied.end()) {
                    name = known->second;
                } else {
                    fs::path made;
                    bool madeFolder = false;
                    name = copyInto(file, quizFolder, made, madeFolder, problem);
                    if (name.empty()) {
                        // Every copy made so far, and the media folder if this run made it, is
                        // removed before returning false, with problem already set by copyInto.
                        undoGathering(gathered);
                        gathered = {};
                        return false;
                    }
                    if (!made.empty()) gathered.copies.push_back(made);
                    if (madeFolder) gathered.madeFolder = quizFolder / MediaFolderName;
                    copied[key] = name;
                }
            }
            // Only names that change are recorded, as a 0-based question index, the field and the
            // new name.
            if (name != written) names.push_back({static_cast<int>(q), field, name});
        }
    }
    return true;
}

void undoGathering(const GatheredMedia& gathered) {
    std::error_code ignored;
    for (const fs::path& copy : gathered.copies) fs::remove(copy, ignored);
    // The copies go first, so the folder can be empty when its removal is tried.
    if (!gathered.madeFolder.empty()) fs::remove(gathered.madeFolder, ignored);  // only when left empty
}

void bringImportedMedia(std::vector<Record>& questions, const std::optional<fs::path>& quizFolder,
                        std::vector<std::string>& problems) {
    if (!quizFolder) return;                  // not saved yet: the full paths stay until saving gathers them
    // Keyed by the path as written, not made canonical.
    std::map<fs::path, std::string> brought;  // one copy of a file however many rows name it
    for (Record& question : questions) {
        for (const std::string& field : MediaFields) {
            auto found = question.find(field);
            auto* written = found == question.end() ? nullptr : std::get_if<std::string>(&found->second);
            if (!written || written->empty()) continue;
            const fs::path file = pathFromUtf8(*written);
            std::error_code error;
            // Relative names are left alone: only absolute paths to existing regular files are
            // copied.
            if (!file.is_absolute() || !fs::is_regular_file(file, error)) continue;
            auto known = brought.find(file);
            std::string name = known != brought.end() ? known->second : std::string();
            if (name.empty()) {
                std::string reason;
                name = copyIntoQuizFolder(file, *quizFolder, reason);
                // A failed copy is reported and its field keeps the full path, while the other
                // fields go on.
                if (name.empty()) {
                    problems.push_back(reason);
                    continue;
                }
                brought[file] = name;
            }
            *written = name;
        }
    }
}

std::string fileSafeName(const std::string& title) {
    constexpr std::size_t MaxNameBytes = 60;
    std::string name;
    for (char c : title) {
        // Control bytes and the characters listed here become blanks, and runs of blanks collapse
        // to one: "Ferme : animaux?" gives "Ferme animaux " before trimming.
        const bool refused =
            static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        const char kept = refused ? ' ' : c;
        if (kept == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += kept;
    }
    if (name.size() > MaxNameBytes) {
        // If the byte at 60 is a continuation byte, cut walks back to its lead byte and drops the
        // whole character, so the name stays at most 60 bytes.
        std::size_t cut = MaxNameBytes;  // on a character boundary: UTF-8 continuation bytes are 10xxxxxx
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
    if (name.empty()) return "Mon quiz";
    // A name that windowsNameProblem objects to is prefixed with "Quiz ".
    if (!windowsNameProblem(pathFromUtf8(name)).empty()) return "Quiz " + name;
    return name;
}

fs::path newQuizPath(const fs::path& documents, const std::string& title) {
    const std::string name = fileSafeName(title);
    const fs::path zelto = documents / "Zelto";
    // The first numbered folder that is absent or empty is taken, and the file inside keeps the
    // unnumbered name: with "Ferme" taken, the result is "Ferme (2)/Ferme.toml".
    for (int n = 1;; ++n) {
        const fs::path folder = zelto / pathFromUtf8(n == 1 ? name : name + " (" + std::to_string(n) + ")");
        std::error_code error;
        if (!fs::exists(folder, error) || fs::is_empty(folder, error)) return folder / pathFromUtf8(name + ".toml");
    }
}
