#pragma once
// What a clip's bytes show it to be, read from its first bytes: the builder
// checks clips by it, the player names the clip file it writes by it, and the
// web page gives the browser its media type.

#include <cstddef>
#include <cstdint>

enum class ClipFormat { Unknown, Mp3, Avi, Mp4, M4a, Wav };

ClipFormat clipFormatOf(const uint8_t* bytes, std::size_t size);

// ".mp3", ".avi", ".mp4", ".m4a", ".wav"; empty for Unknown.
const char* clipExtension(ClipFormat format);
