#pragma once
// Media files known by their names' extensions, as the author sees them: the
// file dialog's filter, and the field a dropped or imported file goes in.
// The builder judges the bytes; this only sorts names.

#include <string>
#include <string_view>

// field::Picture, field::Sound or field::Video by the extension, any case;
// nullptr for a name that is none of them.
const char* mediaFieldOfName(std::string_view fileName);

// "*.jpg;*.jpeg;..." for a file dialog, every extension mediaFieldOfName knows.
std::string mediaPatterns();
