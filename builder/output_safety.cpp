/*
 * Decides whether a build or an extraction may write where it was told. refuseBuildOutput checks
 * the name against Windows rules, then the protected files, then the folder, and only last reads
 * an existing file to see whether Zelto wrote it as the same kind of output. The recognisers look
 * for a player's two dialog templates, the generator mark near a page's top, or the comment at the
 * start of a zip's comment field.
 */
#include "builder/output_safety.h"

#include "builder/file_io.h"
#include "builder/pe_image.h"
#include "builder/resource_directory.h"
#include "builder/scorm_package.h"
#include "builder/size_limits.h"
#include "builder/web_page.h"
#include "builder/zip_writer.h"
#include "content/resource_contract.h"

namespace fs = std::filesystem;

namespace {

// Resource type 5 is the standard Windows dialog resource type.
constexpr uint16_t DialogResourceType = 5;

}  // namespace

bool isZeltoExecutable(const std::vector<uint8_t>& bytes) {
    PeImage pe;
    std::vector<ResourcePlace> resources;
    std::string ignored;
    // Bytes that do not parse as a PE image with resources are not a player; the reason is
    // dropped.
    if (!readPeImage(bytes.data(), bytes.size(), pe, ignored)) return false;
    if (!findResourcePlaces(bytes.data(), bytes.size(), pe, resources, ignored)) return false;
    // A player carries both of its dialog templates: the question panel and the header panel.
    ResourceName dialog = ResourceName::fromId(DialogResourceType);
    return findResource(resources, dialog, IDD_QUESTION_PANEL) && findResource(resources, dialog, IDD_HEADER_PANEL);
}

// equivalent() needs both files to exist; otherwise, or when it fails, the paths are compared once
// weakly_canonical has resolved what exists of them.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        bool same = fs::equivalent(a, b, ec);
        if (!ec) return same;
    }
    std::error_code ecA, ecB;
    fs::path canonicalA = fs::weakly_canonical(a, ecA);
    fs::path canonicalB = fs::weakly_canonical(b, ecB);
    return !ecA && !ecB && canonicalA == canonicalB;
}

bool isZeltoWebPage(const std::vector<uint8_t>& bytes) {
    // Only the first 4096 bytes are searched, so the mark must sit near the top of the page.
    const std::size_t head = bytes.size() < 4096 ? bytes.size() : 4096;
    const std::string_view start(reinterpret_cast<const char*>(bytes.data()), head);
    return start.find(WebPageGenerator) != std::string_view::npos;
}

bool isZeltoScormPackage(const std::vector<uint8_t>& bytes) {
    // rfind from position 0 tests whether the zip comment starts with the package comment.
    return zipComment(bytes).rfind(ScormPackageComment, 0) == 0;
}

std::string refuseBuildOutput(const fs::path& output, QuizOutput kind,
                              const std::vector<ProtectedFile>& protectedFiles) {
    const std::string name = displayPath(output);
    // The quiz is a Windows program, and its page goes to Windows PCs too, whichever system builds them.
    if (std::string problem = windowsNameProblem(output); !problem.empty()) return problem;
    const std::string extension = outputExtension(kind);
    // The suggestion keeps the stem with the kind's extension; when that is the output itself,
    // "-quiz" goes before the extension, so quiz plus extension becomes quiz-quiz plus extension.
    fs::path suggestion = output.parent_path() / (pathToUtf8(output.stem()) + extension);
    if (suggestion == output) suggestion = output.parent_path() / (pathToUtf8(output.stem()) + "-quiz" + extension);
    // Checked before anything else on disk, so the refusal names the protected file's role.
    for (const ProtectedFile& p : protectedFiles)
        if (sameFile(output, p.path))
            return name + " est " + p.role + " : il ne sera pas remplacé ; choisissez un autre nom de sortie, " +
                   "par exemple " + displayPath(suggestion);
    std::error_code ec;
    if (fs::is_directory(output, ec))
        return name + " est un dossier : indiquez le fichier à écrire, par exemple " +
               displayPath(output / ("quiz" + extension));
    fs::path folder = output.parent_path();
    // An empty parent means the current folder, which is not checked.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return "le dossier " + displayPath(folder) + " n'existe pas : créez-le d'abord, ou choisissez un autre dossier";
    // A file that does not exist yet may be written once the checks above passed.
    if (!fs::exists(output, ec)) return {};
    if (isReadOnlyFile(output)) return name + " est en lecture seule : il ne sera pas remplacé";
    std::vector<uint8_t> existing;
    std::string unreadable;
    // A file larger than MaxQuizBytes fails this read and is refused as unreadable.
    if (!readFileBytes(output, MaxQuizBytes, existing, unreadable))
        return name + " existe déjà et ne peut pas être lu (" + unreadable + ") : il ne sera pas remplacé";
    // Only an existing output of the kind being built may be replaced: a Zelto page where a quiz
    // is to go is refused.
    const bool ours = kind == QuizOutput::WebPage        ? isZeltoWebPage(existing)
                      : kind == QuizOutput::ScormPackage ? isZeltoScormPackage(existing)
                                                         : isZeltoExecutable(existing);
    const char* what = kind == QuizOutput::WebPage        ? "une page de quiz Zelto"
                       : kind == QuizOutput::ScormPackage ? "un paquet SCORM de Zelto"
                                                          : "un quiz Zelto";
    if (!ours)
        return name + " existe déjà et n'est pas " + what + " : il ne sera pas remplacé ; choisissez un autre " +
               "nom, ou supprimez ce fichier vous-même s'il ne sert plus";
    return {};
}

std::string refusePlayer(const fs::path& player, const std::vector<uint8_t>& bytes) {
    // Only the executable's structure is checked, through its two dialog templates.
    if (isZeltoExecutable(bytes)) return {};
    return displayPath(player) + " n'est pas un lecteur Zelto (zelto.exe) : indiquez le lecteur avec --player, " +
           "ou placez zelto.exe à côté de zelto-build";
}

std::string refuseExtractFolder(const fs::path& folder, const fs::path& executable,
                                const std::vector<std::string>& names, bool force) {
    std::error_code ec;
    // Every name is checked even when the folder does not exist yet, through sameFile's fallback
    // comparison.
    for (const std::string& n : names)
        if (sameFile(folder / pathFromUtf8(n), executable))
            return "le quiz extrait remplacerait " + displayPath(executable) +
                   " lui-même : choisissez un autre dossier";
    if (!fs::exists(folder, ec)) return {};
    if (!fs::is_directory(folder, ec)) return displayPath(folder) + " existe et n'est pas un dossier";
    // With force, a non-empty folder is accepted and files of the same name get replaced.
    if (force || fs::is_empty(folder, ec)) return {};
    return "le dossier " + displayPath(folder) + " n'est pas vide : choisissez un dossier vide ou nouveau " +
           "(par exemple " + displayPath(folder / "extrait") + "), ou ajoutez --force pour remplacer les fichiers " +
           "du même nom";
}
