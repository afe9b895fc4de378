#pragma once
// Files placed beside the quiz source, so that its folder carries everything
// the quiz needs and can be moved or sent as it is.

#include <filesystem>
#include <string>

constexpr char MediaFolderName[] = "medias";

// Copies `file` into the media folder beside the source (made when missing)
// and returns the name to write in the source, relative to `quizFolder`, with
// '/' separators (UTF-8). A file already in the quiz's folder or its media
// folder is not copied. A name taken by another file gets a number: "chat (2).jpg".
// Empty, with `reason` (French), when the copy fails.
std::string copyIntoQuizFolder(const std::filesystem::path& file, const std::filesystem::path& quizFolder,
                               std::string& reason);

// Where the source of a quiz executable is extracted in the folder the
// author chose: that folder itself when it is empty, else "<name> (source)"
// in it, numbered when taken.
std::filesystem::path extractionFolderFor(const std::filesystem::path& executable, const std::filesystem::path& chosen);
