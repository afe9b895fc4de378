#pragma once
// What bringing questions in will do, worked out before anything changes so
// that the preview can say it and one undoable step can do it: the files the
// rows name, looked for beside the spreadsheet, then in the quiz's folder,
// then in the folders the author points to; the kind that a quiz with no
// question yet takes from them; the hints that a quiz showing none would
// start to show; the blank question the new ones replace.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "atelier/model/commands.h"
#include "atelier/model/spreadsheet_import.h"

struct MediaSearch {
    int named = 0;  // the files the rows name, each once
    int found = 0;
    std::vector<std::string> missing;  // as the rows write them, in row order
};

// Looks for every file the questions name, in `folders` in order: the name
// as written, else the one file of that folder whose name matches it with
// case and accents ignored, and, for a name without extension ("chat"), the
// one picture, sound or video of that name. A file found is then named by
// its full path; one found nowhere keeps its name, for the check to report.
MediaSearch findMedia(std::vector<Record>& questions, const std::vector<std::filesystem::path>& folders);

struct ImportPlan {
    std::vector<Record> questions;
    MediaSearch media;
    std::optional<int> kind;      // the quiz becomes of this kind
    std::optional<int> hintMode;  // the quiz starts showing its hints this way (offered, see showHints)
    bool replacesBlank = false;   // the quiz's only question, blank, makes way
};

// True when a question holds nothing yet: every field empty.
bool isBlankQuestion(const Record& question);

// The plan for questions brought into `document` (from a spreadsheet, with
// its FileColumn cells in `files`, or from dropped files). A text quiz with
// no question yet becomes a picture, sound or video quiz when the rows bring
// those files; hints brought into a quiz that shows none are offered the
// mode that shows them after a right answer.
ImportPlan planImport(const Document& document, std::vector<Record> questions, const std::vector<std::string>& files,
                      const std::vector<std::filesystem::path>& folders);

// The one step that carries a plan out; `showHints` says whether the author
// took the offered hint mode. None when the plan brings no question.
CommandPtr importCommand(const Document& document, const ImportPlan& plan, bool showHints);

// What the author reads before the questions are added (UTF-8): how many,
// how the file was read and its columns understood, the files found and
// missing (named), what changes in the quiz, the first questions, then every
// faulty row.
std::string importPreview(const SpreadsheetImport& import, const ImportPlan& plan, const std::string& fileName);
