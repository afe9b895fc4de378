#include "atelier/model/guide_links.h"

#include <cstdio>
#include <cstring>

#include "builder/source_format.h"

namespace {

struct Section {
    const char* field;
    const char* anchor;
};

// Searched from the start for each lookup; a field that is not in this table opens the atelier
// chapter.
constexpr Section Sections[] = {
    {field::Kind, "champs"},
    {field::Title, "champs"},
    {field::Subtitle, "champs"},
    {field::Author, "champs"},
    {field::Caption1, "champs"},
    {field::Caption2, "champs"},
    {field::Colour, "champs"},
    {field::AnswersPerQuestion, "champs"},
    {field::Codes, "codes-recompense"},
    {field::HintMode, "modes-indices"},
    {field::Hint, "modes-indices"},
    {field::Hint2, "modes-indices"},
    {field::AnswerPicture, "modes-indices"},
    {field::Accents, "accents-typographie"},
    {field::Typography, "accents-typographie"},
    {field::Answer, "reponses"},
    {field::Answer2, "reponses"},
    {field::Text, "questions"},
    {field::Picture, "medias"},
    {field::Sound, "medias"},
    {field::Video, "medias"},
    {field::Link, "web"},
    {field::PassMark, "web"},
};

}  // namespace

const char* guideSectionFor(const std::string& name) {
    for (const Section& section : Sections)
        if (name == section.field) return section.anchor;
    return AtelierSection;
}

std::string fileAddress(const std::string& windowsPath, const std::string& section) {
    std::string address = "file:///";
    for (char c : windowsPath) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Each byte of a multi-byte UTF-8 character is escaped on its own: "é" becomes %C3%A9 and
        // a space becomes %20. '%' and '#' are escaped too, so only `section` can add a fragment.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("-._~:/()!$&'*+,;=@", c) != nullptr;
        if (c == '\\') {
            address += '/';
        } else if (plain && byte != 0) {
            address += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            address += escaped;
        }
    }
    if (!section.empty()) address += "#" + section;
    return address;
}

std::string commandOpening(const std::string& associated, const std::string& address) {
    std::string command;
    bool placed = false;
    for (std::size_t i = 0; i < associated.size(); ++i) {
        if (associated[i] == '%' && i + 1 < associated.size() &&
            (associated[i + 1] == '1' || associated[i + 1] == 'L')) {
            command += address;
            placed = true;
            ++i;
        } else {
            command += associated[i];
        }
    }
    if (!placed) command += " \"" + address + "\"";
    return command;
}
