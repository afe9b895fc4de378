/*
 * Resamples packed RGB pixels (3 bytes each, rows with no padding) with stb's sRGB-aware resizer,
 * and remaps pixels for an EXIF orientation so they read as a viewer shows them. Both functions
 * take and give the same packed layout, so one's output can be passed to the other.
 */
#include "builder/picture_pixels.h"

#include <stb/stb_image_resize.h>

namespace {

constexpr int RgbChannels = 3;

}  // namespace

bool resampleRgb(const std::vector<uint8_t>& rgb, int width, int height, int toWidth, int toHeight,
                 std::vector<uint8_t>& resampled) {
    // The output is sized before stb writes into it; the strides of 0 tell stb that rows are
    // packed, so width times 3 bytes each. stb returns nonzero on success, and that becomes the
    // result.
    resampled.resize(static_cast<std::size_t>(toWidth) * toHeight * RgbChannels);
    return stbir_resize_uint8_srgb(rgb.data(), width, height, 0, resampled.data(), toWidth, toHeight, 0, RgbChannels,
                                   STBIR_ALPHA_CHANNEL_NONE, 0) != 0;
}

std::vector<uint8_t> turnUpright(const std::vector<uint8_t>& rgb, int width, int height, int orientation) {
    // Orientation 1 and any value outside 2..8 give an unchanged copy.
    if (orientation < 2 || orientation > 8) return rgb;
    const bool swaps = orientationSwapsSides(orientation);
    const int outWidth = swaps ? height : width, outHeight = swaps ? width : height;
    // Swapping width and height keeps the pixel count, so the output buffer is as large as the
    // input.
    std::vector<uint8_t> out(rgb.size());
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            int sx = x, sy = y;  // where the upright pixel (x, y) is stored
            // clang-format off
            switch (orientation) {
            case 2: sx = width - 1 - x; break;                       // mirrored
            case 3: sx = width - 1 - x, sy = height - 1 - y; break;  // half turn
            case 4: sy = height - 1 - y; break;                      // upside down mirror
            case 5: sx = y, sy = x; break;                           // transposed
            // Worked case: a stored 4x2 picture gives a 2x4 upright one; upright (0,0) reads
            // stored (0,1), its bottom-left pixel.
            case 6: sx = y, sy = height - 1 - x; break;              // seen after a quarter turn clockwise
            case 7: sx = width - 1 - y, sy = height - 1 - x; break;  // transversed
            case 8: sx = width - 1 - y, sy = x; break;               // seen after a quarter turn anticlockwise
            }
            // clang-format on
            const uint8_t* from = &rgb[(static_cast<std::size_t>(sy) * width + sx) * RgbChannels];
            uint8_t* to = &out[(static_cast<std::size_t>(y) * outWidth + x) * RgbChannels];
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
        }
    return out;
}
