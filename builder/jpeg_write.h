#pragma once
// The JPEGs the builder stores: baseline, JFIF, nothing else in them.

#include <cstdint>
#include <vector>

// Encodes RGB pixels (rows top to bottom) at the given quality.
bool encodeBaselineJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& jpeg);

// Rewrites a JPEG of one or three components without re-encoding its pixels:
// the same coefficients in a baseline file, with every APP segment (EXIF,
// XMP, ICC, thumbnails) and comment left behind.
bool rewriteJpegLosslessly(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& rewritten);
