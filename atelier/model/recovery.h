#pragma once
// The recovery copy: unsaved work written aside while the author edits, and
// offered back when the atelier starts after a crash or a power cut. The copy
// is the document's source text after one comment line naming the file it
// belongs to.

#include <filesystem>
#include <string>
#include <string_view>

#include "atelier/model/document.h"

std::string recoveryText(const Document& document, const std::filesystem::path& source);

struct Recovered {
    Document document;
    std::filesystem::path source;  // empty for a quiz never saved
};

// False, with a French reason, for a damaged copy.
bool readRecovery(std::string_view text, Recovered& recovered, std::string& reason);
