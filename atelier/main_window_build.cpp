#include "atelier/main_window_state_win.h"

namespace fs = std::filesystem;

static fs::path besideProgram(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return fs::path(path).parent_path() / name;
}

void MainWindow::startBuild(BuildJob::Purpose purpose, const fs::path& output) {
    if (running_) return;  // one at a time; the progress bar says one is running
    auto job = std::make_unique<BuildJob>();
    job->purpose = purpose;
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
    const BuildJob* identity = job.get();
    std::shared_ptr<BuildProgress> progress = job->progress;
    HANDLE thread = CreateThread(nullptr, 0, buildWorker, job.get(), 0, nullptr);
    if (!thread) return showError(L"Impossible de lancer la création du quiz.");
    job.release();  // the worker owns it now
    CloseHandle(thread);
    running_ = identity;
    runningProgress_ = std::move(progress);
    showBuilding(true);
}

void MainWindow::showBuilding(bool building) {
    for (HWND w : {progress_, progressLabel_, buttons_[IdCancelBuild]}) ShowWindow(w, building ? SW_SHOWNA : SW_HIDE);
    setProgressMoving(building);
    if (building) {
        SetTimer(hwnd_, ProgressTimer, ProgressEveryMs, nullptr);
        refreshProgress();
    } else {
        KillTimer(hwnd_, ProgressTimer);
        runningProgress_.reset();
    }
}

// A bar that moves to and fro while nothing is counted yet, or one that fills.
void MainWindow::setProgressMoving(bool moving) {
    LONG_PTR style = GetWindowLongPtrW(progress_, GWL_STYLE);
    SetWindowLongPtrW(progress_, GWL_STYLE, moving ? style | PBS_MARQUEE : style & ~PBS_MARQUEE);
    SendMessageW(progress_, PBM_SETMARQUEE, moving, ProgressEveryMs / 3);
    if (!moving) SendMessageW(progress_, PBM_SETPOS, 0, 0);
}

// Once the media are counted: the share of them through, in the bar and in words.
void MainWindow::refreshProgress() {
    if (!runningProgress_) return;
    const BuildProgress& progress = *runningProgress_;
    int total = progress.total;
    std::wstring text = running_ && running_->purpose == BuildJob::Purpose::Try ? L"Préparation de l'essai…"
                                                                                 : L"Création du quiz…";
    if (total > 0) {
        if (GetWindowLongPtrW(progress_, GWL_STYLE) & PBS_MARQUEE) setProgressMoving(false);
        SendMessageW(progress_, PBM_SETPOS, percentDone(progress), 0);
        text += L" " + std::to_wstring(std::min<int>(progress.done, total)) + L" fichier" + (total > 1 ? L"s" : L"") +
                L" sur " + std::to_wstring(total);
    }
    if (windowTextUtf8(progressLabel_) != narrow(text)) SetWindowTextW(progressLabel_, text.c_str());
}

// The worker stops at its next file and its result, if any, is dropped: nothing is written.
void MainWindow::onCancelBuild() {
    if (runningProgress_) runningProgress_->cancelled = true;
    running_ = nullptr;
    showBuilding(false);
}

void MainWindow::onQuizMade(BuildJob* raw) {
    std::unique_ptr<BuildJob> job(raw);
    if (job.get() != running_) return;  // cancelled
    running_ = nullptr;
    showBuilding(false);
    MadeQuiz& made = job->result;
    if (made.image.empty()) {
        runCheck();
        std::string text = made.failure.empty() ? "Le quiz a des erreurs : voyez la liste des problèmes." : made.failure;
        return showError(widen(text));
    }
    std::string reason;
    bool written = writeFileAtomic(job->output, made.image, reason);
    // A trial still open in the player cannot be replaced on Windows: the next one gets its own name.
    for (int n = 2; !written && job->purpose == BuildJob::Purpose::Try && n <= MaxTrialCopies; ++n) {
        job->output.replace_filename(L"quiz-" + std::to_wstring(n) + L".exe");
        written = writeFileAtomic(job->output, made.image, reason);
    }
    if (!written) return showError(widen(reason));
    if (job->purpose == BuildJob::Purpose::Create) {
        std::wstring text = L"Le quiz est créé :\n" + job->output.wstring() + L"\n\n" +
                            std::to_wstring(made.image.size() / 1024) + L" Ko, " +
                            std::to_wstring(made.questionCount) + L" questions.";
        MessageBoxW(hwnd_, text.c_str(), AppName, MB_OK | MB_ICONINFORMATION);
        return;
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
    if (!CreateProcessW(quiz.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folderText.c_str(),
                        &startup, &process))
        return showError(L"Impossible de lancer " + quiz.wstring() + L".");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void MainWindow::onBuild() {
    const FileFilter filters[] = {{L"Quiz Zelto (*.exe)", L"*.exe"}};
    fs::path suggested = besideQuiz(file_.empty() ? std::wstring(L"quiz.exe") : file_.stem().wstring() + L".exe");
    fs::path output = chooseFile(hwnd_, FileDialog::Save, L"Créer le quiz", filters, 1, L"exe", suggested);
    if (!output.empty()) startBuild(BuildJob::Purpose::Create, output);
}

void MainWindow::onTry() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    fs::path trial = fs::path(temp) / L"Zelto Atelier" / L"essai";
    std::error_code error;
    fs::create_directories(trial, error);
    startBuild(BuildJob::Purpose::Try, trial / L"quiz.exe");
}

