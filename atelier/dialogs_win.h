#pragma once
// The atelier's questions to the author: choosing a file, and a question
// whose buttons say what they do (a task dialog where the system has one).

#include <windows.h>

#include <filesystem>
#include <string>

constexpr wchar_t AtelierName[] = L"Zelto Atelier";
constexpr wchar_t UntitledName[] = L"Sans titre";  // a quiz not saved yet

enum class FileDialog { Open, Save };

struct FileFilter {
    const wchar_t* name;     // "Quiz Zelto (*.toml)"
    const wchar_t* pattern;  // "*.toml"
};

// The shell's file dialog, or the classic one where the system lacks it;
// empty when the author cancels. `suggested` is a name, or a path whose
// folder the dialog opens in (the system's choice when it has none).
std::filesystem::path chooseFile(HWND owner, FileDialog kind, const wchar_t* title, const FileFilter* filters,
                                 UINT count, const wchar_t* defaultExtension,
                                 const std::filesystem::path& suggested = {});

// A folder, the shell's folder chooser opening at `start`; empty when the
// author cancels.
std::filesystem::path chooseFolder(HWND owner, const wchar_t* title, const std::filesystem::path& start);

// A question whose buttons say what they do, with a box to tick under them.
struct AuthorQuestion {
    std::wstring instruction;
    std::wstring content;
    const wchar_t* yes = nullptr;       // IDYES
    const wchar_t* no = nullptr;        // IDNO; null for a yes/cancel question
    const wchar_t* checkbox = nullptr;  // null for none
    bool checked = false;               // ticked at first; then as the author left it
};

// IDYES, IDNO or IDCANCEL. Without a task dialog the box keeps its first state.
int ask(HWND owner, AuthorQuestion& question);
int askWithButtons(HWND owner, const std::wstring& instruction, const std::wstring& content, const wchar_t* yes,
                   const wchar_t* no);
