#pragma once
// The saved answers file on disk: read while the panel builds its boxes,
// written by saveAnswers (declared in question_panel_win.h).

#include <windows.h>

#include <string>

#include "panel/answers_file.h"
#include "win32/owned_handle_win.h"

// The answers file mapped read-only for the panel's initialisation. A
// missing, empty or unreadable file reads as no lines at all.
class AnswersFileReader {
public:
    AnswersFileReader();
    AnswersFileReader(const AnswersFileReader&) = delete;
    AnswersFileReader& operator=(const AnswersFileReader&) = delete;

    std::string readAnswerLine() { return lines_.readAnswerLine(); }

private:
    // Released in reverse: the view first, then the mapping, then the file.
    FileHandle file_;
    FileHandle mapping_;
    MappedView view_;
    AnswerLineReader lines_;
};

// The bare file name of this executable's answers file.
std::string answersFileNameOfModule();
