// The main window's files: opening, saving, importing, media brought into
// the quiz's folder, the recent files, and work never lost.

#include "atelier/control_ids.h"
#include "atelier/dialogs_win.h"
#include "atelier/main_window_state_win.h"
#include "atelier/model/document_file.h"
#include "atelier/model/import_plan.h"
#include "atelier/model/media_names.h"
#include "atelier/model/names_from_files.h"
#include "atelier/model/quiz_folder.h"
#include "atelier/model/recent_files.h"
#include "atelier/model/spreadsheet_import.h"
#include "atelier/user_folders_win.h"
#include "atelier/user_settings_win.h"
#include "builder/file_io.h"
#include "builder/french_words.h"
#include "builder/quiz_extract.h"
#include "builder/size_limits.h"
#include "builder/utf16_win.h"

namespace fs = std::filesystem;

// ------------------------------------------------------------------- files

std::string MainWindow::displayName() const {
    return file_.empty() ? narrow(UntitledName) : pathToUtf8(file_.filename());
}

// A name in the quiz's folder, for a file dialog to open there; the bare name while the quiz has no file.
fs::path MainWindow::besideQuiz(const std::wstring& name) const {
    return file_.empty() ? fs::path(name) : file_.parent_path() / name;
}

fs::path MainWindow::folder() const { return file_.empty() ? fs::current_path() : file_.parent_path(); }

std::string MainWindow::mediaFieldName() const { return mediaFieldOf(documentKind(history_.document())); }

void MainWindow::showError(const std::wstring& text) {
    MessageBoxW(hwnd_, text.c_str(), AtelierName, MB_OK | MB_ICONERROR);
}

// One message for several problems (French), one per line; none when there are none.
void MainWindow::showProblems(const std::wstring& intro, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::wstring text = intro + L"\n";
    for (const std::string& problem : problems) text += L"\n" + widen(problem);
    showError(text);
}

// A quiz executable opens through its source and media, extracted into a
// folder the author chooses (the executable's, by default).
bool MainWindow::openExecutable(const fs::path& executable, fs::path& source) {
    std::vector<uint8_t> bytes;
    ExtractedQuiz quiz;
    std::string reason;
    if (!readFileBytes(executable, MaxQuizBytes, bytes, reason))
        reason = "impossible de lire le fichier : " + reason;
    else if (extractQuiz(bytes, quiz, reason)) {
        fs::path chosen =
            chooseFolder(hwnd_, L"Où mettre la source du quiz et ses médias ?", fs::absolute(executable).parent_path());
        if (chosen.empty()) return false;
        // An empty folder, or a fresh one inside: nothing of the author's is ever written over.
        const fs::path folder = extractionFolderFor(executable, chosen);
        if (writeExtractedQuiz(quiz, ExtractTarget{folder, executable, false}, reason)) {
            source = folder / ExtractedSourceName;
            if (!quiz.warning.empty())
                showError(L"Le quiz " + executable.wstring() + L" est abîmé.\n\n" + widen(quiz.warning));
            return true;
        }
    }
    showError(L"Impossible d'ouvrir le quiz " + executable.wstring() + L".\n\n" + widen(reason));
    return false;
}

static std::wstring lowerExtension(const fs::path& file) {
    std::wstring extension = file.extension().wstring();
    for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
    return extension;
}

bool namesAnExecutable(const fs::path& file) { return lowerExtension(file) == L".exe"; }

bool MainWindow::openFile(const fs::path& given) {
    fs::path file = given;
    if (namesAnExecutable(file) && !openExecutable(given, file)) return false;
    std::string reason;
    if (!openSource(file, reason)) {
        showError(L"Impossible d'ouvrir le quiz.\n\n" + widen(reason));
        return false;
    }
    return true;
}

// A quiz source, without asking or saying anything: false, with the reason, when it cannot be read.
bool MainWindow::openSource(const fs::path& file, std::string& reason) {
    OpenedSource opened;
    if (!openDocument(file, opened, reason)) return false;
    history_ = History(std::move(opened.document));
    file_ = fs::absolute(file);
    rememberRecent();
    commentsNoticeDue_ = opened.hasComments;
    encodingNote_ = opened.encodingNote;
    selected_ = 0;
    return true;
}

bool MainWindow::saveTo(const fs::path& file) {
    if (commentsNoticeDue_ || !encodingNote_.empty()) {
        std::wstring text;
        if (commentsNoticeDue_)
            text =
                L"Ce fichier a été écrit à la main et contient des commentaires (lignes « # »).\n"
                L"L'atelier l'enregistre sans ses commentaires.";
        if (!encodingNote_.empty())
            text += (text.empty() ? L"" : L"\n\n") + widen(encodingNote_) + L"\nL'atelier l'enregistre en UTF-8.";
        int answer = MessageBoxW(hwnd_, text.c_str(), AtelierName, MB_OKCANCEL | MB_ICONINFORMATION);
        if (answer != IDOK) return false;
        commentsNoticeDue_ = false;
        encodingNote_.clear();
    }
    // All or nothing: the media are copied into the quiz's folder, the source
    // written with their new names, and only then does the document take
    // those names; a failure on the way takes the copies back.
    GatheredMedia gathered;
    std::string reason;
    if (!gatherMedia(history_.document(), folder(), fs::absolute(file).parent_path(), gathered, reason)) {
        showError(
            L"Le quiz n'a pas été enregistré : ses médias n'ont pas pu être copiés dans son dossier ; "
            L"rien n'a changé.\n\n" +
            widen(reason));
        return false;
    }
    Document renamed = history_.document();
    if (CommandPtr preview = renameMedia(renamed, gathered.names)) preview->apply(renamed);
    if (!saveDocument(file, renamed, reason)) {
        undoGathering(gathered);
        showError(L"Le quiz n'a pas été enregistré ; le fichier précédent est intact.\n\n" + widen(reason));
        return false;
    }
    // The new names as one step the author can undo.
    run(renameMedia(history_.document(), gathered.names));
    file_ = fs::absolute(file);
    history_.markSaved();
    recovery_.drop();
    rememberRecent();
    refreshCaption();
    scheduleCheck();
    return true;
}

const FileFilter QuizFilter[] = {{L"Quiz Zelto (*.toml)", L"*.toml"}, {L"Tous les fichiers", L"*.*"}};
const FileFilter OpenFilter[] = {{L"Quiz Zelto, source ou programme (*.toml;*.exe)", L"*.toml;*.exe"},
                                 {L"Tous les fichiers", L"*.*"}};

void MainWindow::onNew() {
    if (!mayDiscard()) return;
    history_ = History();
    file_.clear();
    commentsNoticeDue_ = false;
    encodingNote_.clear();
    selected_ = 0;
    refreshAll();
}

void MainWindow::onOpen() {
    if (!mayDiscard()) return;
    fs::path file = chooseFile(hwnd_, FileDialog::Open, L"Ouvrir un quiz", OpenFilter, 2, L"toml", besideQuiz(L""));
    if (!file.empty() && openFile(file)) refreshAll();
}

bool MainWindow::onSave() { return file_.empty() ? onSaveAs() : saveTo(file_); }

// A new quiz is proposed a folder of its own in Documents\Zelto, named by its
// title, so that the media it gathers are its own; the folder is made for
// the dialog to open in, and taken back when the quiz goes elsewhere.
bool MainWindow::onSaveAs() {
    fs::path proposed = file_;
    fs::path madeFolder;
    if (file_.empty()) {
        const fs::path documents = documentsFolder();
        proposed = documents.empty() ? fs::path(L"quiz.toml")
                                     : newQuizPath(documents, fieldText(history_.document().settings, field::Title));
        std::error_code error;
        if (!documents.empty() && fs::create_directories(proposed.parent_path(), error))
            madeFolder = proposed.parent_path();
    }
    const fs::path file = chooseFile(hwnd_, FileDialog::Save, L"Enregistrer le quiz", QuizFilter, 2, L"toml", proposed);
    const bool saved = !file.empty() && saveTo(file);
    std::error_code error;
    if (!madeFolder.empty() && fs::is_empty(madeFolder, error)) fs::remove(madeFolder, error);
    return saved;
}

void MainWindow::onImport() {
    const FileFilter filters[] = {{L"Tableau CSV ou TSV (*.csv;*.tsv;*.txt)", L"*.csv;*.tsv;*.txt"},
                                  {L"Tous les fichiers", L"*.*"}};
    fs::path file = chooseFile(hwnd_, FileDialog::Open, L"Importer des questions", filters, 2, L"csv", besideQuiz(L""));
    if (!file.empty()) importSpreadsheetFile(file);
}

// The preview of what the spreadsheet brings (files found and missing, what
// changes in the quiz, its faulty rows by number), then the author's word
// before anything changes. Missing files may be looked for in a folder she
// points to, as many times as she likes; the questions go at the end of the
// list, or in place of a blank one.
void MainWindow::importSpreadsheetFile(const fs::path& file) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!readFileBytes(file, MaxTextFileBytes, bytes, reason))
        return showError(L"Impossible de lire " + file.wstring() + L" : " + widen(reason) + L".");
    const SpreadsheetImport import =
        importSpreadsheet(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<fs::path> folders{fs::absolute(file).parent_path()};
    if (!file_.empty()) folders.push_back(folder());
    bool showHints = true;
    for (;;) {
        ImportPlan plan = planImport(history_.document(), import.questions, import.files, folders);
        const std::wstring preview = widen(importPreview(import, plan, pathToUtf8(file.filename())));
        if (plan.questions.empty()) return showError(preview);
        const bool pictures = plan.kind.value_or(documentKind(history_.document())) == KindPicture;
        AuthorQuestion question{
            plan.replacesBlank ? L"Importer ces questions ?" : L"Ajouter ces questions à la fin de la liste ?",
            preview,
            L"&Importer",
            plan.media.missing.empty() ? nullptr
            : pictures                 ? L"&Chercher les photos dans…"
                                       : L"&Chercher les fichiers dans…",
            plan.hintMode ? L"Montrer les indices après une bonne réponse" : nullptr,
            showHints};
        const int answer = ask(hwnd_, question);
        showHints = question.checked;
        if (answer == IDNO) {
            const fs::path more = chooseFolder(hwnd_, L"Dossier où chercher les fichiers introuvables",
                                               folders.size() > 2 ? folders.back() : picturesFolder());
            if (!more.empty()) folders.push_back(more);
            continue;
        }
        if (answer != IDYES) return;
        std::vector<std::string> problems;
        bringImportedMedia(plan.questions, file_.empty() ? std::nullopt : std::optional<fs::path>(folder()), problems);
        run(importCommand(history_.document(), plan, showHints));
        showProblems(L"Ces médias n'ont pas pu être copiés dans le dossier du quiz :", problems);
        return;
    }
}

static bool isSpreadsheet(const fs::path& file) {
    std::wstring extension = lowerExtension(file);
    return extension == L".csv" || extension == L".tsv" || extension == L".txt";
}

static bool isQuizFile(const fs::path& file) { return lowerExtension(file) == L".toml" || namesAnExecutable(file); }

// A copy of a media file in the folder beside the quiz, so the quiz's folder
// carries everything. Returns the name to write; empty when the copy failed.
std::string MainWindow::copyIntoMediaFolder(const fs::path& file) {
    if (file_.empty()) return pathToUtf8(file);  // not saved yet: the file stays where it is
    std::string reason;
    std::string name = copyIntoQuizFolder(file, folder(), reason);
    if (name.empty()) showError(L"Le média n'a pas été ajouté : " + widen(reason));
    return name;
}

void MainWindow::onMediaChoose(int boxId) {
    std::string name = boxId == IdMedia ? mediaFieldName() : std::string(field::AnswerPicture);
    if (name.empty()) return;
    const std::wstring patterns = widen(mediaPatterns());
    const FileFilter filters[] = {{L"Images, sons et vidéos", patterns.c_str()}, {L"Tous les fichiers", L"*.*"}};
    fs::path file = chooseFile(hwnd_, FileDialog::Open, L"Choisir un média", filters, 2, L"", besideQuiz(L""));
    if (file.empty()) return;
    std::string relative = copyIntoMediaFolder(file);
    if (!relative.empty()) run(setMedia(history_.document(), selected_, name, relative));
}

// Dropped spreadsheets are imported; dropped media become one question each.
void MainWindow::onDropFiles(HDROP drop) {
    std::vector<fs::path> files;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        files.emplace_back(path);
    }
    DragFinish(drop);
    std::vector<std::string> media;
    for (const fs::path& file : files) {
        if (isQuizFile(file)) {
            // A quiz dropped on the window is opened, as from the Fichier menu.
            if (mayDiscard() && openFile(file)) refreshAll();
            return;
        }
        if (isSpreadsheet(file)) {
            importSpreadsheetFile(file);
            continue;
        }
        media.push_back(pathToUtf8(fs::absolute(file)));
    }
    if (media.empty()) return;
    // One question per file; a new quiz takes the files' kind, in place of its blank question.
    const Document& d = history_.document();
    std::vector<Record> questions = questionsFromFiles(media);
    ImportPlan plan = planImport(d, std::move(questions), media, {});
    if (!plan.kind && documentKind(d) == KindText)
        return showError(L"Un quiz texte n'a pas de média : choisissez d'abord le genre image, son ou vidéo.");
    std::vector<std::string> problems;
    bringImportedMedia(plan.questions, file_.empty() ? std::nullopt : std::optional<fs::path>(folder()), problems);
    run(importCommand(d, plan, false));
    showProblems(L"Ces médias n'ont pas pu être copiés dans le dossier du quiz :", problems);
}

// ----------------------------------------------------------- unsaved work

bool MainWindow::confirm(const std::wstring& instruction, const std::wstring& content, const wchar_t* yes) {
    return askWithButtons(hwnd_, instruction, content, yes, nullptr) == IDYES;
}

SavePrompt MainWindow::askToSave() {
    std::wstring question = L"Enregistrer les modifications " + widen(ofName(displayName())) + L" ?";
    int pressed = askWithButtons(hwnd_, question, L"", L"&Enregistrer", L"&Ne pas enregistrer");
    return pressed == IDYES ? SavePrompt::Save : pressed == IDNO ? SavePrompt::Discard : SavePrompt::Cancel;
}

bool MainWindow::mayDiscard() {
    if (!history_.modified()) return true;
    switch (askToSave()) {
    case SavePrompt::Save: return onSave();
    case SavePrompt::Discard: return true;
    case SavePrompt::Cancel: break;
    }
    return false;
}

void MainWindow::onClose() {
    if (mayDiscard()) DestroyWindow(hwnd_);
}

// ---------------------------------------------------------- recent files

void MainWindow::rememberRecent() {
    recent_ = withRecentFile(loadRecentFiles(), pathToUtf8(file_));
    saveRecentFiles(recent_);
}

// The "Fichiers récents" submenu, numbered for the keyboard.
void MainWindow::refreshRecentMenu(HMENU menu) {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        std::wstring item = L"&" + std::to_wstring(i + 1) + L" " + widen(recent_[i]);
        AppendMenuW(menu, MF_STRING, IdRecentFile + static_cast<UINT>(i), item.c_str());
    }
    if (recent_.empty()) AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"(aucun)");
}

void MainWindow::onInitMenu(HMENU menu) {
    if (menu == recentMenu_) return refreshRecentMenu(menu);
    auto label = [](const wchar_t* verb, const std::string& what, const wchar_t* keys) {
        return std::wstring(verb) + (what.empty() ? L"" : L" " + widen(what)) + L"\t" + keys;
    };
    std::wstring undo = label(L"&Annuler", history_.undoName(), L"Ctrl+Z");
    std::wstring redo = label(L"&Rétablir", history_.redoName(), L"Ctrl+Y");
    ModifyMenuW(menu, IdEditUndo, MF_BYCOMMAND | MF_STRING | (history_.canUndo() ? MF_ENABLED : MF_GRAYED), IdEditUndo,
                undo.c_str());
    ModifyMenuW(menu, IdEditRedo, MF_BYCOMMAND | MF_STRING | (history_.canRedo() ? MF_ENABLED : MF_GRAYED), IdEditRedo,
                redo.c_str());
}

// ---------------------------------------------------------------- recovery

void MainWindow::writeRecovery() {
    if (!history_.modified()) return recovery_.drop();
    recovery_.write(history_.document(), file_);
}

// Work an atelier left unsaved when it ended, taken back as this run's, unsaved.
bool MainWindow::offerRecovery() {
    std::optional<Recovered> recovered = recovery_.offer(hwnd_);
    if (!recovered) return false;
    history_ = History(std::move(recovered->document));
    history_.markUnsaved();
    file_ = recovered->source;
    selected_ = 0;
    writeRecovery();  // the work is ours now, under this run's name
    return true;
}
