#pragma once
// Pictures as authors have them (JPEG, PNG, WebP, GIF, BMP), decoded into
// upright-to-be RGB pixels. Buffer to buffer: no files, no messages.

#include <cstdint>
#include <vector>

#include "content/player_colours.h"

enum class PictureFormat { Unknown, Jpeg, Png, WebP, Gif, Bmp, Heic, Avif, Tiff };

// The format by its first bytes, whatever the file's name says.
PictureFormat sniffPictureFormat(const std::vector<uint8_t>& bytes);

// "JPEG", "PNG", ... for messages.
const char* pictureFormatName(PictureFormat format);

// Whether the builder can decode pictures of this format.
bool canDecode(PictureFormat format);

struct DecodeRequest {
    // Transparent areas are laid on this colour.
    Rgb background;
    // Decoding may stop at a reduced size (JPEG's DCT scaling) as long as the
    // result stays at least this large, in the stored orientation. Zero asks
    // for the full size.
    int minWidth = 0;
    int minHeight = 0;
    // Pictures of more pixels than this (at their full size, whatever the
    // size they are decoded at) are refused before any pixel is decoded.
    int64_t maxPixels = 0;
};

// Sizes and orientation, known from the headers before decoding.
struct PictureHeader {
    int width = 0;  // full size, as stored (before orientation)
    int height = 0;
    int orientation = 1;  // EXIF 1..8
};

struct DecodedPicture {
    PictureHeader header;
    int width = 0;  // of the pixels, as stored: the full size or a DCT-reduced one
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
    // The file was damaged (corrupt or missing data) and the decoder filled
    // the gaps as it could: the pixels are not all the author's.
    bool repaired = false;
};

enum class DecodeStatus { Decoded, Undecodable, TooLarge };

// Reads the headers only: size and orientation.
DecodeStatus readPictureHeader(const std::vector<uint8_t>& bytes, PictureFormat format, PictureHeader& header);

DecodeStatus decodePicture(const std::vector<uint8_t>& bytes, PictureFormat format, const DecodeRequest& request,
                           DecodedPicture& picture);

// The one road from a file's bytes to the pixels a viewer shows: decoded at
// `asStored` (the size before it is turned; the decoder may start smaller
// and the pixels are resampled to it), laid on `background` where clear,
// then turned upright. A picture too large or damaged gives its status, a
// resampling that failed Undecodable; `upright` holds width x height x 3.
struct UprightPixels {
    std::vector<uint8_t> rgb;
    int width = 0;
    int height = 0;
    bool repaired = false;  // the decoder filled gaps in damaged data
};
DecodeStatus uprightPixels(const std::vector<uint8_t>& bytes, PictureFormat format, const PictureHeader& header,
                           int asStoredWidth, int asStoredHeight, const DecodeRequest& request, UprightPixels& upright);

// The decoders of each library, behind decodePicture.
DecodeStatus readJpegHeader(const std::vector<uint8_t>& bytes, PictureHeader& header);
DecodeStatus decodeJpeg(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture);
// The scale, in eighths, a JPEG of this size is read at to be at least
// minWidth x minHeight (8 for the full size).
int jpegScaleEighths(int width, int height, int minWidth, int minHeight);
// Decodes a JPEG's data without keeping its pixels, for a JPEG stored as it
// is: `repaired` tells that some of it is corrupt or missing.
DecodeStatus checkJpegData(const std::vector<uint8_t>& bytes, int64_t maxPixels, bool& repaired);
DecodeStatus readPngHeader(const std::vector<uint8_t>& bytes, PictureHeader& header);
DecodeStatus decodePng(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture);
DecodeStatus readWebpHeader(const std::vector<uint8_t>& bytes, PictureHeader& header);
DecodeStatus decodeWebp(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture);
// GIF (first frame) and BMP.
DecodeStatus readStbHeader(const std::vector<uint8_t>& bytes, PictureHeader& header);
DecodeStatus decodeStb(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture);

// Lays straight (not premultiplied) RGBA pixels on the background, giving RGB.
std::vector<uint8_t> flattenOnBackground(const uint8_t* rgba, std::size_t pixelCount, Rgb background);

inline bool tooManyPixels(int64_t width, int64_t height, int64_t maxPixels) {
    return maxPixels > 0 && width * height > maxPixels;
}
