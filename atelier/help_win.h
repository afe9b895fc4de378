#pragma once
// The Aide menu: the author's guide shipped beside the program, opened at the
// section on the field being filled, and the program's version.

#include <windows.h>

#include <string>

// Opens guide\guide-auteur.html beside the program in the browser, at the
// guide's section on `field` (a source field name, or "" for the atelier's
// chapter); says so when the guide is not there.
void openGuide(HWND owner, const std::string& field);

void showAbout(HWND owner);
