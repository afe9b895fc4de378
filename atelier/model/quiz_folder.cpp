#include "atelier/model/quiz_folder.h"

#include <algorithm>

#include "builder/file_io.h"

namespace fs = std::filesystem;

namespace {

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

std::string slashed(const fs::path& relative) {
    std::string name = pathToUtf8(relative);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

}  // namespace

std::string copyIntoQuizFolder(const fs::path& file, const fs::path& quizFolder, std::string& reason) {
    fs::path media = quizFolder / MediaFolderName;
    fs::path from = file.parent_path();
    if (sameFolder(from, quizFolder)) return slashed(file.filename());
    if (sameFolder(from, media)) return slashed(fs::path(MediaFolderName) / file.filename());
    std::error_code error;
    fs::create_directories(media, error);
    fs::path target = media / file.filename();
    for (int n = 2; fs::exists(target, error); ++n)
        target = media / fs::path(file.stem().native() + fs::path(" (" + std::to_string(n) + ")").native() +
                                  file.extension().native());
    if (!fs::copy_file(file, target, error)) {
        reason = "impossible de copier " + pathToUtf8(file) + " dans " + pathToUtf8(media) + " : " + error.message();
        return {};
    }
    return slashed(fs::path(MediaFolderName) / target.filename());
}

fs::path extractionFolderFor(const fs::path& executable, const fs::path& chosen) {
    std::error_code error;
    if (fs::is_directory(chosen, error) && fs::is_empty(chosen, error) && !error) return chosen;
    const fs::path& base = chosen;
    std::string stem = pathToUtf8(executable.stem());
    fs::path folder = base / pathFromUtf8(stem + " (source)");
    for (int n = 2; fs::exists(folder, error); ++n)
        folder = base / pathFromUtf8(stem + " (source " + std::to_string(n) + ")");
    return folder;
}
