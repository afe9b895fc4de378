#pragma once
// A document to and from its quiz source (TOML, UTF-8), and its check by the
// builder's own reader. Saving is all or nothing.

#include <filesystem>
#include <string>
#include <string_view>

#include "atelier/model/document.h"
#include "builder/diagnostics.h"

struct OpenedSource {
    Document document;
    // The file holds comments, which saving does not keep: the window says so once.
    bool hasComments = false;
    // The builder's note for a file not in UTF-8 (saving writes UTF-8); empty otherwise.
    std::string encodingNote;
};

// Reads TOML text into a document, keeping every field, known or not. A
// syntax error or a value the atelier cannot edit (a date, a table) gives
// false and a French reason naming the line.
bool documentFromText(std::string_view text, const std::string& displayName, OpenedSource& opened, std::string& reason);
bool openDocument(const std::filesystem::path& file, OpenedSource& opened, std::string& reason);

// The source text of a document: settings, then one [[question]] block each.
std::string documentText(const Document& document);
bool saveDocument(const std::filesystem::path& file, const Document& document, std::string& reason);

// What the builder says about the document, with `displayName` in its
// messages and media looked up from `folder`: every error and warning of a
// build, the media checked by their names, sizes and first bytes rather
// than decoded, and what would stop or slow the web outputs.
Diagnostics checkDocument(const Document& document, const std::string& displayName,
                          const std::filesystem::path& folder);

// Whether TOML text holds a comment ('#' outside any string).
bool tomlHasComments(std::string_view text);
