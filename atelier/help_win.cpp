/*
 * Opens the author's guide in the browser at the section on a field, and shows the program's
 * version. openGuide first checks that the page exists beside the program and tells the author
 * where it belongs when it does not. Otherwise it builds the page's address with its section and
 * runs the command Windows associates with .html pages. showAbout only shows a message box and
 * shares nothing with it.
 */
#include "atelier/help_win.h"

#include <shlwapi.h>

#include <filesystem>

#include "atelier/dialogs_win.h"
#include "atelier/model/guide_links.h"
#include "atelier/text_win.h"
#include "atelier/user_folders_win.h"
#include "builder/file_io.h"
#include "content/resource_contract.h"
#include "win32/owned_handle_win.h"

namespace fs = std::filesystem;

namespace {

// The command Windows runs to open a web page; empty when it names none.
std::wstring webPageCommand() {
    DWORD size = 0;
    // This first call passes no buffer and only asks for the length the command needs; that length
    // counts the terminating zero.
    AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open", nullptr, &size);
    if (size == 0) return {};
    std::wstring command(size, L'\0');
    if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".html", L"open", command.data(), &size)))
        return {};
    command.resize(size > 0 ? size - 1 : 0);  // without its terminating zero
    return command;
}

}  // namespace

void openGuide(HWND owner, const std::string& field) {
    const fs::path page = programFolder() / L"guide" / L"guide-auteur.html";
    std::error_code error;
    if (!fs::is_regular_file(page, error)) {
        const std::wstring text = L"Le guide de l'auteur n'a pas été trouvé : il devrait être ici :\n" +
                                  page.wstring() + L"\n\nIl est dans le fichier zip de Zelto, dans le dossier guide.";
        MessageBoxW(owner, text.c_str(), AtelierName, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The browser is given the page's address with its section: opening the
    // file itself would lose the part after '#'.
    const std::string address = fileAddress(pathToUtf8(page), guideSectionFor(field));
    const std::wstring associated = webPageCommand();
    if (!associated.empty()) {
        // The command is a mutable copy because CreateProcessW may write into the command line it
        // is given.
        std::wstring command = widen(commandOpening(narrow(associated), address));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            const KernelHandle thread(process.hThread), started(process.hProcess);
            return;
        }
    }
    // Reached when no command is associated with .html or the process could not be started;
    // opening the file itself loses the section.
    ShellExecuteW(owner, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void showAbout(HWND owner) {
    const std::wstring text = std::wstring(L"Zelto Atelier ") + widen(ZELTO_VERSION_TEXT) +
                              L"\n\nFaire, essayer et créer des quiz : pour un ordinateur Windows (.exe), "
                              L"pour le web ou pour Moodle et l'ENT (SCORM).\n\nLe guide de l'auteur : touche F1.";
    MessageBoxW(owner, text.c_str(), L"À propos de Zelto Atelier", MB_OK | MB_ICONINFORMATION);
}
