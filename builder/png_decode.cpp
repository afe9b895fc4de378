// PNG through libpng: any bit depth, palette, transparency, interlacing; an
// eXIf chunk before the pixels, where writers put it, gives the orientation.
#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "builder/exif_orientation.h"
#include "builder/picture_decode.h"

namespace {

constexpr int RgbaChannels = 4;

// `at` is the offset of the next unread byte. readFromMemory checks the length before copying, so
// `at` never passes `size`.
struct MemoryInput {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // Comparing the remaining bytes avoids overflowing at + length. A short read goes through
    // png_error to jumpBack, so the copy below is never reached.
    if (input->size - input->at < length) png_error(png, "truncated");
    std::copy(input->data + input->at, input->data + input->at + length, out);
    input->at += length;
}

// Every libpng error returns to the setjmp in readInfo or readRows. Warnings are dropped.
void jumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryInput input{};

    // The info pointer is passed only when start created it.
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

int orientationOf(PngReader& r) {
    png_uint_32 length = 0;
    png_bytep exif = nullptr;
    // Only an eXIf chunk read by png_read_info gives an orientation; without one the picture
    // counts as upright (1).
    if (png_get_eXIf_1(r.png, r.info, &length, &exif) && exif) return exifOrientation(exif, length);
    return 1;
}

// Fails if either libpng struct cannot be made. The reader's destructor then frees whatever was
// created.
bool start(PngReader& r, const std::vector<uint8_t>& bytes) {
    r.input = {bytes.data(), bytes.size(), 0};
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (!r.png) return false;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return false;
    png_set_read_fn(r.png, &r.input, readFromMemory);
    // A malformed eXIf or text chunk is no reason to lose the picture.
    png_set_benign_errors(r.png, 1);
    return true;
}

// After setjmp: only the caller's reader and picture, and plain locals.
DecodeStatus readInfo(PngReader& r, PictureHeader& header) {
    // A nonzero return means libpng jumped back here after an error.
    if (setjmp(png_jmpbuf(r.png))) return DecodeStatus::Undecodable;
    png_read_info(r.png, r.info);
    header.width = static_cast<int>(png_get_image_width(r.png, r.info));
    header.height = static_cast<int>(png_get_image_height(r.png, r.info));
    header.orientation = orientationOf(r);
    return DecodeStatus::Decoded;
}

DecodeStatus readRows(PngReader& r, const DecodeRequest& request, DecodedPicture& picture, std::vector<uint8_t>& rgba,
                      std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(r.png))) return DecodeStatus::Undecodable;
    // Checked before any buffer is allocated, so a huge declared size costs no memory.
    if (tooManyPixels(picture.header.width, picture.header.height, request.maxPixels)) return DecodeStatus::TooLarge;
    // Together these make every row 8-bit RGBA: palette and low bit depths expanded, 16 bits
    // scaled to 8, gray copied to RGB, an opaque alpha added where none exists, and interlaced
    // passes merged.
    png_set_expand(r.png);
    png_set_scale_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    const std::size_t width = static_cast<std::size_t>(picture.header.width);
    const std::size_t height = static_cast<std::size_t>(picture.header.height);
    // Guards the row pointers below: a width of 100 must give exactly 400 bytes per row, or
    // png_read_image would write past `rgba`.
    if (png_get_rowbytes(r.png, r.info) != width * RgbaChannels) return DecodeStatus::Undecodable;
    rgba.resize(width * height * RgbaChannels);
    rows.resize(height);
    // Each row pointer points into `rgba`, so `rgba` must not be resized after this loop.
    for (std::size_t y = 0; y < height; ++y) rows[y] = &rgba[y * width * RgbaChannels];
    png_read_image(r.png, rows.data());
    png_read_end(r.png, r.info);
    picture.width = picture.header.width;
    picture.height = picture.header.height;
    return DecodeStatus::Decoded;
}

}  // namespace

// Reads only up to the pixel data; the reader is freed on return.
DecodeStatus readPngHeader(const std::vector<uint8_t>& bytes, PictureHeader& header) {
    PngReader reader;
    if (!start(reader, bytes)) return DecodeStatus::Undecodable;
    return readInfo(reader, header);
}

DecodeStatus decodePng(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture) {
    PngReader reader;
    if (!start(reader, bytes)) return DecodeStatus::Undecodable;
    DecodeStatus status = readInfo(reader, picture.header);
    if (status != DecodeStatus::Decoded) return status;
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    status = readRows(reader, request, picture, rgba, rows);
    if (status != DecodeStatus::Decoded) return status;
    // flattenOnBackground takes a pixel count, so the byte count is divided by 4.
    picture.rgb = flattenOnBackground(rgba.data(), rgba.size() / RgbaChannels, request.background);
    return DecodeStatus::Decoded;
}
