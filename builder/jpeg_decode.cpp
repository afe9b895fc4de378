// JPEG through libjpeg-turbo: read at the smallest DCT scale that is still at
// least the size asked for, which is most of the speed on large photos.
#include <climits>
#include <cstring>

#include "builder/exif_orientation.h"
#include "builder/jpeg_error.h"
#include "builder/picture_decode.h"

namespace {

// libjpeg-turbo scales output in eighths: a numerator n from 1 to 8 reads the picture at n/8 of
// its size, and 8 is full size.
constexpr int ScaleDenominator = 8;
constexpr unsigned MaxRowsAtOnce = 16;

// Looks through the APP1 segments saved by readHeader and reads the orientation from the first
// whose payload starts with the Exif signature; returns 1 when there is none.
int orientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return exifOrientation(m->data, m->data_length);
    return 1;
}

// One side at n/8, rounded up: 4000 at n = 1 gives (4000 + 7) / 8 = 500, and 1001 gives 126.
int scaledSide(int side, int numerator) { return (side * numerator + ScaleDenominator - 1) / ScaleDenominator; }

// Each RGB channel is colour times black over 255, rounded with +127. Without an Adobe marker each
// stored byte is complemented first. For example, C = 0 and K = 0 give 255 * 255, which is 255
// (white), and C = 255 gives 0.
void cmykToRgb(const uint8_t* cmyk, std::size_t pixels, bool inverted, uint8_t* rgb) {
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned k = inverted ? cmyk[i * 4 + 3] : 255u - cmyk[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? cmyk[i * 4 + c] : 255u - cmyk[i * 4 + c];
            rgb[i * 3 + c] = static_cast<uint8_t>((ink * k + 127) / 255);
        }
    }
}

// Everything after setjmp here is plain C data: the reader and the output
// belong to the caller.
bool readHeader(JpegDecompressor& r, const std::vector<uint8_t>& bytes) {
    // The handlers go in before jpeg_create_decompress, so an error during creation already jumps
    // back here.
    r.info.err = quietJpegErrors(r.error);
    if (setjmp(r.error.jump)) return false;
    jpeg_create_decompress(&r.info);
    // Set only once creation has succeeded, so the destructor never destroys an object that was
    // not set up.
    r.created = true;
    r.info.mem->max_memory_to_use = JpegMemoryLimit;
    jpeg_mem_src(&r.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // Keeps whole APP1 segments for orientationOf; other APP segments are not saved.
    jpeg_save_markers(&r.info, JPEG_APP0 + 1, 0xFFFF);
    return jpeg_read_header(&r.info, TRUE) == JPEG_HEADER_OK;
}

DecodeStatus failure(const JpegDecompressor& r) {
    return jpegTooLarge(r.error) ? DecodeStatus::TooLarge : DecodeStatus::Undecodable;
}

DecodeStatus readPixels(JpegDecompressor& r, const DecodeRequest& request, DecodedPicture& picture,
                        std::vector<uint8_t>& cmyk) {
    // The jump buffer armed in readHeader belongs to a frame that has already returned, so it is
    // armed again here before the next libjpeg call.
    if (setjmp(r.error.jump)) return failure(r);
    jpeg_decompress_struct& info = r.info;
    // The limit counts the picture's own pixels, whatever the scale it is read at.
    if (tooManyPixels(info.image_width, info.image_height, request.maxPixels)) return DecodeStatus::TooLarge;
    // CMYK and YCCK are read as CMYK and converted below; one- and three-component pictures are
    // asked for as RGB directly.
    const bool fourInks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (info.num_components != 1 && info.num_components != 3 && !fourInks) return DecodeStatus::Undecodable;
    info.out_color_space = fourInks ? JCS_CMYK : JCS_RGB;
    // The scale must be set before jpeg_calc_output_dimensions, which derives output_width,
    // output_height and out_color_components from it. For example, 4000 x 3000 with a minimum of
    // 600 x 600 gives n = 2, so 1000 x 750.
    const int numerator = jpegScaleEighths(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                                           request.minWidth, request.minHeight);
    info.scale_num = static_cast<unsigned>(numerator);
    info.scale_denom = ScaleDenominator;
    info.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&info);
    const std::size_t width = info.output_width, height = info.output_height;
    const std::size_t channels = static_cast<std::size_t>(info.out_color_components);
    // Four-ink pixels (4 bytes each) go to `cmyk` for the conversion at the end; all others go
    // straight into picture.rgb.
    std::vector<uint8_t>& target = fourInks ? cmyk : picture.rgb;
    target.resize(width * height * channels);
    jpeg_start_decompress(&info);
    JSAMPROW rows[MaxRowsAtOnce];
    // Reads up to 16 rows per call, each pointer aimed at its row in `target`. With 375 rows and
    // scanline 368 reached, the last pass reads 7.
    while (info.output_scanline < info.output_height) {
        const unsigned first = info.output_scanline;
        unsigned count = info.output_height - first;
        if (count > MaxRowsAtOnce) count = MaxRowsAtOnce;
        for (unsigned i = 0; i < count; ++i) rows[i] = &target[(first + i) * width * channels];
        // A call that yields no row would never advance, so it fails the decode; an early end
        // noted by the warning handler fails it too.
        if (jpeg_read_scanlines(&info, rows, count) == 0) return DecodeStatus::Undecodable;
        if (r.error.truncated) return DecodeStatus::Undecodable;
    }
    // Finishing reads to the end of the data and can itself raise the early-end warning, hence the
    // second check.
    jpeg_finish_decompress(&info);
    if (r.error.truncated) return DecodeStatus::Undecodable;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // Damaged but complete data still counts as decoded; the caller learns of the damage through
    // `repaired`.
    picture.repaired = r.error.damaged;
    if (fourInks) {
        picture.rgb.resize(width * height * 3);
        cmykToRgb(cmyk.data(), width * height, info.saw_Adobe_marker != 0, picture.rgb.data());
    }
    return DecodeStatus::Decoded;
}

// Every scan decoded at the smallest scale, one row at a time into `row`,
// for what the decoder says about the data.
DecodeStatus readAllData(JpegDecompressor& r, std::vector<uint8_t>& row) {
    if (setjmp(r.error.jump)) return failure(r);
    jpeg_decompress_struct& info = r.info;
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator;
    info.out_color_space = info.jpeg_color_space;  // as stored: no conversion to pay for
    jpeg_calc_output_dimensions(&info);
    row.resize(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components));
    jpeg_start_decompress(&info);
    JSAMPROW rows[1] = {row.data()};
    // Stops at an early end or at a call yielding no row; `row` is overwritten each time and never
    // read.
    while (info.output_scanline < info.output_height && !r.error.truncated)
        if (jpeg_read_scanlines(&info, rows, 1) == 0) break;
    // After an early end, finishing is skipped; Decoded is returned either way and the caller
    // reads the flags.
    if (!r.error.truncated) jpeg_finish_decompress(&info);
    return DecodeStatus::Decoded;
}

}  // namespace

// Returns the first numerator from 1 to 7 whose rounded-up sides both reach the minimum. It
// returns 8 when none does or when either minimum is zero or negative. For example, 4000 x 3000
// with a minimum of 260 x 260 gives 1 (500 x 375).
int jpegScaleEighths(int width, int height, int minWidth, int minHeight) {
    if (minWidth > 0 && minHeight > 0)
        for (int n = 1; n < ScaleDenominator; ++n)
            if (scaledSide(width, n) >= minWidth && scaledSide(height, n) >= minHeight) return n;
    return ScaleDenominator;
}

DecodeStatus checkJpegData(const std::vector<uint8_t>& bytes, int64_t maxPixels, bool& repaired) {
    // Empty input is refused, and so is any size above LONG_MAX, before the cast to libjpeg's
    // unsigned long length.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(LONG_MAX)) return DecodeStatus::Undecodable;
    JpegDecompressor reader;
    if (!readHeader(reader, bytes)) return DecodeStatus::Undecodable;
    if (tooManyPixels(reader.info.image_width, reader.info.image_height, maxPixels)) return DecodeStatus::TooLarge;
    // Declared here rather than in readAllData, because a function that calls setjmp keeps only
    // trivially destructible locals; `cmyk` in decodeJpeg follows the same rule.
    std::vector<uint8_t> row;
    const DecodeStatus status = readAllData(reader, row);
    // A file that ends early still returns Decoded, with `repaired` set.
    repaired = reader.error.damaged || reader.error.truncated;
    return status;
}

DecodeStatus readJpegHeader(const std::vector<uint8_t>& bytes, PictureHeader& header) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(LONG_MAX)) return DecodeStatus::Undecodable;
    JpegDecompressor reader;
    if (!readHeader(reader, bytes)) return DecodeStatus::Undecodable;
    header.width = static_cast<int>(reader.info.image_width);
    header.height = static_cast<int>(reader.info.image_height);
    header.orientation = orientationOf(reader.info);
    return DecodeStatus::Decoded;
}

DecodeStatus decodeJpeg(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(LONG_MAX)) return DecodeStatus::Undecodable;
    JpegDecompressor reader;
    if (!readHeader(reader, bytes)) return DecodeStatus::Undecodable;
    // Filled before decoding, so the stored size and orientation are there even when readPixels
    // fails.
    picture.header.width = static_cast<int>(reader.info.image_width);
    picture.header.height = static_cast<int>(reader.info.image_height);
    picture.header.orientation = orientationOf(reader.info);
    std::vector<uint8_t> cmyk;
    return readPixels(reader, request, picture, cmyk);
}
