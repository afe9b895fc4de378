// zelto-build: makes a quiz executable from a quiz source, recovers the
// source from a quiz executable, and tries typed answers against a quiz.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "builder/console.h"
#include "builder/file_io.h"
#include "builder/quiz_build.h"
#include "builder/quiz_extract.h"
#include "builder/size_limits.h"
#include "builder/try_answer.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;  // the quiz, the player or the output had a problem
constexpr int ExitUsage = 2;   // the command line was wrong

#ifdef _WIN32
// The example path in the usage text is spliced in by string-literal concatenation and follows the
// platform's path style.
#define ZELTO_EXAMPLE_FOLDER "C:\\Quiz\\"
#else
#define ZELTO_EXAMPLE_FOLDER "~/quiz/"
#endif

// Printed for --help, and after a one-line message when the command line is empty. The
// drag-and-drop paragraph exists only in Windows builds.
const char* const Usage =
    "Utilisation :\n"
    "  zelto-build QUIZ.toml [-o SORTIE.exe] [--player LECTEUR.exe] [--keep-originals]\n"
    "      fabrique un quiz exécutable à partir de sa source ; sans -o, il s'appelle\n"
    "      comme la source et se place à côté (quiz.toml donne quiz.exe)\n"
    "  zelto-build --web QUIZ.toml [-o PAGE.html]\n"
    "      fabrique une page web qui joue le quiz dans un navigateur, sans connexion\n"
    "      (ordinateur, Chromebook, tablette, téléphone) ; sans -o : quiz.html\n"
    "  zelto-build --scorm QUIZ.toml [-o PAQUET.zip]\n"
    "      fabrique un paquet SCORM 1.2 pour Moodle ou l'ENT, qui transmet le score ;\n"
    "      sans -o : quiz.zip\n"
    "  zelto-build --extract QUIZ.exe -o DOSSIER [--force]\n"
    "      retrouve la source (quiz.toml) et les médias d'un quiz exécutable, dans\n"
    "      un dossier vide ou nouveau (--force : dans un dossier qui a déjà des fichiers)\n"
    "  zelto-build --try QUIZ.toml N \"texte tapé\"\n"
    "      affiche le verdict que le lecteur donnerait à ce texte pour la question N\n"
    "      (pour un quiz à deux réponses : un verdict par case)\n"
    "  zelto-build --help | --version\n"
    "\n"
    "Options :\n"
    "  -o, --output CHEMIN   fichier ou dossier à écrire\n"
    "  --player CHEMIN       lecteur à copier (par défaut : zelto.exe à côté de\n"
    "                        zelto-build, sinon dist/zelto.exe)\n"
    "  --keep-originals      garde les JPEG tels quels (métadonnées comprises) au lieu\n"
    "                        de les réduire à la taille affichée (260 x 260 au plus)\n"
    "  --force               avec --extract : écrit dans un dossier qui n'est pas vide\n"
    "\n"
    "Exemple :\n"
    "  zelto-build " ZELTO_EXAMPLE_FOLDER "quiz.toml -o " ZELTO_EXAMPLE_FOLDER
    "capitales.exe\n"
#ifdef _WIN32
    "\n"
    "Sans terminal : faites glisser le fichier quiz.toml sur zelto-build.exe ;\n"
    "le quiz quiz.exe est fabriqué à côté de lui.\n"
#endif
    "\n"
    "Le format des quiz est décrit dans docs/guide-auteur.md.\n";

// Filled by parseCommand. `mode` picks what to do and `output` picks the build's format, so --web
// and --scorm only matter in Build mode and `force` only in Extract. A later mode flag replaces an
// earlier one.
struct Command {
    enum class Mode { Build, Extract, Try, Help, Version } mode = Mode::Build;
    QuizOutput output = QuizOutput::Executable;
    std::vector<std::string> positional;
    std::string outputPath;
    std::string player;
    bool keepOriginals = false;
    bool force = false;
};

int usageError(const std::string& message) {
    printError("zelto-build : " + message + "\n(zelto-build --help pour l'aide)\n");
    return ExitUsage;
}

// Returns an empty string when the command line is fine, else the problem.
std::string parseCommand(const std::vector<std::string>& args, Command& command) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value by advancing the loop's own index, so that
        // argument is not parsed again. Returns false when the option comes last, as with -o
        // alone.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h" || a == "/?") {
            command.mode = Command::Mode::Help;
        } else if (a == "--version" || a == "-V") {
            command.mode = Command::Mode::Version;
        } else if (a == "--web") {
            command.output = QuizOutput::WebPage;
        } else if (a == "--scorm") {
            command.output = QuizOutput::ScormPackage;
        } else if (a == "--extract") {
            command.mode = Command::Mode::Extract;
        } else if (a == "--try") {
            command.mode = Command::Mode::Try;
        } else if (a == "-o" || a == "--output") {
            if (!value(command.outputPath)) return "il manque le chemin après " + a;
        } else if (a == "--player") {
            if (!value(command.player)) return "il manque le chemin après --player";
        } else if (a == "--keep-originals") {
            command.keepOriginals = true;
        } else if (a == "--force") {
            command.force = true;
        } else if (a.size() > 1 && a[0] == '-' && command.mode != Command::Mode::Try) {
            return "option inconnue : " + a;
        } else {
            command.positional.push_back(a);
        }
    }
    return {};
}

// Uses the player file beside the builder's own executable when it is a regular file there;
// otherwise it uses dist/zelto.exe, relative to the current directory. The error_code overload
// turns a failed check into false instead of an exception.
std::string defaultPlayer() {
    std::string folder = executableFolder();
    if (!folder.empty()) {
        std::filesystem::path beside = pathFromUtf8(folder) / "zelto.exe";
        std::error_code ec;
        if (std::filesystem::is_regular_file(beside, ec)) return pathToUtf8(beside);
    }
    return "dist/zelto.exe";
}

// In the order of the file; problems without a line (a missing field, a
// size) come first; many of one kind are counted rather than listed.
void printDiagnostics(const Diagnostics& diagnostics) {
    for (const std::string& line : summarisedLines(diagnostics)) printError(line + "\n");
}

int runBuild(const Command& command) {
    // Build takes exactly one positional argument, the quiz source.
    if (command.positional.size() != 1) return usageError("indiquez un seul fichier de quiz");
    BuildRequest request;
    request.sourceName = command.positional[0];
    request.source = pathFromUtf8(command.positional[0]);
    // Without -o (a source dropped on the builder), the quiz goes beside its source.
    const std::string extension = outputExtension(command.output);
    // The default output is the source's folder and stem plus the format's extension from
    // outputExtension; an explicit -o path is used as given.
    std::string output =
        command.outputPath.empty()
            ? pathToUtf8(request.source.parent_path() / (pathToUtf8(request.source.stem()) + extension))
            : command.outputPath;
    // When the default name would be the source itself, writing would overwrite it, so -o is
    // required instead.
    if (command.outputPath.empty() && pathFromUtf8(output) == request.source)
        return usageError("indiquez le fichier à écrire avec -o SORTIE" + extension);
    request.output = pathFromUtf8(output);
    // An empty --player value also falls back to the default player.
    request.player = pathFromUtf8(command.player.empty() ? defaultPlayer() : command.player);
    request.media.keepOriginals = command.keepOriginals;
    request.kind = command.output;

    BuildOutcome outcome = buildQuiz(request);
    printDiagnostics(outcome.diagnostics);
    if (!outcome.failure.empty()) printError("zelto-build : " + outcome.failure + "\n");
    // When nothing was written, the error count is printed if there is one. Otherwise a generic
    // line is printed, unless the failure line already gave a reason. The exit code is 1 either
    // way.
    if (!outcome.written) {
        int errors = outcome.diagnostics.errorCount();
        if (errors)
            printError(std::to_string(errors) + (errors == 1 ? " erreur" : " erreurs") + " : rien n'a été écrit.\n");
        else if (outcome.failure.empty())
            printError("zelto-build : rien n'a été écrit.\n");
        return ExitFailed;
    }
    // The summary gives the written path, the question count and the size in bytes, plus the
    // number of pictures shrunk when there were any.
    std::string summary = output + " : " + std::to_string(outcome.questionCount) + " questions, " +
                          std::to_string(outcome.outputSize) + " octets";
    if (outcome.picturesFitted)
        summary += ", " + std::to_string(outcome.picturesFitted) + " image(s) réduite(s) à la taille affichée";
    printOut(summary + "\n");
    return ExitOk;
}

int runExtract(const Command& command) {
    if (command.positional.size() != 1) return usageError("indiquez un seul quiz exécutable à extraire");
    // Extract needs the executable and -o. Reading stops at MaxQuizBytes, and a read, extract or
    // write failure is printed with the file name.
    if (command.outputPath.empty()) return usageError("indiquez le dossier à écrire avec -o DOSSIER");
    std::vector<uint8_t> executable;
    std::filesystem::path file = pathFromUtf8(command.positional[0]);
    std::string reason;
    if (!readFileBytes(file, MaxQuizBytes, executable, reason)) {
        printError("zelto-build : " + command.positional[0] + " : " + reason + "\n");
        return ExitFailed;
    }
    ExtractedQuiz quiz;
    ExtractTarget target{pathFromUtf8(command.outputPath), file, command.force};
    // Because of ||, writeExtractedQuiz runs only after extractQuiz has succeeded, so a failed
    // extraction writes nothing.
    if (!extractQuiz(executable, quiz, reason) || !writeExtractedQuiz(quiz, target, reason)) {
        printError("zelto-build : " + command.positional[0] + " : " + reason + "\n");
        return ExitFailed;
    }
    // A warning from extraction is printed, but the exit code stays 0.
    if (!quiz.warning.empty())
        printError("zelto-build : " + command.positional[0] + " : attention : " + quiz.warning + "\n");
    printOut(command.outputPath + " : " + std::to_string(quiz.files.size()) + " fichier(s) écrit(s), dont " +
             ExtractedSourceName + "\n");
    return ExitOk;
}

int runTry(const Command& command) {
    if (command.positional.size() != 3)
        return usageError("--try attend QUIZ.toml, un numéro de question et le texte tapé");
    char* end = nullptr;
    long number = std::strtol(command.positional[1].c_str(), &end, 10);
    // The number must be a base-10 integer with nothing after it: 3 passes, while 3a or an empty
    // word is a usage error.
    if (command.positional[1].empty() || *end != '\0')
        return usageError("numéro de question invalide : " + command.positional[1]);
    Diagnostics diagnostics;
    std::filesystem::path file = pathFromUtf8(command.positional[0]);
    QuizSource source = readQuizSource(file, command.positional[0], diagnostics);
    // Errors in the source stop here and are printed in the same summarised form as in a build.
    if (diagnostics.hasErrors()) {
        printDiagnostics(diagnostics);
        return ExitFailed;
    }
    std::vector<TriedBox> verdicts;
    std::string reason;
    if (!tryAnswer(source, static_cast<int>(number), command.positional[2], verdicts, reason)) {
        printError("zelto-build : " + reason + "\n");
        return ExitFailed;
    }
    // A single verdict is printed bare; several are numbered from 1 as case 1, case 2 and so on.
    if (verdicts.size() == 1) {
        printOut(triedBoxText(verdicts[0]) + "\n");
    } else {
        for (std::size_t i = 0; i < verdicts.size(); ++i)
            printOut("case " + std::to_string(i + 1) + " : " + triedBoxText(verdicts[i]) + "\n");
    }
    return ExitOk;
}

int run(const std::vector<std::string>& args) {
    Command command;
    if (args.empty()) {
        printError(std::string("zelto-build : aucun fichier de quiz indiqué\n\n") + Usage);
        return ExitUsage;
    }
    std::string problem = parseCommand(args, command);
    if (!problem.empty()) return usageError(problem);
    // Help and Version answer before any file is looked at, so --help quiz.toml only prints the
    // help. Build, the default mode, falls through to runBuild.
    switch (command.mode) {
    case Command::Mode::Help: printOut(Usage); return ExitOk;
    case Command::Mode::Version: printOut("zelto-build " ZELTO_VERSION_TEXT "\n"); return ExitOk;
    case Command::Mode::Extract: return runExtract(command);
    case Command::Mode::Try: return runTry(command);
    case Command::Mode::Build: break;
    }
    return runBuild(command);
}

// The file the command is about, for a message that has no other place:
// the first argument that is not an option or an option's value.
std::string fileOfCommand(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The value after -o, --output or --player is skipped: with -o out.exe quiz.toml, the file
        // is quiz.toml, not out.exe.
        if (args[i] == "-o" || args[i] == "--output" || args[i] == "--player")
            ++i;
        else if (!args[i].empty() && args[i][0] != '-')
            return args[i];
    }
    return {};
}

// Set once in main before run, so onTerminate, which takes no arguments, can still name the file.
std::string commandFile;

std::string failureLine(const std::string& why) {
    // With commandFile quiz.toml and why X, the line reads zelto-build : quiz.toml : X; with no
    // file, the middle part is dropped.
    return "zelto-build : " + (commandFile.empty() ? std::string() : commandFile + " : ") + why + "\n";
}

// Whatever ends the program unexpectedly (a lack of memory in a worker
// thread) still ends it with a French line, never the library's English.
[[noreturn]] void onTerminate() {
    // std::_Exit ends the process at once, without destructors or atexit handlers, with exit code
    // 1.
    printError(failureLine(frenchCurrentFailure()));
    std::_Exit(ExitFailed);
}

}  // namespace

int main(int argc, char** argv) {
    // Installed first, so even an exception while reading the arguments, which is outside the try,
    // ends through onTerminate.
    std::set_terminate(onTerminate);
    const std::vector<std::string> args = commandLineArguments(argc, argv);
    commandFile = fileOfCommand(args);
    // Stays ExitFailed when run throws, so a caught exception exits with 1. A thrown type not
    // derived from std::exception leaves main and reaches onTerminate.
    int status = ExitFailed;
    try {
        status = run(args);
    } catch (const std::exception& e) {
        printError(failureLine(frenchFailure(e)));
    }
    // Started by a double-click or a drop, the window would close before
    // anyone could read it.
    keepConsoleOpenIfOwned();
    return status;
}
