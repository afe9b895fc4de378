/*
 * Windows console functions. Arguments are re-read from the wide command line and converted to
 * UTF-8. Output is written as wide text to a real console, or as UTF-8 bytes to a pipe or a file.
 * The executable folder comes from the module path. The closing wait runs only when this process
 * is alone on its console.
 */
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "builder/console.h"
#include "builder/utf16_win.h"

namespace {

// A real console gets wide text (right whatever its code page); a pipe or a
// file gets the UTF-8 bytes.
void print(DWORD which, FILE* stream, const std::string& utf8) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    // GetConsoleMode fails on pipes and files, which makes it the test for a real console.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::wstring wide = widen(utf8);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fputs(utf8.c_str(), stream);
    std::fflush(stream);
}

}  // namespace

// argc and argv are ignored. Skipping entry 0 drops the program name, as the POSIX version does,
// and a parsing failure yields no arguments.
std::vector<std::string> commandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

void printOut(const std::string& utf8) { print(STD_OUTPUT_HANDLE, stdout, utf8); }

void printError(const std::string& utf8) { print(STD_ERROR_HANDLE, stderr, utf8); }

std::string executableFolder() {
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(sizeof buffer / sizeof buffer[0]));
    // When n fills the whole buffer, the path may have been truncated, so an empty folder is
    // returned.
    if (n == 0 || n >= sizeof buffer / sizeof buffer[0]) return {};
    std::string path = narrow(buffer);
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void keepConsoleOpenIfOwned() {
    DWORD processes[2] = {};
    // A count of 1 means the console exists only for this process. A shell sharing it would make
    // the count 2 or more.
    if (GetConsoleProcessList(processes, 2) != 1) return;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) return;
    printOut("\nAppuyez sur une touche pour fermer cette fenêtre.\n");
    // Discards keys pressed earlier, so only a new key press closes the window.
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
        // Key releases and other events are ignored. A read failure returns rather than waiting
        // forever.
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
}
