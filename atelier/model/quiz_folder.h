#pragma once
// Files placed beside the quiz source, so that its folder carries everything
// the quiz needs and can be moved or sent as it is.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "atelier/model/commands.h"

constexpr char MediaFolderName[] = "medias";

// Copies `file` into the media folder beside the source (made when missing)
// and returns the name to write in the source, relative to `quizFolder`, with
// '/' separators (UTF-8). A file already in the quiz's folder or its media
// folder is not copied. A name taken by another file gets a number: "chat (2).jpg".
// The copy is whole or absent: made under a temporary name, its size checked,
// then renamed. Empty, with `reason` (French), when the copy fails.
std::string copyIntoQuizFolder(const std::filesystem::path& file, const std::filesystem::path& quizFolder,
                               std::string& reason);

// What gathering the media for a save made: the names to write instead, and
// the files and folder it made, to take back if the save fails.
struct GatheredMedia {
    std::vector<MediaName> names;
    std::vector<std::filesystem::path> copies;
    std::filesystem::path madeFolder;  // the media folder, when the gathering made it
};

// The media a document names, gathered into the quiz's folder, as on saving
// where the source was not (a new quiz, or "Enregistrer sous" elsewhere):
// each file outside `quizFolder` (named by an absolute path, or relative to
// `fromFolder`, where the source was until now) is copied into the media
// folder, once however many questions name it. A file already inside keeps
// its place, a missing one its name. All or nothing: when a copy fails,
// those made before it are removed again and `problem` (French) names the
// file and says why.
bool gatherMedia(const Document& document, const std::filesystem::path& fromFolder,
                 const std::filesystem::path& quizFolder, GatheredMedia& gathered, std::string& problem);

// Removes what a gathering made, for a save that did not happen.
void undoGathering(const GatheredMedia& gathered);

// Imported rows name the files found for them by their full paths (see
// findMedia). Once the quiz has a folder, each is brought in: copied into
// its media folder (a file already inside keeps its place); before that the
// full paths stay, for saving to gather. Names found nowhere are kept for
// the check to report.
void bringImportedMedia(std::vector<Record>& questions, const std::optional<std::filesystem::path>& quizFolder,
                        std::vector<std::string>& problems);

// Where the source of a quiz executable is extracted in the folder the
// author chose: that folder itself when it is empty, else "<name> (source)"
// in it, numbered when taken.
std::filesystem::path extractionFolderFor(const std::filesystem::path& executable, const std::filesystem::path& chosen);

// A title made into a file name: what Windows refuses in a name (<>:"/\|?*,
// control characters) becomes a blank, blanks run together, blanks and dots
// go from the ends, and at most 60 characters stay. "Mon quiz" when nothing
// is left, "Quiz NUL" for a name Windows keeps for a device. UTF-8.
std::string fileSafeName(const std::string& title);

// Where a new quiz is first proposed to be saved: a folder of its own,
// `documents`/Zelto/NAME/NAME.toml, so that its media folder is its own too;
// "NAME (2)" and on when that folder already holds something.
std::filesystem::path newQuizPath(const std::filesystem::path& documents, const std::string& title);
