// The main window's builds: the quiz tried in the player or the browser, or
// created where the author chooses, made on a worker thread that the build
// strip follows.

#include "atelier/dialogs_win.h"
#include "atelier/main_window_state_win.h"
#include "atelier/model/problem_lines.h"
#include "atelier/model/quiz_folder.h"
#include "atelier/user_folders_win.h"
#include "builder/file_io.h"
#include "builder/utf16_win.h"

namespace fs = std::filesystem;

static fs::path besideProgram(const wchar_t* name) { return programFolder() / name; }

namespace {

constexpr wchar_t PlayerName[] = L"zelto.exe";
constexpr int MaxTrialCopies = 20;

// What each output is called in the window's words.
struct OutputWords {
    const wchar_t* dialogTitle;
    FileFilter filter;
    const wchar_t* making;
    const wchar_t* made;
    const wchar_t* notMade;
    const wchar_t* next;  // what to do with it
};

OutputWords wordsFor(QuizOutput kind) {
    switch (kind) {
    case QuizOutput::WebPage:
        return {
            L"Créer la page web",
            {L"Page web (*.html)", L"*.html"},
            L"Création de la page web…",
            L"La page web est créée :",
            L"La page web n'a pas pu être créée :",
            L"Elle s'ouvre dans tout navigateur, même sans connexion ; sur iPad, mettez-la en ligne (ENT, Moodle)."};
    case QuizOutput::ScormPackage:
        return {L"Créer le paquet SCORM",
                {L"Paquet SCORM (*.zip)", L"*.zip"},
                L"Création du paquet SCORM…",
                L"Le paquet SCORM est créé :",
                L"Le paquet SCORM n'a pas pu être créé :",
                L"Déposez-le dans Moodle ou l'ENT comme activité SCORM : le score des élèves y remontera."};
    case QuizOutput::Executable: break;
    }
    return {L"Créer le quiz",      {L"Quiz Zelto (*.exe)", L"*.exe"}, L"Création du quiz…",
            L"Le quiz est créé :", L"Le quiz n'a pas pu être créé :", L""};
}

// The errors of a build that made nothing, a few of them, as the author reads them.
std::wstring errorLines(const Diagnostics& diagnostics) {
    constexpr int Shown = 4;
    std::wstring text;
    int count = 0;
    for (const Diagnostic& d : diagnostics.items) {
        if (d.severity != Severity::Error) continue;
        if (++count <= Shown) text += L"\n\n" + widen((d.where().empty() ? "" : d.where() + " : ") + d.message);
    }
    if (count > Shown)
        text += L"\n\n… et " + std::to_wstring(count - Shown) + L" autres : voyez la liste des problèmes.";
    return text;
}

}  // namespace

void MainWindow::startBuild(BuildJob::Purpose purpose, QuizOutput kind, const fs::path& output) {
    if (buildStrip_.busy()) return;  // one at a time; the strip says one is running
    auto job = std::make_unique<BuildJob>();
    job->purpose = purpose;
    job->kind = kind;
    job->document = history_.document();
    job->displayName = displayName();
    job->folder = folder();
    job->player = besideProgram(PlayerName);
    job->output = output;
    job->inputsKey = quizInputsKey(job->document, job->folder);
    job->notify = hwnd_;
    job->progress = std::make_shared<BuildProgress>();
    job->pictures = fittedPictures_;
    std::error_code error;
    // An unchanged quiz is not made again: F5 twice starts the same trial.
    if (purpose == BuildJob::Purpose::Try && job->inputsKey == triedKey_ && fs::exists(triedFile_, error))
        return startPlayer(triedFile_);
    const std::wstring making =
        purpose == BuildJob::Purpose::Create ? wordsFor(kind).making : L"Préparation de l'essai…";
    const BuildJob* identity = job.get();
    std::shared_ptr<BuildProgress> progress = job->progress;
    const KernelHandle thread(CreateThread(nullptr, 0, buildWorker, job.get(), 0, nullptr));
    if (!thread.valid()) return showError(L"Impossible de lancer la création du quiz.");
    job.release();  // the worker owns it now
    buildStrip_.follow(identity, std::move(progress), making);
}

void MainWindow::onQuizMade(BuildJob* raw) {
    std::unique_ptr<BuildJob> job = buildStrip_.finished(raw);
    if (!job) return;  // cancelled
    MadeQuiz& made = job->result;
    const OutputWords words = wordsFor(job->kind);
    if (made.bytes.empty()) {
        // The build's own problems, decoding included, until the next edit checks again.
        if (made.diagnostics.hasErrors()) showProblems(made.diagnostics);
        if (!made.failure.empty()) return showError(std::wstring(words.notMade) + L"\n\n" + widen(made.failure));
        return showError(L"Le quiz a des erreurs : rien n'a été créé." + errorLines(made.diagnostics));
    }
    if (job->purpose == BuildJob::Purpose::Create) {
        const std::string refusal = refuseMadeOutput(made, file_, job->output, job->kind);
        if (!refusal.empty()) return showError(std::wstring(words.notMade) + L"\n\n" + widen(refusal));
    }
    std::string reason;
    bool written = writeFileAtomic(job->output, made.bytes, reason);
    // A trial still open in the player cannot be replaced on Windows: the next one gets its own name.
    for (int n = 2; !written && job->purpose == BuildJob::Purpose::Try && n <= MaxTrialCopies; ++n) {
        job->output.replace_filename(L"quiz-" + std::to_wstring(n) + L".exe");
        written = writeFileAtomic(job->output, made.bytes, reason);
    }
    if (!written) return showError(widen(reason));
    switch (job->purpose) {
    case BuildJob::Purpose::Create: {
        std::wstring text = std::wstring(words.made) + L"\n" + job->output.wstring() + L"\n\n" +
                            std::to_wstring((made.bytes.size() + 1023) / 1024) + L" Ko, " +
                            std::to_wstring(made.questionCount) + L" questions.";
        if (*words.next) text += L"\n\n" + std::wstring(words.next);
        MessageBoxW(hwnd_, text.c_str(), AtelierName, MB_OK | MB_ICONINFORMATION);
        return;
    }
    case BuildJob::Purpose::TryInBrowser: {
        const auto opened = reinterpret_cast<INT_PTR>(
            ShellExecuteW(hwnd_, L"open", job->output.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (opened <= 32)
            showError(L"Aucun navigateur n'a pu ouvrir la page d'essai :\n" + job->output.wstring() +
                      L"\n\nOuvrez-la vous-même avec Chrome, Firefox ou Edge.");
        return;
    }
    case BuildJob::Purpose::Try: break;
    }
    triedKey_ = job->inputsKey;
    triedFile_ = job->output;
    startPlayer(job->output);
}

// The player runs in the trial folder, so its answers file stays there.
void MainWindow::startPlayer(const fs::path& quiz) {
    std::wstring folderText = quiz.parent_path().wstring();
    std::wstring command = L"\"" + quiz.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(quiz.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folderText.c_str(), &startup,
                        &process))
        return showError(L"Impossible de lancer " + quiz.wstring() + L".");
    const KernelHandle thread(process.hThread), started(process.hProcess);  // the player runs on its own
}

// A quiz with no question or no title is not made nor tried: the author is
// told what to do first, and the caret goes there.
bool MainWindow::readyToMake() {
    const std::optional<ProblemLine> first = firstStepMissing(history_.document());
    if (!first) return true;
    MessageBoxW(hwnd_, widen(first->text).c_str(), AtelierName, MB_OK | MB_ICONINFORMATION);
    Diagnostic pointed;
    pointed.place = first->place;
    const ProblemPlace place = problemPlace(pointed);
    if (place.question < 0)
        settings_.focus(place);
    else
        question_.focus(place, mediaFieldName());
    return false;
}

void MainWindow::onBuild(QuizOutput kind) {
    if (!readyToMake()) return;
    const OutputWords words = wordsFor(kind);
    const std::wstring extension = widen(outputExtension(kind));
    // Named by the quiz's title, as its pupils will know it; by the source's name while it has none.
    const std::string title = fieldText(history_.document().settings, field::Title);
    const std::wstring name = !title.empty()  ? widen(fileSafeName(title))
                              : file_.empty() ? std::wstring(L"quiz")
                                              : file_.stem().wstring();
    fs::path suggested = besideQuiz(name + extension);
    fs::path output = chooseFile(hwnd_, FileDialog::Save, words.dialogTitle, &words.filter, 1,
                                 extension.substr(1).c_str(), suggested);
    if (!output.empty()) startBuild(BuildJob::Purpose::Create, kind, output);
}

fs::path MainWindow::trialFolder() const {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    fs::path trial = fs::path(temp) / L"Zelto Atelier" / L"essai";
    std::error_code error;
    fs::create_directories(trial, error);
    return trial;
}

void MainWindow::onTry() {
    if (readyToMake()) startBuild(BuildJob::Purpose::Try, QuizOutput::Executable, trialFolder() / L"quiz.exe");
}

// The page a pupil would open, in the system's browser; its answers file takes the quiz's name.
void MainWindow::onTryInBrowser() {
    if (!readyToMake()) return;
    const std::wstring name = file_.empty() ? std::wstring(L"quiz") : file_.stem().wstring();
    startBuild(BuildJob::Purpose::TryInBrowser, QuizOutput::WebPage, trialFolder() / (name + L".html"));
}
