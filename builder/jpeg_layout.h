#pragma once
// What a JPEG file holds besides its pixels, read from its markers without
// decoding anything.

#include <cstdint>
#include <vector>

struct JpegLayout {
    bool readable = false;     // markers well formed from SOI to EOI
    bool baseline = false;     // a baseline (SOF0) frame
    bool progressive = false;  // a progressive frame (SOF2, SOF10)
    int components = 0;
    // EXIF, XMP, ICC, Adobe or other APP segments, comments, a JFIF thumbnail,
    // or bytes after the end of the picture.
    bool extras = false;
    bool metadata = false;  // EXIF or XMP (APP1), the private kind
};

JpegLayout inspectJpeg(const std::vector<uint8_t>& jpeg);
