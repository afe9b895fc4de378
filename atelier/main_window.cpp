#include "atelier/main_window_win.h"

#include <commctrl.h>
#include <windowsx.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "atelier/control_ids.h"
#include "atelier/dialogs_win.h"
#include "atelier/menus_win.h"
#include "atelier/quiz_job_win.h"
#include "atelier/form_fields.h"
#include "atelier/model/document_file.h"
#include "atelier/model/history.h"
#include "atelier/model/names_from_files.h"
#include "atelier/model/problem_places.h"
#include "atelier/model/quiz_folder.h"
#include "atelier/model/quiz_making.h"
#include "atelier/model/recent_files.h"
#include "atelier/model/recovery.h"
#include "atelier/model/reward_codes.h"
#include "atelier/model/spreadsheet_import.h"
#include "atelier/text_win.h"
#include "atelier/user_settings_win.h"
#include "builder/file_io.h"
#include "builder/quiz_extract.h"
#include "builder/quiz_source.h"
#include "builder/cp1252.h"
#include "builder/try_answer.h"
#include "checking/verdict.h"
#include "win32/quiz_gdi_win.h"
#include "win32/gdi_object_win.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* AppName = AtelierName;
constexpr wchar_t UntitledName[] = L"Sans titre";
constexpr UINT_PTR CheckTimer = 1;
constexpr UINT_PTR RecoveryTimer = 2;
constexpr UINT RecoveryEveryMs = 60 * 1000;
constexpr UINT WmStart = WM_APP + 2;  // after the window is up: recovered work, then the file asked for
constexpr wchar_t RecoveryPrefix[] = L"copie-";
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
    int x = 2, y = 2;  // pixels per 4 horizontal, 8 vertical dialog units, times 2 for precision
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
    LRESULT onCtlColorStatic(HDC dc, HWND control);
    void onQuizMade(BuildJob* job);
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
    void dropRecovery();
    bool offerRecovery();

    // Commands from the menus and buttons.
    void onNew();
    void onOpen();
    bool onSave();
    bool onSaveAs();
    void onImport();
    void importSpreadsheetFile(const fs::path& file);
    void onBuild();
    void onUndo();
    void onRedo();
    void onAdd();
    void onDuplicate();
    void onDelete();
    void onMove(int delta);
    void onMoveKey(int delta, int source);
    void onTry();
    void onBoxChanged(int id, HWND box, bool picked);
    void onTryTyped();
    void onColourChoose();
    void onFillCodes();
    void onMediaChoose(int boxId);
    void onProblemChosen();
    void onCancelBuild();
    void startBuild(BuildJob::Purpose purpose, const fs::path& output);
    void startPlayer(const fs::path& quiz);
    void showBuilding(bool building);

    // The view, from the document.
    void createControls();
    HWND createBox(const FormBox& box);
    void refreshAll();
    void refreshList();
    void refreshListRow(int index);
    void refreshForm();
    void refreshEnabled();
    void refreshCaption();
    void refreshSwatch();
    void scheduleCheck();
    void runCheck();
    void select(int index);

    bool run(CommandPtr command, Gesture gesture = Gesture::Single);
    void afterStructuralChange(int concerned);
    bool openFile(const fs::path& file);
    bool openExecutable(const fs::path& executable, fs::path& source);
    bool saveTo(const fs::path& file);
    SavePrompt askToSave();
    bool confirm(const std::wstring& instruction, const std::wstring& content, const wchar_t* yes);
    bool mayDiscard();
    std::string displayName() const;
    fs::path folder() const;
    std::string mediaFieldName() const;
    std::string copyIntoMediaFolder(const fs::path& file);
    void showError(const std::wstring& text);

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

    std::wstring startFile_;
    fs::path recoveryFolder_;
    fs::path recoveryFile_;  // this run's copy
    History history_;
    fs::path file_;
    bool commentsNoticeDue_ = false;
    int selected_ = 0;
    bool refreshing_ = false;
    std::vector<Diagnostic> shownProblems_;
    std::vector<QuestionStatus> statuses_;  // from the last check, for the list's État column
    int draggedQuestion_ = -1;              // a question being dragged to a new place
    std::string triedKey_;  // the inputs of the quiz last written for F5
    fs::path triedFile_;
};

MainWindow* windowOf(HWND hwnd) { return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT CALLBACK MainWindow::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    MainWindow* self = windowOf(hwnd);
    LRESULT result = self ? self->handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY && self) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete self;  // the window owns its state
    }
    return result;
}

LRESULT MainWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_SIZE: onSize(LOWORD(lp), HIWORD(lp)); return 0;
    case WM_COMMAND: onCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)); return 0;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_TIMER: onTimer(wp); return 0;
    case WM_CLOSE: onClose(); return 0;
    case WM_DROPFILES: onDropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_INITMENUPOPUP: onInitMenu(reinterpret_cast<HMENU>(wp)); return 0;
    case WM_GETMINMAXINFO: onGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp)); return 0;
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WmQuizMade: onQuizMade(reinterpret_cast<BuildJob*>(lp)); return 0;
    case WmStart: onStart(); return 0;
    case WM_SETCURSOR: return onSetCursor() ? TRUE : DefWindowProcW(hwnd_, msg, wp, lp);
    case WM_LBUTTONDOWN: onMouseDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_MOUSEMOVE: onMouseMove(GET_X_LPARAM(lp)); return 0;
    case WM_LBUTTONUP: onMouseUp(); return 0;
    case WM_CAPTURECHANGED: onCaptureLost(reinterpret_cast<HWND>(lp)); return 0;
    case WM_QUERYENDSESSION: writeRecovery(); return TRUE;
    case WM_DESTROY: onDestroy(); return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

// ---------------------------------------------------------------- creation

HFONT messageFont(LONG weight) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfWeight = weight;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

bool MainWindow::onCreate() {
    font_.reset(messageFont(FW_NORMAL));
    boldFont_.reset(messageFont(FW_BOLD));
    createQuizGdi(playerColours_);
    {
        ScreenDc screen;
        Selection selected(screen.get(), font_.get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.get(), &metrics);
        SIZE size{};
        // The dialog manager's average width: the alphabet's width over 52.
        GetTextExtentPoint32W(screen.get(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
        dialog_.x = std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
        dialog_.y = std::max(1, static_cast<int>(metrics.tmHeight));
    }
    createControls();
    DragAcceptFiles(hwnd_, TRUE);
    wchar_t local[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local))) {
        recoveryFolder_ = fs::path(local) / L"Zelto Atelier" / L"recuperation";
        recoveryFile_ = recoveryFolder_ / (RecoveryPrefix + std::to_wstring(GetCurrentProcessId()) + L".toml");
    }
    SetTimer(hwnd_, RecoveryTimer, RecoveryEveryMs, nullptr);
    recent_ = loadRecentFiles();
    recentMenu_ = GetSubMenu(GetSubMenu(GetMenu(hwnd_), 0), RecentMenuPosition);
    refreshAll();
    PostMessageW(hwnd_, WmStart, 0, 0);
    return true;
}

void MainWindow::onStart() {
    bool recovered = offerRecovery();
    if (!recovered && !startFile_.empty()) openFile(fs::path(startFile_));
    refreshAll();
}

void MainWindow::onDestroy() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(hwnd_, &placement)) saveWindowPlacement(placement);
    // Closing went through the prompt: what was not saved was not wanted.
    dropRecovery();
    PostQuitMessage(0);
}

// ---------------------------------------------------------------- recovery

void MainWindow::writeRecovery() {
    if (recoveryFile_.empty()) return;
    if (!history_.modified()) return dropRecovery();
    std::error_code error;
    fs::create_directories(recoveryFolder_, error);
    std::string text = recoveryText(history_.document(), file_);
    std::string reason;
    writeFileAtomic(recoveryFile_, reinterpret_cast<const uint8_t*>(text.data()), text.size(), reason);
}

void MainWindow::dropRecovery() {
    std::error_code error;
    if (!recoveryFile_.empty()) fs::remove(recoveryFile_, error);
}

bool processRunning(DWORD id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return false;
    DWORD code = 0;
    bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// A copy left by an atelier that did not close normally is offered back once.
bool MainWindow::offerRecovery() {
    std::error_code error;
    if (recoveryFolder_.empty() || !fs::is_directory(recoveryFolder_, error)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(recoveryFolder_, error)) {
        std::wstring name = entry.path().filename().wstring();
        if (name.rfind(RecoveryPrefix, 0) != 0 || entry.path() == recoveryFile_) continue;
        DWORD owner = static_cast<DWORD>(std::wcstoul(name.c_str() + wcslen(RecoveryPrefix), nullptr, 10));
        if (owner && processRunning(owner)) continue;  // another atelier's live copy
        std::vector<uint8_t> bytes;
        Recovered recovered;
        std::string reason;
        bool readable = readFileBytes(entry.path(), bytes) &&
                        readRecovery(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                     recovered, reason);
        if (readable) {
            std::wstring what = recovered.source.empty() ? std::wstring(UntitledName) : recovered.source.wstring();
            std::wstring question = L"L'atelier s'est fermé sans que ce travail soit enregistré :\n" + what +
                                    L"\n\nReprendre le travail non enregistré ?";
            if (MessageBoxW(hwnd_, question.c_str(), AppName, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                history_ = History(std::move(recovered.document));
                history_.markUnsaved();
                file_ = recovered.source;
                selected_ = 0;
                fs::remove(entry.path(), error);
                writeRecovery();  // the work is ours now, under this run's name
                return true;
            }
        }
        fs::remove(entry.path(), error);
    }
    return false;
}

HWND createChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

HWND MainWindow::createBox(const FormBox& box) {
    switch (box.kind) {
    case BoxKind::Choice: {
        HWND combo = createChild(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                 box.id);
        for (const std::string& choice : box.choices)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(choice).c_str()));
        return combo;
    }
    case BoxKind::Lines:
    case BoxKind::List:
        return createChild(hwnd_, WC_EDITW, L"",
                           WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, box.id,
                           WS_EX_CLIENTEDGE);
    case BoxKind::Line:
    case BoxKind::Number:
    case BoxKind::Colour:
        break;
    }
    return createChild(hwnd_, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, box.id, WS_EX_CLIENTEDGE);
}

void MainWindow::createControls() {
    list_ = createChild(hwnd_, WC_LISTVIEWW, L"",
                        WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                        IdQuestionList, WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* columns[] = {L"N°", L"Réponse", L"Question ou média", L"État"};
    const int widths[] = {20, 60, 90, 40};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[c]);
        column.cx = dialog_.cx(widths[c]);
        ListView_InsertColumn(list_, c, &column);
    }
    for (const Button& b : ListButtons) buttons_[b.id] = createChild(hwnd_, WC_BUTTONW, b.text, WS_TABSTOP, b.id);

    questionTitle_ = createChild(hwnd_, WC_STATICW, L"Question choisie", SS_LEFT, -1);
    settingsTitle_ = createChild(hwnd_, WC_STATICW, L"Réglages du quiz", SS_LEFT, -1);
    for (const FormBox& box : formBoxes()) {
        labels_[box.id] = createChild(hwnd_, WC_STATICW, widen(box.label).c_str(), SS_LEFT, -1);
        boxes_[box.id] = createBox(box);
    }
    buttons_[IdColourButton] = createChild(hwnd_, WC_BUTTONW, L"Choisir…", WS_TABSTOP, IdColourButton);
    swatch_ = createChild(hwnd_, WC_STATICW, L"", SS_SUNKEN, IdColourSwatch);
    buttons_[IdFillCodes] = createChild(hwnd_, WC_BUTTONW, L"Remplir", WS_TABSTOP, IdFillCodes);
    buttons_[IdMediaChoose] = createChild(hwnd_, WC_BUTTONW, L"Choisir…", WS_TABSTOP, IdMediaChoose);
    buttons_[IdAnswerPictureChoose] = createChild(hwnd_, WC_BUTTONW, L"Choisir…", WS_TABSTOP, IdAnswerPictureChoose);
    tryLabel_ = createChild(hwnd_, WC_STATICW, L"Essa&yer une réponse", SS_LEFT, -1);
    tryBox_ = createChild(hwnd_, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, IdTryBox, WS_EX_CLIENTEDGE);
    tryVerdictLabel_ = createChild(hwnd_, WC_STATICW, L"", SS_LEFT, IdTryVerdict);
    problemsLabel_ = createChild(hwnd_, WC_STATICW, L"Problèmes (double-clic pour y aller)", SS_LEFT, -1);
    progressLabel_ = createChild(hwnd_, WC_STATICW, L"", SS_RIGHT, -1);
    progress_ = createChild(hwnd_, PROGRESS_CLASSW, L"", PBS_MARQUEE, -1);
    buttons_[IdCancelBuild] = createChild(hwnd_, WC_BUTTONW, L"Annuler", WS_TABSTOP, IdCancelBuild);
    showBuilding(false);
    problems_ = createChild(hwnd_, WC_LISTBOXW, L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            IdProblems, WS_EX_CLIENTEDGE);

    // Every child speaks the system's message font; the titles in bold.
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font_.get()));
    SendMessageW(questionTitle_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), FALSE);
    SendMessageW(settingsTitle_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), FALSE);
}

// ------------------------------------------------------------------ layout

// The try box's word on the background the player gives it.
LRESULT MainWindow::onCtlColorStatic(HDC dc, HWND control) {
    HBRUSH brush = nullptr;
    if (control == swatch_ && swatchBrush_.get()) return reinterpret_cast<LRESULT>(swatchBrush_.get());
    if (control == tryVerdictLabel_ && tryVerdict_) {
        switch (*tryVerdict_) {
        case Verdict::Empty: break;
        case Verdict::Right: brush = playerColours_.rightBrush.get(); break;
        case Verdict::Wrong: brush = playerColours_.wrongBrush.get(); break;
        case Verdict::Anagram: brush = playerColours_.anagramBrush.get(); break;
        default: brush = playerColours_.hintBrush.get(); break;
        }
    }
    if (!brush) return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    LOGBRUSH info{};
    if (GetObjectW(brush, sizeof info, &info)) SetBkColor(dc, info.lbColor);
    return reinterpret_cast<LRESULT>(brush);
}

void MainWindow::onGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = dialog_.cx(400);
    info->ptMinTrackSize.y = dialog_.cy(260);
}

void MainWindow::onSize(int width, int height) {
    const Dialog& d = dialog_;
    int margin = d.cx(Margin), gap = d.cy(Gap), row = d.cy(RowHeight);
    int problemsTop = height - margin - d.cy(ProblemsHeight);
    HDWP batch = BeginDeferWindowPos(80);
    auto place = [&batch](HWND w, int x, int y, int cx, int cy) {
        if (w) batch = DeferWindowPos(batch, w, nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    int progressWidth = d.cx(100), cancelWidth = d.cx(ButtonWidth);
    int progressLeft = width - margin - cancelWidth - gap - progressWidth;
    place(problemsLabel_, margin, problemsTop - row - gap, width / 3, row);
    place(progressLabel_, width / 3, problemsTop - row - gap + d.cy(2), progressLeft - gap - width / 3, row);
    place(progress_, progressLeft, problemsTop - row - gap, progressWidth, row);
    place(buttons_[IdCancelBuild], width - margin - cancelWidth, problemsTop - row - gap, cancelWidth, row);
    place(problems_, margin, problemsTop, width - 2 * margin, d.cy(ProblemsHeight));

    // Left: the list over its buttons. Then two form columns.
    int columnsTop = margin;
    int bottom = problemsTop - row - 2 * gap;
    // Wide enough for its five buttons side by side.
    int minimum = 5 * d.cx(ButtonWidth) + 4 * gap;
    int listWidth = listWidth_ ? listWidth_ : (width - 2 * margin) / 4;
    listWidth = std::max(minimum, std::min(listWidth, width - 2 * margin - d.cx(2 * LabelWidth + 120)));
    int buttonsTop = bottom - row;
    place(list_, margin, columnsTop, listWidth, buttonsTop - gap - columnsTop);
    int buttonWidth = (listWidth - 4 * gap) / 5;
    int x = margin;
    for (const Button& b : ListButtons) {
        place(buttons_[b.id], x, buttonsTop, buttonWidth, row);
        x += buttonWidth + gap;
    }

    int formLeft = margin + listWidth + margin;
    splitter_ = RECT{margin + listWidth, columnsTop, formLeft, bottom};
    int columnWidth = (width - formLeft - 2 * margin) / 2;
    int labelWidth = d.cx(LabelWidth);
    auto layColumn = [&](HWND title, BoxOwner owner, int left) {
        int y = columnsTop;
        place(title, left, y, columnWidth, row);
        y += row + gap;
        for (const FormBox& box : formBoxes()) {
            if (box.owner != owner) continue;
            int h = box.kind == BoxKind::Lines ? d.cy(LinesRowHeight) : box.kind == BoxKind::List ? d.cy(CodesRowHeight) : row;
            int boxLeft = left + labelWidth + gap;
            int boxWidth = columnWidth - labelWidth - gap;
            int extra = box.id == IdColour ? IdColourButton : box.id == IdCodes ? IdFillCodes
                      : box.id == IdMedia ? IdMediaChoose : box.id == IdAnswerPicture ? IdAnswerPictureChoose : 0;
            if (extra == IdFillCodes) {
                // Under the label: the codes keep the column's width.
                place(buttons_[extra], left, y + row + gap, std::min(labelWidth, d.cx(ChooseWidth)), row);
            } else if (extra) {
                boxWidth -= d.cx(ChooseWidth) + gap;
                place(buttons_[extra], boxLeft + boxWidth + gap, y, d.cx(ChooseWidth), row);
            }
            if (box.id == IdColour) {
                boxWidth -= row + gap;
                place(swatch_, boxLeft + boxWidth + gap, y, row, row);
            }
            place(labels_[box.id], left, y + d.cy(2), labelWidth, row);
            // A drop-down's height includes its list.
            place(boxes_[box.id], boxLeft, y, boxWidth, box.kind == BoxKind::Choice ? row * 8 : h);
            y += h + gap;
        }
        return y;
    };
    int y = layColumn(questionTitle_, BoxOwner::Question, formLeft);
    place(tryLabel_, formLeft, y + gap + d.cy(2), labelWidth, row);
    place(tryBox_, formLeft + labelWidth + gap, y + gap, columnWidth - labelWidth - gap, row);
    place(tryVerdictLabel_, formLeft + labelWidth + gap, y + 2 * gap + row, columnWidth - labelWidth - gap, row);
    layColumn(settingsTitle_, BoxOwner::Settings, formLeft + columnWidth + margin);
    EndDeferWindowPos(batch);
}

// ---------------------------------------------------------------- splitter

bool MainWindow::overSplitter(int x, int y) const {
    POINT point{x, y};
    return PtInRect(&splitter_, point) != FALSE;
}

bool MainWindow::onSetCursor() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(hwnd_, &point);
    if (draggedQuestion_ >= 0) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return true;
    }
    if (!dragging_ && !overSplitter(point.x, point.y)) return false;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return true;
}

void MainWindow::onMouseDown(int x, int y) {
    if (!overSplitter(x, y)) return;
    dragging_ = true;
    dragOffset_ = x - splitter_.left;  // where in the gap it was taken: the gap moves with the mouse
    SetCapture(hwnd_);
}

void MainWindow::onMouseMove(int x) {
    if (!dragging_) return;
    listWidth_ = std::max(1, x - dragOffset_ - dialog_.cx(Margin));
    relayout();
}

void MainWindow::onMouseUp() {
    if (dragging_) ReleaseCapture();
    dragging_ = false;
    if (draggedQuestion_ < 0) return;
    int from = draggedQuestion_;
    draggedQuestion_ = -1;
    ReleaseCapture();
    // Dropped on a row: the question takes that row's place; below the last, the end.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(list_, &point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    int to = ListView_HitTest(list_, &hit);
    RECT client{};
    GetClientRect(list_, &client);
    if (to < 0 && PtInRect(&client, point)) to = static_cast<int>(history_.document().questions.size()) - 1;
    if (to >= 0) run(moveQuestion(history_.document(), from, to));
}

void MainWindow::onCaptureLost(HWND gainer) {
    if (gainer == hwnd_) return;
    dragging_ = false;
    draggedQuestion_ = -1;
}

void MainWindow::relayout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    onSize(client.right, client.bottom);
}

// ---------------------------------------------------------------- commands

void MainWindow::onCommand(int id, int code, HWND control) {
    if (control && formBoxById(id)) {
        bool typed = code == EN_CHANGE || code == CBN_EDITCHANGE;
        if (typed || code == CBN_SELCHANGE) onBoxChanged(id, control, code == CBN_SELCHANGE);
        return;
    }
    if (id == IdTryBox && code == EN_CHANGE) return onTryTyped();
    if (id == IdProblems && code == LBN_DBLCLK) return onProblemChosen();
    if (control && code != BN_CLICKED) return;
    if (id >= IdRecentFile && id < IdRecentFile + static_cast<int>(recent_.size())) {
        fs::path file = pathFromUtf8(recent_[id - IdRecentFile]);
        if (mayDiscard() && openFile(file)) refreshAll();
        return;
    }
    switch (id) {
    case IdFileNew: return onNew();
    case IdFileOpen: return onOpen();
    case IdFileSave: onSave(); return;
    case IdFileSaveAs: onSaveAs(); return;
    case IdFileImport: return onImport();
    case IdFileBuild: return onBuild();
    case IdFileQuit: return onClose();
    case IdEditUndo: return onUndo();
    case IdEditRedo: return onRedo();
    case IdQuestionAdd: return onAdd();
    case IdQuestionDuplicate: return onDuplicate();
    case IdQuestionDelete: return onDelete();
    case IdQuestionUp: return onMoveKey(-1, code);
    case IdQuestionDown: return onMoveKey(+1, code);
    case IdQuizTry: return onTry();
    case IdColourButton: return onColourChoose();
    case IdFillCodes: return onFillCodes();
    case IdMediaChoose: return onMediaChoose(IdMedia);
    case IdAnswerPictureChoose: return onMediaChoose(IdAnswerPicture);
    case IdCancelBuild: return onCancelBuild();
    }
}

LRESULT MainWindow::onNotify(const NMHDR* header) {
    if (header->idFrom == IdQuestionList && header->code == LVN_BEGINDRAG) {
        draggedQuestion_ = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
        SetCapture(hwnd_);
        return 0;
    }
    if (header->idFrom == IdQuestionList && header->code == LVN_ITEMCHANGED && !refreshing_) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem >= 0) {
            selected_ = change->iItem;
            refreshForm();
            onTryTyped();
        }
    }
    return 0;
}

bool MainWindow::run(CommandPtr command, Gesture gesture) {
    int concerned = -1;
    if (!history_.run(std::move(command), gesture, &concerned)) return false;
    if (gesture == Gesture::Typing) {
        refreshListRow(selected_);
        refreshEnabled();
        refreshCaption();
        scheduleCheck();
    } else {
        afterStructuralChange(concerned);
    }
    return true;
}

void MainWindow::afterStructuralChange(int concerned) {
    if (concerned >= 0) selected_ = concerned;
    refreshAll();
}

void MainWindow::onBoxChanged(int id, HWND box, bool picked) {
    if (refreshing_) return;
    const FormBox* formBox = formBoxById(id);
    std::string text = windowTextUtf8(box);
    if (picked) {
        int index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        if (index >= 0 && index < static_cast<int>(formBox->choices.size())) text = formBox->choices[index];
    }
    std::string name = id == IdMedia ? mediaFieldName() : formBox->field;
    if (name.empty()) return;
    FieldTarget target{formBox->owner == BoxOwner::Settings ? FieldTarget::Settings : selected_};
    CommandPtr command = setField(history_.document(), target, name, fieldOfBoxText(*formBox, text));
    // A picked choice changes which boxes apply: the whole form follows.
    if (picked || formBox->kind == BoxKind::Choice) {
        int concerned = -1;
        if (history_.run(std::move(command), Gesture::Single, &concerned)) {
            refreshing_ = true;
            refreshList();
            refreshForm();  // a new kind shows another media field
            refreshing_ = false;
            refreshEnabled();
            refreshCaption();
            scheduleCheck();
        }
        return;
    }
    run(std::move(command), Gesture::Typing);
}

void MainWindow::onUndo() {
    int concerned = -1;
    if (history_.undo(&concerned)) afterStructuralChange(concerned);
}

void MainWindow::onRedo() {
    int concerned = -1;
    if (history_.redo(&concerned)) afterStructuralChange(concerned);
}

Record emptyQuestion(const Document& d) {
    Record q{{field::Answer, std::string()}};
    if (fieldText(d.settings, field::Kind) == "texte" || fieldText(d.settings, field::Kind).empty())
        q[field::Text] = std::string();
    return q;
}

void MainWindow::onAdd() {
    const Document& d = history_.document();
    int at = d.questions.empty() ? 0 : selected_ + 1;
    if (run(addQuestion(d, at, emptyQuestion(d)))) SetFocus(boxes_[IdAnswer]);
}

void MainWindow::onDuplicate() { run(duplicateQuestion(history_.document(), selected_)); }
void MainWindow::onDelete() { run(deleteQuestion(history_.document(), selected_)); }
void MainWindow::onMove(int delta) { run(moveQuestion(history_.document(), selected_, selected_ + delta)); }

// Alt+Haut and Alt+Bas move the question, except in a drop-down list, which
// they open and close as everywhere else.
void MainWindow::onMoveKey(int delta, int source) {
    HWND focus = GetFocus();
    HWND combo = focus ? GetParent(focus) : nullptr;
    wchar_t cls[32] = {};
    if (source == 1 && combo && GetClassNameW(combo, cls, 32) && _wcsicmp(cls, WC_COMBOBOXW) == 0) {
        BOOL shown = static_cast<BOOL>(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        SendMessageW(combo, CB_SHOWDROPDOWN, !shown, 0);
        return;
    }
    onMove(delta);
}

// One code per score: the typed ones kept, the missing ones drawn.
void MainWindow::onFillCodes() {
    const Document& d = history_.document();
    std::vector<std::string> existing;
    if (auto value = fieldValue(d.settings, field::Codes))
        if (const auto* codes = std::get_if<std::vector<std::string>>(&*value)) existing = *codes;
    std::vector<std::string> codes = filledRewardCodes(existing, d.questions.size(), GetTickCount() ^ GetCurrentProcessId());
    run(setField(d, FieldTarget{}, field::Codes, FieldValue(codes)));
}

void MainWindow::onColourChoose() {
    static COLORREF custom[16] = {};
    int r = DefaultRed, g = DefaultGreen, b = DefaultBlue;
    std::string current = boxTextOf(*formBoxById(IdColour), history_.document().settings);
    if (current.size() == 7 && current[0] == '#') {
        unsigned long value = std::strtoul(current.c_str() + 1, nullptr, 16);
        r = static_cast<int>(value >> 16) & 255;
        g = static_cast<int>(value >> 8) & 255;
        b = static_cast<int>(value) & 255;
    }
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = hwnd_;
    choose.rgbResult = RGB(r, g, b);
    choose.lpCustColors = custom;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorW(&choose)) return;
    char text[8];
    wsprintfA(text, "#%02X%02X%02X", GetRValue(choose.rgbResult), GetGValue(choose.rgbResult),
              GetBValue(choose.rgbResult));
    run(setField(history_.document(), FieldTarget{}, field::Colour, FieldValue(std::string(text))));
}

// ------------------------------------------------------------------- files

std::string MainWindow::displayName() const {
    return file_.empty() ? narrow(UntitledName) : pathToUtf8(file_.filename());
}

fs::path MainWindow::folder() const { return file_.empty() ? fs::current_path() : file_.parent_path(); }

std::string MainWindow::mediaFieldName() const { return mediaFieldOfKind(fieldText(history_.document().settings, field::Kind)); }

void MainWindow::showError(const std::wstring& text) { MessageBoxW(hwnd_, text.c_str(), AppName, MB_OK | MB_ICONERROR); }

// A quiz executable opens through its extracted source, written beside it.
bool MainWindow::openExecutable(const fs::path& executable, fs::path& source) {
    std::vector<uint8_t> bytes;
    ExtractedQuiz quiz;
    std::string reason;
    if (!readFileBytes(executable, bytes)) reason = "impossible de lire le fichier";
    else if (extractQuiz(bytes, quiz, reason)) {
        fs::path folder = extractionFolderFor(executable);
        if (writeExtractedQuiz(quiz, folder, reason)) {
            source = folder / ExtractedSourceName;
            return true;
        }
    }
    showError(L"Impossible d'ouvrir le quiz " + executable.wstring() + L".\n\n" + widen(reason));
    return false;
}

bool MainWindow::openFile(const fs::path& given) {
    fs::path file = given;
    std::wstring extension = file.extension().wstring();
    for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
    if (extension == L".exe" && !openExecutable(given, file)) return false;
    OpenedSource opened;
    std::string reason;
    if (!openDocument(file, opened, reason)) {
        showError(L"Impossible d'ouvrir le quiz.\n\n" + widen(reason));
        return false;
    }
    history_ = History(std::move(opened.document));
    file_ = fs::absolute(file);
    rememberRecent();
    commentsNoticeDue_ = opened.hasComments;
    selected_ = 0;
    return true;
}

bool MainWindow::saveTo(const fs::path& file) {
    if (commentsNoticeDue_) {
        int answer = MessageBoxW(hwnd_,
                                 L"Ce fichier a été écrit à la main et contient des commentaires (lignes « # »).\n"
                                 L"L'atelier l'enregistre sans ses commentaires.",
                                 AppName, MB_OKCANCEL | MB_ICONINFORMATION);
        if (answer != IDOK) return false;
        commentsNoticeDue_ = false;
    }
    std::string reason;
    if (!saveDocument(file, history_.document(), reason)) {
        showError(L"Le quiz n'a pas été enregistré ; le fichier précédent est intact.\n\n" + widen(reason));
        return false;
    }
    file_ = fs::absolute(file);
    history_.markSaved();
    dropRecovery();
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
    selected_ = 0;
    refreshAll();
}

void MainWindow::onOpen() {
    if (!mayDiscard()) return;
    fs::path file = chooseFile(hwnd_, FileDialog::Open, L"Ouvrir un quiz", OpenFilter, 2, L"toml");
    if (!file.empty() && openFile(file)) refreshAll();
}

bool MainWindow::onSave() { return file_.empty() ? onSaveAs() : saveTo(file_); }

bool MainWindow::onSaveAs() {
    fs::path file = chooseFile(hwnd_, FileDialog::Save, L"Enregistrer le quiz", QuizFilter, 2, L"toml",
                               file_.empty() ? fs::path(L"quiz.toml") : file_);
    return !file.empty() && saveTo(file);
}

void MainWindow::onImport() {
    const FileFilter filters[] = {{L"Tableau CSV ou TSV (*.csv;*.tsv;*.txt)", L"*.csv;*.tsv;*.txt"},
                                         {L"Tous les fichiers", L"*.*"}};
    fs::path file = chooseFile(hwnd_, FileDialog::Open, L"Importer des questions", filters, 2, L"csv");
    if (!file.empty()) importSpreadsheetFile(file);
}

// The preview of what the spreadsheet brings, its faulty rows by number,
// then the author's word before anything changes; the questions go at the
// end of the list.
void MainWindow::importSpreadsheetFile(const fs::path& file) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(file, bytes)) return showError(L"Impossible de lire " + file.wstring() + L".");
    SpreadsheetImport import = importSpreadsheet(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::wstring preview = widen(spreadsheetPreview(import, pathToUtf8(file.filename())));
    if (import.questions.empty()) return showError(preview);
    if (!confirm(L"Ajouter ces questions à la fin de la liste ?", preview, L"&Importer")) return;
    const Document& d = history_.document();
    run(importQuestions(d, static_cast<int>(d.questions.size()), std::move(import.questions)));
}

std::wstring lowerExtension(const fs::path& file) {
    std::wstring extension = file.extension().wstring();
    for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
    return extension;
}

bool isSpreadsheet(const fs::path& file) {
    std::wstring extension = lowerExtension(file);
    return extension == L".csv" || extension == L".tsv" || extension == L".txt";
}

bool isQuizFile(const fs::path& file) { return lowerExtension(file) == L".toml" || lowerExtension(file) == L".exe"; }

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
    const FileFilter filters[] = {{L"Images, sons et vidéos", L"*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.webp;*.mp3;*.wav;*.mp4;*.avi;*.wmv"},
                                         {L"Tous les fichiers", L"*.*"}};
    fs::path file = chooseFile(hwnd_, FileDialog::Open, L"Choisir un média", filters, 2, L"");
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
    std::string mediaField = mediaFieldName();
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
        if (mediaField.empty())
            return showError(L"Un quiz texte n'a pas de média : choisissez d'abord le genre image, son ou vidéo.");
        std::string relative = copyIntoMediaFolder(file);
        if (!relative.empty()) media.push_back(relative);
    }
    if (media.empty()) return;
    const Document& d = history_.document();
    run(importQuestions(d, static_cast<int>(d.questions.size()), questionsFromFiles(media, mediaField)));
}

fs::path besideProgram(const wchar_t* name) {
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
    std::error_code error;
    // An unchanged quiz is not made again: F5 twice starts the same trial.
    if (purpose == BuildJob::Purpose::Try && job->inputsKey == triedKey_ && fs::exists(triedFile_, error))
        return startPlayer(triedFile_);
    const BuildJob* identity = job.get();
    HANDLE thread = CreateThread(nullptr, 0, buildWorker, job.get(), 0, nullptr);
    if (!thread) return showError(L"Impossible de lancer la création du quiz.");
    job.release();  // the worker owns it now
    CloseHandle(thread);
    running_ = identity;
    SetWindowTextW(progressLabel_, purpose == BuildJob::Purpose::Try ? L"Préparation de l'essai…" : L"Création du quiz…");
    showBuilding(true);
}

void MainWindow::showBuilding(bool building) {
    for (HWND w : {progress_, progressLabel_, buttons_[IdCancelBuild]}) ShowWindow(w, building ? SW_SHOWNA : SW_HIDE);
    SendMessageW(progress_, PBM_SETMARQUEE, building, 30);
}

// The result will be dropped when it comes: nothing is written.
void MainWindow::onCancelBuild() {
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
    fs::path suggested = file_.empty() ? fs::path(L"quiz.exe") : fs::path(file_.stem().wstring() + L".exe");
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

// ----------------------------------------------------------- unsaved work

bool MainWindow::confirm(const std::wstring& instruction, const std::wstring& content, const wchar_t* yes) {
    return askWithButtons(hwnd_, instruction, content, yes, nullptr) == IDYES;
}

SavePrompt MainWindow::askToSave() {
    std::wstring question = L"Enregistrer les modifications de " + widen(displayName()) + L" ?";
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

// -------------------------------------------------------------------- view

void MainWindow::refreshAll() {
    refreshing_ = true;
    int count = static_cast<int>(history_.document().questions.size());
    selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
    refreshList();
    refreshForm();
    refreshing_ = false;
    refreshEnabled();
    refreshCaption();
    onTryTyped();
    scheduleCheck();
}

std::wstring listText(const std::string& text) {
    std::wstring wide = widen(text);
    std::replace(wide.begin(), wide.end(), L'\n', L' ');
    return wide;
}

void MainWindow::refreshListRow(int index) {
    const Document& d = history_.document();
    if (index < 0 || index >= static_cast<int>(d.questions.size())) return;
    const Record& q = d.questions[index];
    std::wstring number = std::to_wstring(index + 1);
    std::wstring answer = listText(fieldText(q, field::Answer));
    std::string mediaField = mediaFieldName();
    std::string label = fieldText(q, field::Text);
    if (label.empty() && !mediaField.empty()) label = fieldText(q, mediaField);
    std::wstring question = listText(label);
    ListView_SetItemText(list_, index, 0, number.data());
    ListView_SetItemText(list_, index, 1, answer.data());
    ListView_SetItemText(list_, index, 2, question.data());
    QuestionStatus status = index < static_cast<int>(statuses_.size()) ? statuses_[index] : QuestionStatus::Fine;
    std::wstring state = status == QuestionStatus::Error ? L"erreur" : status == QuestionStatus::Warning ? L"à revoir" : L"";
    ListView_SetItemText(list_, index, 3, state.data());
}

void MainWindow::refreshList() {
    int count = static_cast<int>(history_.document().questions.size());
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    while (ListView_GetItemCount(list_) > count) ListView_DeleteItem(list_, ListView_GetItemCount(list_) - 1);
    while (ListView_GetItemCount(list_) < count) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = ListView_GetItemCount(list_);
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list_, &item);
    }
    for (int i = 0; i < count; ++i) refreshListRow(i);
    if (count > 0) {
        ListView_SetItemState(list_, selected_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, selected_, FALSE);
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void MainWindow::refreshForm() {
    bool wasRefreshing = refreshing_;
    refreshing_ = true;
    const Document& d = history_.document();
    const Record* question = selected_ < static_cast<int>(d.questions.size()) ? &d.questions[selected_] : nullptr;
    static const Record none;
    std::string mediaField = mediaFieldName();
    for (const FormBox& box : formBoxes()) {
        const Record& record = box.owner == BoxOwner::Settings ? d.settings : question ? *question : none;
        std::string text;
        if (box.id == IdMedia) {
            if (!mediaField.empty()) text = fieldText(record, mediaField);
        } else {
            text = boxTextOf(box, record);
        }
        HWND control = boxes_[box.id];
        if (windowTextUtf8(control) != text) setWindowTextUtf8(control, text);
    }
    std::wstring title = question ? L"Question " + std::to_wstring(selected_ + 1) : std::wstring(L"Aucune question");
    SetWindowTextW(questionTitle_, title.c_str());
    refreshing_ = wasRefreshing;
}

// Which boxes apply follows the kind, the answer count and the hint mode.
void MainWindow::refreshEnabled() {
    const Document& d = history_.document();
    refreshSwatch();
    std::string kind = fieldText(d.settings, field::Kind);
    std::string hints = fieldText(d.settings, field::HintMode);
    bool twoAnswers = fieldText(d.settings, field::AnswersPerQuestion) == "2";
    bool hintShown = hints == "indice" || hints == "indice-et-message" || hints == "tout-a-la-fin" ||
                     hints == "tout-à-la-fin" || hints == "2" || hints == "3" || hints == "4";
    bool secondHint = hints == "indice-et-message" || hints == "3";
    bool answerPicture = kind == "image" && (hints == "image-reponse" || hints == "image-réponse" || hints == "1");
    bool hasQuestion = !d.questions.empty();
    const std::pair<int, bool> states[] = {
        {IdAnswer2, twoAnswers && hasQuestion},  {IdCaption2, twoAnswers},
        {IdHint, hintShown && hasQuestion},      {IdHint2, secondHint && hasQuestion},
        {IdMedia, !mediaFieldName().empty() && hasQuestion},
        {IdAnswerPicture, answerPicture && hasQuestion},
        {IdAnswer, hasQuestion},                 {IdText, hasQuestion},
    };
    for (const auto& [id, on] : states) {
        EnableWindow(boxes_[id], on);
        EnableWindow(labels_[id], on);
    }
    EnableWindow(buttons_[IdMediaChoose], IsWindowEnabled(boxes_[IdMedia]));
    EnableWindow(buttons_[IdAnswerPictureChoose], IsWindowEnabled(boxes_[IdAnswerPicture]));
    int count = static_cast<int>(d.questions.size());
    EnableWindow(buttons_[IdQuestionDuplicate], hasQuestion);
    EnableWindow(buttons_[IdQuestionDelete], hasQuestion);
    EnableWindow(buttons_[IdQuestionUp], selected_ > 0);
    EnableWindow(buttons_[IdQuestionDown], selected_ + 1 < count);
}

// The swatch shows the colour the box holds, or nothing while it is not one.
void MainWindow::refreshSwatch() {
    std::string text = boxTextOf(*formBoxById(IdColour), history_.document().settings);
    COLORREF colour = RGB(DefaultRed, DefaultGreen, DefaultBlue);
    bool valid = text.empty();
    if (text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
        colour = RGB((value >> 16) & 255, (value >> 8) & 255, value & 255);
        valid = true;
    }
    swatchBrush_.reset(valid ? CreateSolidBrush(colour) : nullptr);
    InvalidateRect(swatch_, nullptr, TRUE);
}

void MainWindow::refreshCaption() {
    std::wstring caption = (history_.modified() ? L"*" : L"") + widen(displayName()) + L" - " + AppName;
    SetWindowTextW(hwnd_, caption.c_str());
}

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

void MainWindow::select(int index) {
    selected_ = index;
    refreshing_ = true;
    refreshList();
    refreshing_ = false;
    refreshForm();
    refreshEnabled();
}

// -------------------------------------------------------------- checking

void MainWindow::scheduleCheck() { SetTimer(hwnd_, CheckTimer, CheckDelayMs, nullptr); }

void MainWindow::onTimer(UINT_PTR id) {
    if (id == RecoveryTimer) return writeRecovery();
    if (id != CheckTimer) return;
    KillTimer(hwnd_, CheckTimer);
    runCheck();
}

void MainWindow::runCheck() {
    Diagnostics found = checkDocument(history_.document(), displayName(), folder());
    shownProblems_ = found.items;
    statuses_ = questionStatuses(found, history_.document().questions.size());
    for (int i = 0; i < static_cast<int>(statuses_.size()); ++i) refreshListRow(i);
    SendMessageW(problems_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(problems_, LB_RESETCONTENT, 0, 0);
    for (const Diagnostic& p : shownProblems_) {
        std::string line = std::string(p.severity == Severity::Error ? "Erreur" : "Attention") + " : " +
                           (p.field.empty() ? "" : p.field + " : ") + p.message;
        SendMessageW(problems_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(line).c_str()));
    }
    if (shownProblems_.empty())
        SendMessageW(problems_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Aucun problème : le quiz peut être créé."));
    SendMessageW(problems_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(problems_, nullptr, TRUE);
    onTryTyped();
}

// The problem's question is selected and the caret put in its box.
void MainWindow::onProblemChosen() {
    int index = static_cast<int>(SendMessageW(problems_, LB_GETCURSEL, 0, 0));
    if (index < 0 || index >= static_cast<int>(shownProblems_.size())) return;
    ProblemPlace place = problemPlace(shownProblems_[index]);
    const FormBox* box = nullptr;
    if (place.question >= 0) {
        if (place.question < static_cast<int>(history_.document().questions.size())) select(place.question);
        box = !place.field.empty() && place.field == mediaFieldName() ? formBoxById(IdMedia)
                                                                     : formBoxByField(BoxOwner::Question, place.field);
    } else {
        box = formBoxByField(BoxOwner::Settings, place.field);
    }
    if (box) SetFocus(boxes_[box->id]);
}

// What the player would say to the answer typed in the try box.
void MainWindow::onTryTyped() {
    std::string typed = windowTextUtf8(tryBox_);
    const Document& d = history_.document();
    if (d.questions.empty()) return SetWindowTextW(tryVerdictLabel_, L""), void();
    Diagnostics ignored;
    QuizSource source = readQuizSourceText(documentText(d), displayName(), folder(), ignored);
    std::vector<std::string> verdicts;
    std::string reason;
    std::string shown;
    tryVerdict_.reset();
    if (tryAnswer(source, selected_ + 1, typed, verdicts, reason)) {
        for (std::size_t i = 0; i < verdicts.size(); ++i) shown += (i ? " / " : "") + verdicts[i];
        if (!verdicts.empty()) tryVerdict_ = verdictFromWord(utf8ToCp1252(verdicts.front()).bytes);
    } else {
        shown = reason;
    }
    setWindowTextUtf8(tryVerdictLabel_, shown);
    InvalidateRect(tryVerdictLabel_, nullptr, TRUE);
}

}  // namespace

bool registerMainWindow(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainWindow::proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = MainWindowClass;
    return RegisterClassExW(&wc) != 0;
}

HWND createMainWindow(HINSTANCE instance, const std::wstring& file) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int width = (work.right - work.left) * 24 / 25, height = (work.bottom - work.top) * 24 / 25;
    auto* state = new MainWindow(file);  // owned by the window from WM_NCCREATE on
    HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, MainWindowClass, AppName,
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, work.left + (work.right - work.left - width) / 2,
                                work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                                createAtelierMenu(), instance, state);
    WINDOWPLACEMENT placement{};
    if (hwnd && loadWindowPlacement(placement)) {
        // Where the author left it, on a screen that still exists; shown by the caller.
        placement.showCmd = SW_HIDE;
        placement.flags = 0;
        RECT& r = placement.rcNormalPosition;
        RECT visible{};
        RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        if (IntersectRect(&visible, &r, &screen)) SetWindowPlacement(hwnd, &placement);
    }
    return hwnd;
}

