#pragma once
// The command line and the console, as UTF-8 on every system. On Windows the
// arguments come from the wide command line and console output goes through
// the wide console API, so French text shows right whatever the code page.

#include <string>
#include <vector>

std::vector<std::string> commandLineArguments(int argc, char** argv);
void printOut(const std::string& utf8);
void printError(const std::string& utf8);
// The folder of the running executable (empty when unknown).
std::string executableFolder();

// On Windows, when this process is alone on its console (started by a
// double-click or by dropping a file on it), waits for a key so that its
// messages stay readable. Elsewhere, and from a terminal, returns at once.
void keepConsoleOpenIfOwned();
