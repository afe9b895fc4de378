/*
 * Registers and creates the main window, sizes it from the quiz's start view and centres it on the
 * desktop. Its procedure makes the version label, lays out the two panels and the label from the
 * client size, passes the wheel to the question panel and turns a close request into a save and a
 * quit. The panel handles come from the shared shell state and are filled in after the window
 * exists. Until then the size handler skips them, and the first sizing after creation only moves
 * the label.
 */
#include "app/main_window_win.h"

#include "app/shell_layout.h"
#include "app/shell_state_win.h"
#include "content/resource_contract.h"
#include "panel/question_panel_win.h"
#include "win32/child_window_win.h"

namespace {

constexpr int VersionLabelId = 8000;
constexpr const char* VersionText = "R\351alis\351 avec la version " ZELTO_VERSION_TEXT "  ";
// Where the label is first made; the size rule moves it at once.
constexpr int VersionLabelX = 725;
// The label's top sits this far above the client bottom: with a client height of 336 it starts at
// y 320.
constexpr int VersionLabelBottomGap = 16;
constexpr int VersionLabelWidth = 130;
constexpr int VersionLabelHeight = 15;
constexpr COLORREF VersionTextColour = RGB(0, 0, 0);
// A relative name, so it is resolved against the process's current directory when deleted.
constexpr const char* ClipLeftOver = "zelto.mp3";

void place(HWND window, const ShellRect& rect, UINT flags) {
    // A null handle is skipped, which lets sizing run before the panels are created.
    if (window) SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height, flags);
}

LRESULT onCreate(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HWND label =
        createChild(window, "Static", VersionText, WS_VISIBLE, VersionLabelId,
                    {VersionLabelX, client.bottom - VersionLabelBottomGap, VersionLabelWidth, VersionLabelHeight});
    if (label) SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    // Only the big icon changes, to the stock question icon; the class keeps the application icon
    // as its small one.
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_QUESTION)));
    return 0;
}

// A panel whose handle is not set yet is left alone.
LRESULT onSize(HWND window, WPARAM sizeType, LPARAM size) {
    // While minimised the layout is left as it was; the WM_SIZE that follows a restore lays
    // everything out again.
    if (sizeType == SIZE_MINIMIZED) return 0;
    // The client width and height come from the low and high words. With 528 x 336, the question
    // panel goes to (5, 50) at 517 x 268.
    const MainLayout layout = mainLayout(LOWORD(size), HIWORD(size));
    place(shell.questionPanel, layout.questionPanel, SWP_NOZORDER);
    place(shell.headerPanel, layout.headerPanel, SWP_NOZORDER);
    // The label stays near the bottom right: 528 x 336 puts it at (383, 320).
    place(GetDlgItem(window, VersionLabelId), layout.versionLabel, SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    return 0;
}

// Saves, clears a clip that may be left over, and ends the loop; the window
// itself stays until the teardown.
LRESULT onClose() {
    // The save comes before the quit, and saveShellAnswers itself does nothing when the quiz was
    // not loaded.
    saveShellAnswers();
    DeleteFileA(ClipLeftOver);
    // DefWindowProc is not called, so the window is not destroyed here; the message loop ends and
    // the teardown follows.
    PostQuitMessage(0);
    return 0;
}

LRESULT onDestroy() {
    // A window destroyed by any other path also ends the message loop.
    PostQuitMessage(0);
    return 0;
}

LRESULT onCtlColorStatic(HDC dc, HWND control) {
    // Only the version label is coloured here; other static children get no brush from this
    // handler.
    if (GetDlgCtrlID(control) != VersionLabelId) return 0;
    SetTextColor(dc, VersionTextColour);
    SetBkMode(dc, TRANSPARENT);
    // The brush belongs to the shell state and is created before this window, so it exists
    // whenever the label is painted.
    return reinterpret_cast<LRESULT>(shell.labelBrush.get());
}

LRESULT onMouseWheel(WPARAM wParam) {
    // The wheel reaches the main window and is handed to the question panel, which does the
    // scrolling.
    if (shell.questionPanel) forwardWheel(shell.questionPanel, wParam);
    return 0;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(window);
    case WM_SIZE: return onSize(window, wParam, lParam);
    case WM_CLOSE: return onClose();
    case WM_DESTROY: return onDestroy();
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEWHEEL: return onMouseWheel(wParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The desktop's rectangle and the window's, frames included; halves rounded
// toward zero.
void centreOnDesktop(HWND window) {
    RECT desktop{}, own{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &own);
    // With a desktop 1920 wide and a window 544 wide, x = (1920 - 544) / 2 = 688.
    const int x = desktop.left + ((desktop.right - desktop.left) - (own.right - own.left)) / 2;
    const int y = desktop.top + ((desktop.bottom - desktop.top) - (own.bottom - own.top)) / 2;
    // SWP_NOSIZE keeps the size chosen by startWindowSize; only the position changes.
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

bool registerMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS lets windows of this class receive double-click messages.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour index plus one, as Win32 accepts in place of a brush handle, paints the
    // class background.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_SCROLLBAR + 1));
    windowClass.lpszClassName = MainWindowClass;
    return RegisterClassExA(&windowClass) != 0;
}

HWND createMainWindow(HINSTANCE instance, const char* caption, const PanelView& startView) {
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle gives the frame's own size, which is what the style adds around
    // the client area.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    StartSizeInput in;
    in.viewWidth = startView.width;
    in.viewHeight = startView.height;
    in.frameWidth = frame.right - frame.left;
    in.frameHeight = frame.bottom - frame.top;
    // The question panel's border and the scroll bar across from each side.
    in.panelWidth = 2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL);
    in.panelHeight = 2 * GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYHSCROLL);
    in.workWidth = work.right - work.left;
    in.workHeight = work.bottom - work.top;
    // Without a start view this gives 544 x 375. A larger view grows the window, but not past the
    // work area unless that area is itself below the usual size.
    const WindowSize size = startWindowSize(in);
    // The default position is temporary, since centreOnDesktop moves the window straight after.
    HWND window = CreateWindowExA(0, MainWindowClass, caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  size.width, size.height, nullptr, nullptr, instance, nullptr);
    if (window) centreOnDesktop(window);
    return window;
}
