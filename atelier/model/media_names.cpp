/*
 * Sorts file names into picture, sound or video by their extension, using one table that also
 * gives the file dialog's filter, so the filter and the sorting always agree.
 */
#include "atelier/model/media_names.h"

#include <cctype>

#include "builder/source_format.h"

namespace {

struct Extension {
    const char* name;
    const char* field;
};

constexpr Extension Extensions[] = {
    {"jpg", field::Picture}, {"jpeg", field::Picture}, {"jpe", field::Picture},  {"png", field::Picture},
    {"bmp", field::Picture}, {"gif", field::Picture},  {"webp", field::Picture}, {"mp3", field::Sound},
    {"wav", field::Sound},   {"m4a", field::Sound},    {"mp4", field::Video},    {"m4v", field::Video},
    {"avi", field::Video},
};

}  // namespace

const char* mediaFieldOfName(std::string_view fileName) {
    // rfind takes the last dot, so "photo.v2.png" is judged by "png"; a name with no dot is none
    // of them.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    std::string extension;
    // Only the text after the last dot is lowered: "Chat.JPG" gives "jpg", and a name ending in a
    // dot gives an empty extension, which matches no entry.
    for (char c : fileName.substr(dot + 1)) extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Extension& known : Extensions)
        if (extension == known.name) return known.field;
    return nullptr;
}

std::string mediaPatterns() {
    std::string patterns;
    for (const Extension& known : Extensions) patterns += (patterns.empty() ? "*." : ";*.") + std::string(known.name);
    return patterns;
}
