/*
 * Builds the main window's menu bar and the accelerator table behind its shortcuts. The text after
 * a tab in a menu item only shows a key; the key itself works only through
 * createAtelierAccelerators, so a shortcut added or changed in one must be matched in the other,
 * with the same command id.
 */
#include "atelier/menus_win.h"

#include "atelier/control_ids.h"
#include "atelier/main_window_win.h"

HMENU createAtelierMenu() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, IdFileNew, L"&Nouveau\tCtrl+N");
    AppendMenuW(file, MF_STRING, IdFileOpen, L"&Ouvrir…\tCtrl+O");
    AppendMenuW(file, MF_STRING, IdFileSave, L"&Enregistrer\tCtrl+S");
    AppendMenuW(file, MF_STRING, IdFileSaveAs, L"Enregistrer &sous…\tCtrl+Maj+S");
    // The recent files' submenu starts with one grayed placeholder of id 0, which cannot be chosen
    // and so sends no command.
    HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING | MF_GRAYED, 0, L"(aucun)");
    AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"Fichiers &récents");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, IdFileImport, L"&Importer un tableau (CSV)…");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, IdFileQuit, L"&Quitter");
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, IdEditUndo, L"&Annuler\tCtrl+Z");
    AppendMenuW(edit, MF_STRING, IdEditRedo, L"&Rétablir\tCtrl+Y");
    AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(edit, MF_STRING, IdQuestionAdd, L"A&jouter une question");
    AppendMenuW(edit, MF_STRING, IdQuestionDuplicate, L"&Dupliquer la question");
    AppendMenuW(edit, MF_STRING, IdQuestionDelete, L"&Supprimer la question");
    AppendMenuW(edit, MF_STRING, IdQuestionUp, L"&Monter\tAlt+Haut");
    AppendMenuW(edit, MF_STRING, IdQuestionDown, L"D&escendre\tAlt+Bas");
    HMENU quiz = CreatePopupMenu();
    AppendMenuW(quiz, MF_STRING, IdQuizTry, L"&Essayer\tF5");
    AppendMenuW(quiz, MF_STRING, IdQuizTryInBrowser, L"Essayer dans le &navigateur\tMaj+F5");
    AppendMenuW(quiz, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(quiz, MF_STRING, IdFileBuild, L"&Créer le quiz…");
    AppendMenuW(quiz, MF_STRING, IdFileBuildPage, L"Créer la &page web…");
    AppendMenuW(quiz, MF_STRING, IdFileBuildScorm, L"Créer le paquet SCOR&M…");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, IdHelpGuide, L"&Guide de l'auteur\tF1");
    AppendMenuW(help, MF_STRING, IdHelpAbout, L"À &propos de Zelto Atelier");
    // Each popup appended to the bar becomes part of it: destroying the bar, or the window it is
    // set on, destroys them too, so nothing here frees them.
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&Fichier");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"É&dition");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(quiz), L"&Quiz");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Aide");
    return bar;
}

HACCEL createAtelierAccelerators() {
    // An accelerator's modifier flags must match the keys held, so Ctrl+S and Ctrl+Maj+S reach
    // different commands, as F5 and Maj+F5 choose between trying the quiz and trying it in the
    // browser.
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'N', IdFileNew},
        {FCONTROL | FVIRTKEY, 'O', IdFileOpen},
        {FCONTROL | FVIRTKEY, 'S', IdFileSave},
        {FCONTROL | FSHIFT | FVIRTKEY, 'S', IdFileSaveAs},
        {FCONTROL | FVIRTKEY, 'Z', IdEditUndo},
        {FCONTROL | FVIRTKEY, 'Y', IdEditRedo},
        {FVIRTKEY, VK_F5, IdQuizTry},
        {FSHIFT | FVIRTKEY, VK_F5, IdQuizTryInBrowser},
        {FVIRTKEY, VK_F1, IdHelpGuide},
        {FALT | FVIRTKEY, VK_UP, IdQuestionUp},
        {FALT | FVIRTKEY, VK_DOWN, IdQuestionDown},
    };
    // The count comes from the array's size, 11 entries here, so an added key is counted without
    // changing this line.
    return CreateAcceleratorTableW(keys, static_cast<int>(sizeof keys / sizeof keys[0]));
}
