// zelto-atelier.exe: make, try and build a quiz in a window.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <string>

#include "atelier/main_window_win.h"
#include "builder/file_io.h"
#include "builder/utf16_win.h"
#include "win32/com_win.h"
#include "win32/owned_handle_win.h"

namespace {

// What ends the program unexpectedly (memory short on a worker thread) is
// said in French; the recovery copy of the last minute is offered at the
// next start.
[[noreturn]] void onTerminate() {
    const std::wstring text = L"Zelto Atelier doit s'arrêter : " + widen(frenchCurrentFailure()) +
                              L".\n\nLe travail non enregistré vous sera proposé au prochain démarrage.";
    MessageBoxW(nullptr, text.c_str(), L"Zelto Atelier", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

// Per-monitor awareness where the system has it; the manifest asks for it
// too, and an older system simply scales the window.
void becomeDpiAware() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto setContext =
        reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    if (setContext && setContext(perMonitorV2)) return;
    using SetAwareFn = BOOL(WINAPI*)();
    auto setAware = reinterpret_cast<SetAwareFn>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDPIAware")));
    if (setAware) setAware();
}

std::wstring firstArgument() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring first = arguments && count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    return first;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    std::set_terminate(onTerminate);
    becomeDpiAware();
    ComScope com;  // the shell's file dialogs
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!registerMainWindow(instance)) return 1;
    HWND main = createMainWindow(instance, firstArgument());
    if (!main) return 1;
    ShowWindow(main, show);
    UpdateWindow(main);

    const Accelerators accelerators(createAtelierAccelerators());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorW(main, accelerators.get(), &msg)) continue;
        if (IsDialogMessageW(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
