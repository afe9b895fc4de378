#pragma once
// The main window's state and handlers. It owns the window's parts (the
// question list, the question form, the settings, the build strip and the
// problems pane), routes their messages, and holds what is the window's
// own: the document and its history, the file, the splitter, the fonts.
// The parts never call each other: what one changes reaches the others
// through the window, as the document they are handed.
// main_window.cpp: messages, creation, layout, the parts from the document;
// main_window_edit.cpp: commands and checking; main_window_files.cpp: files
// and unsaved work; main_window_build.cpp: trying and making the quiz.

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "atelier/build_strip_win.h"
#include "atelier/document_view.h"
#include "atelier/model/atelier_layout.h"
#include "atelier/model/history.h"
#include "atelier/model/quiz_making.h"
#include "atelier/problems_pane_win.h"
#include "atelier/question_form_win.h"
#include "atelier/question_list_win.h"
#include "atelier/quiz_settings_win.h"
#include "atelier/recovery_copy_win.h"
#include "atelier/thumbnails_win.h"
#include "builder/picture_cache.h"
#include "win32/gdi_object_win.h"

enum class SavePrompt { Save, Discard, Cancel };

// A quiz executable, whose source is extracted before it opens (any case of ".exe").
bool namesAnExecutable(const std::filesystem::path& file);

class MainWindow {
public:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    explicit MainWindow(std::wstring file) : startFile_(std::move(file)) {}

private:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

    // Messages.
    bool onCreate();
    void onStart();
    void onSize(int width, int height);
    void onGetMinMaxInfo(MINMAXINFO* info);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void onCommand(int id, int code, HWND control);
    LRESULT onNotify(const NMHDR* header);
    LRESULT onCtlColorStatic(HDC dc, HWND control);
    void onTimer(UINT_PTR id);
    void onThumbnailMade(ThumbnailMade* made);
    void onQuizMade(BuildJob* job);
    bool onSetCursor();
    void onMouseDown(int x, int y);
    void onMouseMove(int x);
    void onMouseUp();
    void onCaptureLost(HWND gainer);
    void onDropFiles(HDROP drop);
    void onInitMenu(HMENU menu);
    void onClose();
    void onDestroy();

    // The parts, from the document.
    DocumentView view() const;
    void measureFont();
    void applyFonts();
    void relayout();
    void refreshAll();
    void refreshList();
    void refreshForm();
    void refreshEnabled();
    void refreshCaption();
    void refreshTry();
    void select(int index);

    // Edits: the form's boxes, the list's buttons, undo and redo.
    bool run(CommandPtr command, Gesture gesture = Gesture::Single);
    void afterStructuralChange(int concerned);
    void onBoxChanged(int id, int code);
    void onUndo();
    void onRedo();
    void onAdd();
    void onMove(int delta);
    void onMoveKey(int delta, int source);
    void onMediaChoose(int boxId);
    void onMediaOpen();
    void onProblemChosen();
    void scheduleCheck();
    void showProblems(const Diagnostics& found);

    // Files and unsaved work.
    void onNew();
    void onOpen();
    bool onSave();
    bool onSaveAs();
    void onImport();
    void importSpreadsheetFile(const std::filesystem::path& file);
    bool openFile(const std::filesystem::path& file);
    bool openSource(const std::filesystem::path& file, std::string& reason);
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
    void rememberRecent();
    void refreshRecentMenu(HMENU menu);
    void writeRecovery();
    void armRecoveryTimer();
    bool offerRecovery();

    // Trying and making the quiz.
    void onBuild(QuizOutput kind);
    bool readyToMake();
    std::string focusedField() const;
    void onTry();
    void onTryInBrowser();
    void startBuild(BuildJob::Purpose purpose, QuizOutput kind, const std::filesystem::path& output);
    std::filesystem::path trialFolder() const;
    void startPlayer(const std::filesystem::path& quiz);

    HWND hwnd_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;  // of the screen the window is on
    DialogUnits units_;
    GdiObject<HFONT> font_;
    GdiObject<HFONT> boldFont_;

    // The parts, in the keyboard's order.
    QuestionListPane list_;
    QuizSettings settings_;
    QuestionForm question_;
    BuildStrip buildStrip_;
    ProblemsPane problems_;
    ThumbnailStore thumbnails_;  // the list's and the form's pictures

    int listWidth_ = 0;             // set by the splitter; 0 until the author drags it
    LayoutRect splitter_;           // the gap between the list and the form
    std::array<int, 5> laidOut_{};  // what the children's places were worked out from
    bool draggingSplitter_ = false;
    int dragOffset_ = 0;  // where in the gap the mouse took it

    History history_;
    std::filesystem::path file_;
    int selected_ = 0;
    bool commentsNoticeDue_ = false;
    std::string encodingNote_;  // the opened file was not UTF-8: said once, before it is saved as UTF-8
    std::wstring startFile_;
    RecoveryCopy recovery_;
    RecoverySchedule recoverySchedule_;  // when the next copy is due
    std::vector<std::string> recent_;
    HMENU recentMenu_ = nullptr;  // owned by the menu bar

    // Pictures fitted by earlier builds: F5 after an edit fits only new pictures.
    std::shared_ptr<FittedPictureCache> fittedPictures_ = std::make_shared<FittedPictureCache>();
    std::string triedKey_;  // the inputs of the quiz last written for F5
    std::filesystem::path triedFile_;
};
