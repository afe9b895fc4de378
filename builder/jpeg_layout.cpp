/*
 * Walks a JPEG's markers from SOI without decoding anything. Each segment's length is checked
 * against the buffer, and the segment is sorted as tables, frame, APP segment, comment or other.
 * The entropy-coded data after each SOS is skipped to the next real marker. The layout is readable
 * only when the walk reaches EOI; any malformed step returns the flags gathered so far, with
 * readable still false.
 */
#include "builder/jpeg_layout.h"

#include <cstring>

namespace {

constexpr uint8_t Sof0 = 0xC0, Sof2 = 0xC2, Sof10 = 0xCA, Dht = 0xC4, Dac = 0xCC;
constexpr uint8_t Rst0 = 0xD0, Rst7 = 0xD7, Eoi = 0xD9, Sos = 0xDA, Dqt = 0xDB, Dri = 0xDD;
constexpr uint8_t App0 = 0xE0, App1 = 0xE1, App15 = 0xEF;

bool isFrame(uint8_t marker) {
    // SOF0 to SOF15, leaving out DHT, DAC and 0xC8, which share that range.
    return marker >= 0xC0 && marker <= 0xCF && marker != Dht && marker != Dac && marker != 0xC8;
}

// An APP0 that is JFIF without a thumbnail is the one segment we keep.
bool plainJfif(const uint8_t* segment, std::size_t length) {
    // An APP0 payload opens with a 5-byte identifier, a 2-byte version, a units byte and two
    // 2-byte densities, so the thumbnail width and height sit at bytes 12 and 13.
    constexpr std::size_t ThumbnailWidthAt = 12;
    return length >= 14 && std::memcmp(segment, "JFIF\0", 5) == 0 && segment[ThumbnailWidthAt] == 0 &&
           segment[ThumbnailWidthAt + 1] == 0;
}

// Skips entropy-coded data after a scan header; returns the position of the
// next marker, or the size when there is none.
std::size_t skipScan(const std::vector<uint8_t>& b, std::size_t at) {
    while (at + 1 < b.size()) {
        // Inside a scan, FF00 is a stuffed byte, FFD0 to FFD7 are restart markers and FFFF is
        // fill; any other FFxx is the next marker.
        if (b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= Rst0 && b[at + 1] <= Rst7) && b[at + 1] != 0xFF)
            return at;
        ++at;
    }
    return b.size();
}

}  // namespace

JpegLayout inspectJpeg(const std::vector<uint8_t>& b) {
    JpegLayout layout;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return layout;
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return layout;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == Eoi) {
            layout.readable = true;
            if (at + 2 != b.size()) layout.extras = true;
            return layout;
        }
        if (at + 4 > b.size()) return layout;
        // The big-endian length counts its own two bytes but not the marker, so the payload starts
        // at at + 4.
        const std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        if (length < 2 || at + 2 + length > b.size()) return layout;
        const uint8_t* segment = b.data() + at + 4;
        const std::size_t payload = length - 2;
        if (marker >= App0 && marker <= App15) {
            if (!(marker == App0 && plainJfif(segment, payload))) layout.extras = true;
            if (marker == App1) layout.metadata = true;
        } else if (marker == 0xFE) {  // comment
            layout.extras = true;
        } else if (isFrame(marker)) {
            // Each frame marker overwrites both flags, so the last frame decides them.
            layout.baseline = marker == Sof0;
            layout.progressive = marker == Sof2 || marker == Sof10;
            // A frame payload holds precision, a 2-byte height and a 2-byte width before it, which
            // puts the component count at byte 5.
            if (payload >= 6) layout.components = segment[5];
        } else if (marker != Dqt && marker != Dht && marker != Dri && marker != Sos && marker != Dac) {
            layout.extras = true;
        }
        at += 2 + length;
        if (marker == Sos) at = skipScan(b, at);
    }
    return layout;
}
