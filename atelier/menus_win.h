#pragma once
// The atelier's menu bar (French, with mnemonics) and its keyboard shortcuts.

#include <windows.h>

HMENU createAtelierMenu();
