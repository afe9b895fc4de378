#pragma once
// Pixel work between decoding and encoding: resampling to the stored size and
// turning a picture upright.

#include <cstdint>
#include <vector>

// Resamples RGB pixels with a good filter (Mitchell when shrinking), in linear light.
bool resampleRgb(const std::vector<uint8_t>& rgb, int width, int height, int toWidth, int toHeight,
                 std::vector<uint8_t>& resampled);

// Applies an EXIF orientation (1..8) so that the pixels are as a viewer shows
// them; 5 to 8 swap width and height.
std::vector<uint8_t> turnUpright(const std::vector<uint8_t>& rgb, int width, int height, int orientation);

inline bool orientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }
