#include "atelier/main_window_win.h"

#include <windowsx.h>

#include <algorithm>

#include "atelier/control_ids.h"
#include "atelier/dialogs_win.h"
#include "atelier/dpi_win.h"
#include "atelier/main_window_state_win.h"
#include "atelier/menus_win.h"
#include "atelier/model/form_state.h"
#include "atelier/text_win.h"
#include "atelier/user_settings_win.h"
#include "builder/diagnostics.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT WmStart = WM_APP + 2;   // after the window is up: recovered work, then the file asked for
constexpr int RecentMenuPosition = 4;  // in Fichier, after Enregistrer sous
constexpr int PartsControlCount = 80;

MainWindow* windowOf(HWND hwnd) { return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

}  // namespace

LRESULT CALLBACK MainWindow::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    MainWindow* self = windowOf(hwnd);
    LRESULT result = 0;
    try {
        result = self ? self->handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
    } catch (const std::exception& e) {
        // No exception leaves a window procedure: the author is told and the window goes on.
        MessageBoxW(hwnd, (L"Opération impossible : " + widen(frenchFailure(e))).c_str(), AtelierName,
                    MB_OK | MB_ICONERROR);
    }
    if (msg == WM_NCDESTROY && self) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete self;  // the window owns its state
    }
    return result;
}

LRESULT MainWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WmStart: onStart(); return 0;
    case WM_SIZE: onSize(LOWORD(lp), HIWORD(lp)); return 0;
    case WM_GETMINMAXINFO: onGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp)); return 0;
    case WM_DPICHANGED: onDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp)); return 0;
    case WM_COMMAND: onCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)); return 0;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_TIMER: onTimer(wp); return 0;
    case WmThumbnailMade: onThumbnailMade(reinterpret_cast<ThumbnailMade*>(lp)); return 0;
    case WmQuizMade: onQuizMade(reinterpret_cast<BuildJob*>(lp)); return 0;
    case WM_SETCURSOR: return onSetCursor() ? TRUE : DefWindowProcW(hwnd_, msg, wp, lp);
    case WM_LBUTTONDOWN: onMouseDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_MOUSEMOVE: onMouseMove(GET_X_LPARAM(lp)); return 0;
    case WM_LBUTTONUP: onMouseUp(); return 0;
    case WM_CAPTURECHANGED: onCaptureLost(reinterpret_cast<HWND>(lp)); return 0;
    case WM_DROPFILES: onDropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_INITMENUPOPUP: onInitMenu(reinterpret_cast<HMENU>(wp)); return 0;
    case WM_CLOSE: onClose(); return 0;
    case WM_QUERYENDSESSION: writeRecovery(); return TRUE;
    case WM_DESTROY: onDestroy(); return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

// ---------------------------------------------------------------- creation

bool MainWindow::onCreate() {
    dpi_ = dpiOfWindow(hwnd_);
    measureFont();
    // Made in the order the keyboard goes through them, each at its place.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const AtelierLayout layout = atelierLayout(client.right, client.bottom, units_, listWidth_);
    list_.create(hwnd_, units_, layout.list);
    settings_.create(hwnd_, layout.settings);
    question_.create(hwnd_, layout.question);
    buildStrip_.create(hwnd_, layout.buildStrip);
    problems_.create(hwnd_, layout.problems);
    applyFonts();
    thumbnails_.start(hwnd_);
    DragAcceptFiles(hwnd_, TRUE);
    recovery_.start();
    recent_ = loadRecentFiles();
    recentMenu_ = GetSubMenu(GetSubMenu(GetMenu(hwnd_), 0), RecentMenuPosition);
    // The quiz named on the command line opens before the window shows:
    // filled in a shown window, its controls would be redrawn once more.
    // Unsaved work to offer back, an executable that asks where its source
    // goes, or a file that cannot be read wait until the window is up.
    if (!startFile_.empty() && !namesAnExecutable(fs::path(startFile_)) && !recovery_.anyToOffer()) {
        std::string reason;
        if (openSource(fs::path(startFile_), reason)) startFile_.clear();
    }
    refreshAll();
    // The rest of the layout (the splitter, the list's columns, the previews)
    // while the window is still hidden: moved in a window being shown, the
    // controls would cost a second under Wine before the quiz opens.
    relayout();
    PostMessageW(hwnd_, WmStart, 0, 0);
    return true;
}

void MainWindow::onStart() {
    const bool recovered = offerRecovery();
    const bool opened = !recovered && !startFile_.empty() && openFile(fs::path(startFile_));
    startFile_.clear();
    if (recovered || opened) refreshAll();
}

void MainWindow::onDestroy() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(hwnd_, &placement)) saveWindowPlacement(placement);
    thumbnails_.stop();  // before the window it posts to is gone
    question_.dropPictures();
    buildStrip_.abandon();  // a build's result would have nowhere to go
    // Closing went through the prompt: what was not saved was not wanted.
    recovery_.drop();
    PostQuitMessage(0);
}

// The system's message font at the window's resolution, and the sizes that follow from it.
void MainWindow::measureFont() {
    font_.reset(messageFontAt(dpi_, FW_NORMAL));
    boldFont_.reset(messageFontAt(dpi_, FW_BOLD));
    units_ = dialogUnitsOf(font_.get());
}

// Every child speaks the message font; the titles in bold.
void MainWindow::applyFonts() {
    // Redrawn only in a window already shown: the first showing paints them all anyway.
    const BOOL redraw = IsWindowVisible(hwnd_);
    struct Fonts {
        HFONT font;
        BOOL redraw;
    } fonts{font_.get(), redraw};
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM given) -> BOOL {
            const Fonts& f = *reinterpret_cast<const Fonts*>(given);
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(f.font), f.redraw);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&fonts));
    question_.setTitleFont(boldFont_.get());
    settings_.setTitleFont(boldFont_.get());
}

// Moved to a screen of another resolution (or the author changed its scale):
// new fonts, sizes and thumbnails, in the rectangle Windows proposes.
void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
    if (dpi == 0 || dpi == dpi_) return;
    const UINT old = dpi_;
    dpi_ = dpi;
    GdiObject<HFONT> oldFont(font_.release()), oldBold(boldFont_.release());  // in use until the children let go
    measureFont();
    applyFonts();
    list_.rescale(units_, dpi, old);
    if (listWidth_) listWidth_ = MulDiv(listWidth_, static_cast<int>(dpi), static_cast<int>(old));
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    relayout();
    refreshList();
}

// ------------------------------------------------------------------ layout

// Room for the form, but never more than the screen the window is on.
void MainWindow::onGetMinMaxInfo(MINMAXINFO* info) {
    const LayoutSize smallest = atelierMinimumSize(units_);
    info->ptMinTrackSize.x = smallest.width;
    info->ptMinTrackSize.y = smallest.height;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    info->ptMinTrackSize.x = std::min<LONG>(info->ptMinTrackSize.x, work.right - work.left);
    info->ptMinTrackSize.y = std::min<LONG>(info->ptMinTrackSize.y, work.bottom - work.top);
}

void MainWindow::onSize(int width, int height) {
    // Showing the window sends the size it was laid out for while hidden.
    const std::array<int, 5> from{width, height, units_.x, units_.y, listWidth_};
    if (from == laidOut_) return;
    laidOut_ = from;
    const AtelierLayout layout = atelierLayout(width, height, units_, listWidth_);
    splitter_ = layout.splitter;
    bool previewsResized = false;
    {
        WindowMoves moves(PartsControlCount);
        list_.place(layout.list, moves);
        settings_.place(layout.settings, moves);
        previewsResized = question_.place(layout.question, moves);
        buildStrip_.place(layout.buildStrip, moves);
        problems_.place(layout.problems, moves);
    }
    if (previewsResized) question_.showPreviews(view(), thumbnails_);
}

void MainWindow::relayout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    onSize(client.right, client.bottom);
}

// The swatch in the quiz's colour; the try box's word on the background the player gives it.
LRESULT MainWindow::onCtlColorStatic(HDC dc, HWND control) {
    if (HBRUSH swatch = settings_.brushFor(control)) return reinterpret_cast<LRESULT>(swatch);
    if (HBRUSH verdict = question_.brushFor(control)) return reinterpret_cast<LRESULT>(labelBrush(dc, verdict));
    return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
}

// ------------------------------------------------- splitter and dragged rows

bool MainWindow::onSetCursor() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(hwnd_, &point);
    if (list_.dragging()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return true;
    }
    if (!draggingSplitter_ && !contains(splitter_, point.x, point.y)) return false;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return true;
}

void MainWindow::onMouseDown(int x, int y) {
    if (!contains(splitter_, x, y)) return;
    draggingSplitter_ = true;
    dragOffset_ = x - splitter_.x;  // the gap moves with the mouse
    SetCapture(hwnd_);
}

void MainWindow::onMouseMove(int x) {
    if (!draggingSplitter_) return;
    listWidth_ = listWidthAtSplitter(x, dragOffset_, units_);
    relayout();
}

void MainWindow::onMouseUp() {
    if (draggingSplitter_) ReleaseCapture();
    draggingSplitter_ = false;
    const Document& d = history_.document();
    if (std::optional<QuestionMove> move = list_.drop(static_cast<int>(d.questions.size())))
        run(moveQuestion(d, move->from, move->to));
}

void MainWindow::onCaptureLost(HWND gainer) {
    if (gainer == hwnd_) return;
    draggingSplitter_ = false;
    list_.dragLost();
}

// -------------------------------------------------- the parts, from the document

DocumentView MainWindow::view() const { return {history_.document(), selected_, folder(), mediaFieldName()}; }

void MainWindow::refreshAll() {
    const int count = static_cast<int>(history_.document().questions.size());
    selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
    refreshList();
    refreshForm();
    refreshEnabled();
    refreshCaption();
    refreshTry();
    scheduleCheck();
}

void MainWindow::refreshList() { list_.show(view(), thumbnails_); }

void MainWindow::refreshForm() {
    question_.show(view(), thumbnails_);
    settings_.show(history_.document().settings);
}

// Which boxes and buttons apply follows the kind, the answer count, the hint mode and the selection.
void MainWindow::refreshEnabled() {
    const Document& d = history_.document();
    const FormState state = formState(d, selected_);
    list_.apply(state);
    question_.apply(state);
    settings_.apply(state, d.settings);
}

void MainWindow::refreshCaption() {
    std::wstring caption = (history_.modified() ? L"*" : L"") + widen(displayName()) + L" - " + AtelierName;
    SetWindowTextW(hwnd_, caption.c_str());
}

void MainWindow::refreshTry() { question_.showTry(view(), displayName()); }

void MainWindow::select(int index) {
    selected_ = index;
    refreshList();
    refreshForm();
    refreshEnabled();
}

LRESULT MainWindow::onNotify(const NMHDR* header) {
    if (header->idFrom != IdQuestionList) return 0;
    const auto& change = *reinterpret_cast<const NMLISTVIEW*>(header);
    if (header->code == LVN_BEGINDRAG) list_.beginDrag(change);
    if (header->code != LVN_ITEMCHANGED) return 0;
    if (std::optional<int> picked = list_.selectedByAuthor(change)) {
        selected_ = *picked;
        refreshForm();
        refreshEnabled();  // what the list's buttons may do follows the selection
        refreshTry();
    }
    return 0;
}

void MainWindow::onThumbnailMade(ThumbnailMade* made) {
    const ThumbnailKey key = thumbnails_.store(std::unique_ptr<ThumbnailMade>(made));
    if (question_.previewOf(key)) return question_.showPreviews(view(), thumbnails_);
    list_.showThumbnail(key, thumbnails_);
}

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
    HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, MainWindowClass, AtelierName,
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
