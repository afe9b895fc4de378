#pragma once
// Small pictures of every accepted format, made here for the tests and the
// fuzz seeds: four coloured quadrants, so that a turned or mirrored result
// shows, stored in any of the eight EXIF orientations.

#include <cstdint>
#include <string>
#include <vector>

namespace samples {

struct Pixels {
    int width = 0;
    int height = 0;
    int channels = 3;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> data;
};

struct Colour {
    uint8_t red, green, blue;
};

// The quadrant colours of the upright picture: top left, top right, bottom
// left, bottom right.
constexpr Colour Quadrants[4] = {{230, 20, 20}, {20, 200, 40}, {30, 40, 220}, {250, 250, 250}};

// An upright width x height picture of the four quadrants; with alpha, the
// bottom right quadrant is fully transparent.
Pixels quadrants(int width, int height, bool alpha = false);

// The pixels a camera stores for an upright picture in this orientation:
// what a viewer must turn back, written with plain turns and mirrors.
Pixels storedAs(const Pixels& upright, int orientation);

// A TIFF block (with JPEG's "Exif\0\0" prefix when asked) whose first image
// directory holds the orientation, a camera make and a GPS-like tag.
std::vector<uint8_t> exifBlock(int orientation, bool jpegPrefix);

// Encoders; orientation 0 writes no EXIF at all.
std::vector<uint8_t> jpeg(const Pixels& pixels, int orientation = 0, int quality = 92);
std::vector<uint8_t> png(const Pixels& pixels, int orientation = 0);
std::vector<uint8_t> webp(const Pixels& pixels, int orientation = 0, bool lossless = false);
std::vector<uint8_t> bmp(const Pixels& pixels);
// A GIF of the four quadrant colours (the nearest one for each pixel); with
// alpha, transparent pixels use a transparent palette entry.
std::vector<uint8_t> gif(const Pixels& pixels);

// The centre colour of each quadrant of an RGB picture.
Colour pixelAt(const Pixels& rgb, int x, int y);
bool near(Colour a, Colour b, int tolerance);
std::string describe(Colour c);

}  // namespace samples
