#pragma once
// The main window's state and handlers, shared by the files that define them:
// main_window.cpp (creation, layout, the view), main_window_edit.cpp (commands
// and checking), main_window_files.cpp (files, unsaved work, recovery) and
// main_window_build.cpp (trying and making the quiz).

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "atelier/control_ids.h"
#include "atelier/dialogs_win.h"
#include "atelier/dpi_win.h"
#include "atelier/menus_win.h"
#include "atelier/quiz_job_win.h"
#include "atelier/form_fields.h"
#include "atelier/model/document_file.h"
#include "atelier/model/form_state.h"
#include "atelier/model/history.h"
#include "atelier/model/import_plan.h"
#include "atelier/model/media_names.h"
#include "atelier/model/names_from_files.h"
#include "atelier/model/problem_places.h"
#include "atelier/model/quiz_folder.h"
#include "atelier/model/quiz_making.h"
#include "atelier/model/recent_files.h"
#include "atelier/model/recovery.h"
#include "atelier/model/reward_codes.h"
#include "atelier/model/spreadsheet_import.h"
#include "atelier/text_win.h"
#include "atelier/thumbnails_win.h"
#include "atelier/model/thumbnail.h"
#include "atelier/user_folders_win.h"
#include "atelier/user_settings_win.h"
#include "builder/french_words.h"
#include "builder/file_io.h"
#include "builder/quiz_extract.h"
#include "builder/quiz_source.h"
#include "builder/size_limits.h"
#include "builder/cp1252.h"
#include "builder/try_answer.h"
#include "checking/verdict.h"
#include "win32/quiz_gdi_win.h"
#include "win32/file_handle_win.h"
#include "win32/gdi_object_win.h"

constexpr const wchar_t* AppName = AtelierName;
constexpr wchar_t UntitledName[] = L"Sans titre";
constexpr UINT_PTR CheckTimer = 1;
constexpr UINT_PTR RecoveryTimer = 2;
constexpr UINT_PTR ProgressTimer = 3;
constexpr UINT ProgressEveryMs = 100;
constexpr UINT WmStart = WM_APP + 2;  // after the window is up: recovered work, then the file asked for
constexpr int RecentMenuPosition = 4;  // in Fichier, after Enregistrer sous
// The player's background when a quiz names none.
constexpr int DefaultRed = 90, DefaultGreen = 95, DefaultBlue = 150;
constexpr wchar_t PlayerName[] = L"zelto.exe";
constexpr int MaxTrialCopies = 20;

// Sizes in dialog units, turned into pixels from the font's average character.
constexpr int Margin = 7;
constexpr int Gap = 3;
constexpr int RowHeight = 14;
constexpr int LinesRowHeight = 30;
constexpr int CodesRowHeight = 44;
constexpr int LabelWidth = 72;
constexpr int ButtonWidth = 42;
constexpr int ChooseWidth = 40;
constexpr int ProblemsHeight = 60;

struct Dialog {
    int x = 2, y = 2;  // the font's average character width and height in pixels: 4 and 8 dialog units
    int cx(int units) const { return MulDiv(units, x, 4); }
    int cy(int units) const { return MulDiv(units, y, 8); }
};

struct Button {
    int id;
    const wchar_t* text;
};
constexpr Button ListButtons[] = {
    {IdQuestionAdd, L"&Ajouter"},       {IdQuestionDuplicate, L"D&upliquer"}, {IdQuestionDelete, L"&Supprimer"},
    {IdQuestionUp, L"&Monter"},         {IdQuestionDown, L"Desc&endre"},
};

enum class SavePrompt { Save, Discard, Cancel };

class MainWindow {
public:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    explicit MainWindow(std::wstring file) : startFile_(std::move(file)) {}

private:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

    bool onCreate();
    void onSize(int width, int height);
    void onCommand(int id, int code, HWND control);
    LRESULT onNotify(const NMHDR* header);
    void onTimer(UINT_PTR id);
    void onClose();
    void onDropFiles(HDROP drop);
    void onInitMenu(HMENU menu);
    void onGetMinMaxInfo(MINMAXINFO* info);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    LRESULT onCtlColorStatic(HDC dc, HWND control);
    void onQuizMade(BuildJob* job);
    void onThumbnailMade(ThumbnailMade* made);
    void onStart();
    bool onSetCursor();
    void onMouseDown(int x, int y);
    void onMouseMove(int x);
    void onMouseUp();
    void onCaptureLost(HWND gainer);
    bool overSplitter(int x, int y) const;
    void relayout();
    void rememberRecent();
    void refreshRecentMenu(HMENU menu);
    void onDestroy();
    void writeRecovery();
    void armRecoveryTimer();
    void dropRecovery();
    bool offerRecovery();
    void holdRecoveryLock();

    // Commands from the menus and buttons.
    void onNew();
    void onOpen();
    bool onSave();
    bool onSaveAs();
    void onImport();
    void importSpreadsheetFile(const std::filesystem::path& file);
    void onBuild(QuizOutput kind);
    void onUndo();
    void onRedo();
    void onAdd();
    void onDuplicate();
    void onDelete();
    void onMove(int delta);
    void onMoveKey(int delta, int source);
    void onTry();
    void onTryInBrowser();
    void onBoxChanged(int id, HWND box, bool picked);
    void onTryTyped();
    void showProblems(const Diagnostics& found);
    void onColourChoose();
    void onFillCodes();
    void onMediaChoose(int boxId);
    void onProblemChosen();
    void onCancelBuild();
    void onMediaOpen();
    void startBuild(BuildJob::Purpose purpose, QuizOutput kind, const std::filesystem::path& output);
    std::filesystem::path trialFolder() const;
    void startPlayer(const std::filesystem::path& quiz);
    void showBuilding(bool building);
    void refreshProgress();
    void setProgressMoving(bool moving);

    // The view, from the document.
    void createControls();
    void measureFont();
    void applyFonts();
    HWND createBox(const FormBox& box);
    void refreshAll();
    void refreshList();
    void refreshListRow(int index);
    void refreshForm();
    void refreshEnabled();
    void refreshCaption();
    void refreshSwatch();
    // Pictures (main_window_pictures.cpp): the list's thumbnails, the form's previews.
    void prepareThumbnails();
    void refreshRowImage(int index);
    int imageFor(const ThumbnailKey& key);
    void refreshPreviews();
    void showPreview(HWND control, GdiObject<HBITMAP>& shown, const std::string& field);
    std::filesystem::path mediaPath(const std::string& name) const;
    void scheduleCheck();
    void runCheck();
    void select(int index);

    bool run(CommandPtr command, Gesture gesture = Gesture::Single);
    void afterStructuralChange(int concerned);
    bool openFile(const std::filesystem::path& file);
    bool openExecutable(const std::filesystem::path& executable, std::filesystem::path& source);
    bool saveTo(const std::filesystem::path& file);
    SavePrompt askToSave();
    bool confirm(const std::wstring& instruction, const std::wstring& content, const wchar_t* yes);
    bool mayDiscard();
    std::string displayName() const;
    std::filesystem::path folder() const;
    std::filesystem::path besideQuiz(const std::wstring& name) const;
    std::string mediaFieldName() const;
    std::string copyIntoMediaFolder(const std::filesystem::path& file);
    void showError(const std::wstring& text);
    void showProblems(const std::wstring& intro, const std::vector<std::string>& problems);

    HWND hwnd_ = nullptr;
    HWND list_ = nullptr;
    HWND problems_ = nullptr;
    HWND problemsLabel_ = nullptr;
    HWND tryBox_ = nullptr;
    HWND tryLabel_ = nullptr;
    HWND tryVerdictLabel_ = nullptr;
    HWND settingsTitle_ = nullptr;
    HWND questionTitle_ = nullptr;
    HWND progress_ = nullptr;
    HWND swatch_ = nullptr;
    GdiObject<HBRUSH> swatchBrush_;  // the quiz's background colour, shown beside its box
    HWND progressLabel_ = nullptr;
    const BuildJob* running_ = nullptr;  // the job whose result is awaited; owned by its thread until it comes back
    std::shared_ptr<BuildProgress> runningProgress_;  // running_'s counts, and the way to stop it
    // Pictures fitted by earlier builds: F5 after an edit fits only new pictures.
    std::shared_ptr<FittedPictureCache> fittedPictures_ = std::make_shared<FittedPictureCache>();
    int listWidth_ = 0;   // set by the splitter; 0 until the author drags it
    RECT splitter_{};     // the gap between the list and the form
    bool dragging_ = false;
    int dragOffset_ = 0;
    std::vector<std::string> recent_;
    HMENU recentMenu_ = nullptr;  // owned by the menu bar
    std::map<int, HWND> boxes_;
    std::map<int, HWND> labels_;
    std::map<int, HWND> buttons_;
    GdiObject<HFONT> font_;
    GdiObject<HFONT> boldFont_;
    QuizGdi playerColours_;             // the player's verdict brushes, for the try box
    std::optional<Verdict> tryVerdict_;  // what the try box's label shows
    Dialog dialog_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;  // of the screen the window is on

    std::wstring startFile_;
    std::filesystem::path recoveryFolder_;
    std::filesystem::path recoveryFile_;  // this run's copy
    FileHandle recoveryLock_;             // held while this atelier runs: its copy is not to be offered
    RecoverySchedule recoverySchedule_;   // when the next copy is due
    History history_;
    std::filesystem::path file_;
    bool commentsNoticeDue_ = false;
    std::string encodingNote_;  // the opened file was not UTF-8: said once, before it is saved as UTF-8
    int selected_ = 0;
    bool refreshing_ = false;
    std::vector<Diagnostic> shownProblems_;
    std::vector<QuestionStatus> statuses_;  // from the last check, for the list's État column
    int draggedQuestion_ = -1;              // a question being dragged to a new place
    std::string triedKey_;  // the inputs of the quiz last written for F5
    std::filesystem::path triedFile_;

    // Pictures: made on the worker, kept by file and size, shown by the list and the form.
    std::unique_ptr<ThumbnailWorker> thumbnailWorker_;
    ThumbnailCache thumbnails_;
    std::set<ThumbnailKey> askedThumbnails_;  // sent to the worker, not back yet
    ImageListHandle listImages_;                    // the list's thumbnails; index 0 the placeholder
    std::map<ThumbnailKey, int> imageOf_;           // a made thumbnail's index in listImages_
    std::vector<ThumbnailKey> rowKeys_;             // each row's picture as last shown
    int thumbnailSide_ = 0;
    int previewSide_ = 0;  // follows the form's width
    HWND picturePreview_ = nullptr;
    HWND answerPicturePreview_ = nullptr;
    GdiObject<HBITMAP> picturePreviewBitmap_;       // shown by picturePreview_
    GdiObject<HBITMAP> answerPicturePreviewBitmap_;
};
