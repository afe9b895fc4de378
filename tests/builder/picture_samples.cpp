/*
 * Makes test pictures in memory. `quadrants` paints four coloured quarters, `storedAs` turns and
 * mirrors them the way a camera stores each EXIF orientation, and `exifBlock` writes a big-endian
 * TIFF directory holding the orientation. The encoders place that block where each container
 * expects it: an APP1 segment for JPEG, an `eXIf` chunk for PNG and an `EXIF` chunk for WebP. BMP
 * and GIF carry none, and the GIF is assembled byte by byte. `pixelAt`, `near` and `describe`
 * compare decoded colours against `Quadrants`.
 */
#include "picture_samples.h"

#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdlib>
#include <cstring>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace samples {
namespace {

// Output callback for stb: the context is the output vector, and each chunk is appended in the
// order written.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

Pixels blank(int width, int height, int channels) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.channels = channels;
    // Multiplies in `std::size_t` so that width × height × channels is not computed in `int`.
    p.data.assign(static_cast<std::size_t>(width) * height * channels, 0);
    return p;
}

// Rows are stored top to bottom with `channels` bytes per pixel; in a 4×2 RGB picture, (1, 1)
// starts at (1 × 4 + 1) × 3 = 15. Coordinates are not checked.
uint8_t* at(Pixels& p, int x, int y) { return &p.data[(static_cast<std::size_t>(y) * p.width + x) * p.channels]; }
const uint8_t* at(const Pixels& p, int x, int y) {
    return &p.data[(static_cast<std::size_t>(y) * p.width + x) * p.channels];
}

// The result is height × width, and input pixel (x, y) lands at (height − 1 − y, x). In a 4×2
// picture, the top left pixel (0, 0) goes to (1, 0), the top right, which is a clockwise turn.
Pixels rotateClockwise(const Pixels& in) {
    Pixels out = blank(in.height, in.width, in.channels);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) std::memcpy(at(out, in.height - 1 - y, x), at(in, x, y), in.channels);
    return out;
}

// Left-right flip: (x, y) goes to (width − 1 − x, y).
Pixels mirror(const Pixels& in) {
    Pixels out = blank(in.width, in.height, in.channels);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) std::memcpy(at(out, in.width - 1 - x, y), at(in, x, y), in.channels);
    return out;
}

// Big-endian, matching the `MM` byte order that `exifBlock` declares.
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v >> 16));
    put16(b, static_cast<uint16_t>(v));
}

// libpng output callback; its I/O pointer is the output vector set by `png_set_write_fn`.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Nothing is buffered, so there is nothing to flush.
void pngFlush(png_structp) {}

}  // namespace

Pixels quadrants(int width, int height, bool alpha) {
    Pixels p = blank(width, height, alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bit 1 marks the bottom half and bit 0 the right half, matching the order of
            // `Quadrants`. With an odd size such as 5, height / 2 = 2, so the bottom and right
            // halves get the extra row or column.
            const int q = (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
            uint8_t* px = at(p, x, y);
            px[0] = Quadrants[q].red, px[1] = Quadrants[q].green, px[2] = Quadrants[q].blue;
            if (alpha) px[3] = q == 3 ? 0 : 255;
        }
    return p;
}

Pixels storedAs(const Pixels& upright, int orientation) {
    // The camera stores the picture turned the other way from how it is shown.
    switch (orientation) {
    case 2: return mirror(upright);
    case 3: return rotateClockwise(rotateClockwise(upright));
    case 4: return mirror(rotateClockwise(rotateClockwise(upright)));
    case 5: return mirror(rotateClockwise(upright));
    // Stored three clockwise turns from upright, which is one turn anticlockwise, so a viewer
    // needs one clockwise turn for orientation 6; orientation 8 on the next lines is the reverse.
    case 6: return rotateClockwise(rotateClockwise(rotateClockwise(upright)));
    case 7: return mirror(rotateClockwise(rotateClockwise(rotateClockwise(upright))));
    case 8: return rotateClockwise(upright);
    // Orientation 1, 0 and any value outside 2–8 leave the picture as it is.
    default: return upright;
    }
}

// The TIFF header is followed by a directory at offset 8, counted from the TIFF header and so not
// shifted by the JPEG prefix. It holds three 12-byte entries (tag, type, count, value stored
// inline) and ends with a zero next-directory offset: 50 bytes, or 56 with the prefix.
std::vector<uint8_t> exifBlock(int orientation, bool jpegPrefix) {
    std::vector<uint8_t> b;
    if (jpegPrefix) b = {'E', 'x', 'i', 'f', 0, 0};
    const std::size_t tiff = b.size();
    b.insert(b.end(), {'M', 'M', 0, 42});
    put32(b, 8);                                                                        // first directory
    put16(b, 3);                                                                        // entries, in tag order
    put16(b, 0x010F), put16(b, 2), put32(b, 4), b.insert(b.end(), {'Z', 'l', 't', 0});  // Make
    put16(b, 0x0112), put16(b, 3), put32(b, 1), put16(b, static_cast<uint16_t>(orientation)), put16(b, 0);
    put16(b, 0x8825), put16(b, 4), put32(b, 1), put32(b, 0);  // a GPS directory pointer, as phones write
    put32(b, 0);                                              // no next directory
    (void)tiff;
    return b;
}

std::vector<uint8_t> jpeg(const Pixels& pixels, int orientation, int quality) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(append, &out, pixels.width, pixels.height, pixels.channels, pixels.data.data(), quality);
    // With orientation 0, the stb output is returned unchanged.
    if (orientation == 0) return out;
    // An APP1 segment right after the start-of-image marker, as cameras write it.
    std::vector<uint8_t> exif = exifBlock(orientation, true), segment = {0xFF, 0xE1};
    // The segment length counts its own two bytes but not the FF E1 marker: a 56-byte block gives
    // 58.
    put16(segment, static_cast<uint16_t>(exif.size() + 2));
    segment.insert(segment.end(), exif.begin(), exif.end());
    out.insert(out.begin() + 2, segment.begin(), segment.end());
    return out;
}

std::vector<uint8_t> png(const Pixels& pixels, int orientation) {
    std::vector<uint8_t> out;
    png_structp write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(write);
    // libpng reports errors by jumping back here. The partial output is dropped and an empty
    // vector is returned, so this must be set up before any call that can fail.
    if (setjmp(png_jmpbuf(write))) {
        png_destroy_write_struct(&write, &info);
        return {};
    }
    png_set_write_fn(write, &out, pngWrite, pngFlush);
    // Eight bits per channel; the channel count chooses RGBA or RGB.
    png_set_IHDR(write, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 pixels.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The block is built for every orientation but attached only when the orientation is nonzero.
    // It has no `Exif` prefix, since the PNG chunk holds the TIFF bytes directly.
    std::vector<uint8_t> exif = exifBlock(orientation, false);
    if (orientation) png_set_eXIf_1(write, info, static_cast<png_uint_32>(exif.size()), exif.data());
    png_write_info(write, info);
    // Pixel rows are contiguous, so each row starts at `at(pixels, 0, y)`.
    for (int y = 0; y < pixels.height; ++y) png_write_row(write, const_cast<png_bytep>(at(pixels, 0, y)));
    png_write_end(write, info);
    png_destroy_write_struct(&write, &info);
    return out;
}

std::vector<uint8_t> webp(const Pixels& pixels, int orientation, bool lossless) {
    uint8_t* encoded = nullptr;
    // The stride is the number of bytes per row; lossy encoding uses quality 90.
    const int stride = pixels.width * pixels.channels;
    std::size_t size = 0;
    if (pixels.channels == 4)
        size = lossless ? WebPEncodeLosslessRGBA(pixels.data.data(), pixels.width, pixels.height, stride, &encoded)
                        : WebPEncodeRGBA(pixels.data.data(), pixels.width, pixels.height, stride, 90, &encoded);
    else
        size = lossless ? WebPEncodeLosslessRGB(pixels.data.data(), pixels.width, pixels.height, stride, &encoded)
                        : WebPEncodeRGB(pixels.data.data(), pixels.width, pixels.height, stride, 90, &encoded);
    // The library's buffer is copied and then freed. A failed encode returns size 0, which gives
    // an empty vector.
    std::vector<uint8_t> out(encoded, encoded + size);
    WebPFree(encoded);
    // An empty result is returned as it is, with no EXIF.
    if (orientation == 0 || out.empty()) return out;
    std::vector<uint8_t> exif = exifBlock(orientation, false);
    WebPMux* mux = WebPMuxNew();
    // The last argument 1 in the calls below asks the mux to copy the image and EXIF bytes.
    WebPData image{out.data(), out.size()}, exifData{exif.data(), exif.size()}, assembled{nullptr, 0};
    WebPMuxSetImage(mux, &image, 1);
    WebPMuxSetChunk(mux, "EXIF", &exifData, 1);
    WebPMuxAssemble(mux, &assembled);
    // The assembled file has its own buffer, which is copied out before being cleared.
    out.assign(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return out;
}

std::vector<uint8_t> bmp(const Pixels& pixels) {
    std::vector<uint8_t> out;
    stbi_write_bmp_to_func(append, &out, pixels.width, pixels.height, pixels.channels, pixels.data.data());
    return out;
}

std::vector<uint8_t> gif(const Pixels& pixels) {
    // Codes of 8 bits and a clear code often enough that they never grow: no
    // compression, but any GIF decoder reads it.
    constexpr int PaletteSize = 128, Clear = 128, End = 129, LiteralsPerClear = 100;
    const bool alpha = pixels.channels == 4;
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto le16 = [&](int v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    le16(pixels.width), le16(pixels.height);
    out.insert(out.end(), {0xF6, 0, 0});  // a global palette of 128 entries
    for (int i = 0; i < PaletteSize; ++i) {
        // Entries 0–3 are the quadrant colours; the rest, including entry 4 used for transparency,
        // are black.
        const Colour c = i < 4 ? Quadrants[i] : Colour{0, 0, 0};
        out.insert(out.end(), {c.red, c.green, c.blue});
    }
    if (alpha) out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, 4, 0});  // entry 4 is transparent
    // An image descriptor at (0, 0) covering the whole picture, with no local palette, followed by
    // the LZW minimum code size.
    out.push_back(0x2C);
    le16(0), le16(0), le16(pixels.width), le16(pixels.height);
    out.push_back(0);
    out.push_back(7);  // minimum code size
    std::vector<uint8_t> codes = {Clear};
    int sinceClear = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const uint8_t* px = at(pixels, x, y);
            uint8_t index = 0;
            int best = 1 << 30;
            // Chooses the nearest quadrant colour by the sum of absolute channel differences; on a
            // tie, the lower index is kept because the comparison is strict.
            for (uint8_t q = 0; q < 4; ++q) {
                const int d = std::abs(px[0] - Quadrants[q].red) + std::abs(px[1] - Quadrants[q].green) +
                              std::abs(px[2] - Quadrants[q].blue);
                if (d < best) best = d, index = q;
            }
            // Pixels with alpha below 128 use the transparent entry 4.
            if (alpha && px[3] < 128) index = 4;
            codes.push_back(index);
            if (++sinceClear == LiteralsPerClear) codes.push_back(Clear), sinceClear = 0;
        }
    codes.push_back(End);
    // Data goes in sub-blocks of at most 255 bytes, each preceded by its length: 300 codes give a
    // block of 255 and one of 45.
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t n = codes.size() - i < 255 ? codes.size() - i : 255;
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(i),
                   codes.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    // A zero-length sub-block ends the image data, and 0x3B ends the file.
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

// Reads the first three bytes of the pixel, so this works for RGB and RGBA alike; coordinates are
// not checked.
Colour pixelAt(const Pixels& rgb, int x, int y) {
    const uint8_t* p = at(rgb, x, y);
    return {p[0], p[1], p[2]};
}

// Each channel is checked on its own, so (100, 100, 100) is near (105, 95, 100) with a tolerance
// of 5.
bool near(Colour a, Colour b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

std::string describe(Colour c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")";
}

}  // namespace samples
