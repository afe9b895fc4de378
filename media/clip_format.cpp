#include "media/clip_format.h"

#include <cstring>
#include <initializer_list>

namespace {

bool hasAt(const uint8_t* bytes, std::size_t size, std::size_t offset, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return size >= offset + length && std::memcmp(bytes + offset, tag, length) == 0;
}

bool isMp3(const uint8_t* b, std::size_t size) {
    if (size >= 10 && hasAt(b, size, 0, "ID3")) return true;
    // An MPEG audio frame header: 11 sync bits, a layer that is not 0.
    return size >= 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x06) != 0;
}

}  // namespace

ClipFormat clipFormatOf(const uint8_t* b, std::size_t size) {
    if (hasAt(b, size, 0, "RIFF") && hasAt(b, size, 8, "AVI ")) return ClipFormat::Avi;
    if (hasAt(b, size, 0, "RIFF") && hasAt(b, size, 8, "WAVE")) return ClipFormat::Wav;
    // An MP4 file starts with its "ftyp" box; audio-only files say so by their brand.
    if (hasAt(b, size, 4, "ftyp") && size >= 12) {
        for (const char* brand : {"M4A ", "M4B ", "M4P "})
            if (hasAt(b, size, 8, brand)) return ClipFormat::M4a;
        return ClipFormat::Mp4;
    }
    if (isMp3(b, size)) return ClipFormat::Mp3;
    return ClipFormat::Unknown;
}

const char* clipExtension(ClipFormat format) {
    switch (format) {
    case ClipFormat::Mp3: return ".mp3";
    case ClipFormat::Avi: return ".avi";
    case ClipFormat::Mp4: return ".mp4";
    case ClipFormat::M4a: return ".m4a";
    case ClipFormat::Wav: return ".wav";
    case ClipFormat::Unknown: break;
    }
    return "";
}
