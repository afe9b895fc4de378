#pragma once
// Pictures become what the player shows: a baseline JPEG, upright, of the
// size the player scales it to (or smaller), with no EXIF, XMP, comment or
// thumbnail inside. The executable carries no pixels nobody sees and no
// private data.

#include <cstdint>
#include <vector>

#include "builder/picture_decode.h"
#include "media/picture_fit.h"

constexpr int FittedJpegQuality = 90;
// One rule for every format, JPEGs kept as given included: a picture of
// more than 50 million pixels at its full size is refused, before any pixel
// is decoded (about 200 Mo of pixels, and what the player can still show).
constexpr int64_t MaxPicturePixels = 50'000'000;

// The size the player scales a w x h picture to: the player's own rule.
inline PictureSize playerFittedSize(int width, int height) {
    return fitPictureSize(width, height, PictureBox, PictureBox);
}

bool looksLikeJpeg(const std::vector<uint8_t>& bytes);

enum class PictureResult {
    Stored,     // as given: a clean baseline JPEG that fits, or a JPEG kept as the author asked
    Rewritten,  // a JPEG that fits, its pixels untouched, its metadata dropped
    Fitted,     // reduced to the size the player shows
    Converted,  // decoded and encoded again at its own size (other formats, turned or CMYK)
    NotPicture,
    Heic,
    OtherFormat,  // a picture format the builder does not read (TIFF, AVIF)
    Undecodable,
    TooLarge,
    EncodeFailed,
};

struct PictureOptions {
    bool keepOriginal = false;  // JPEGs stored as given, never reduced
    Rgb background = DefaultBackgroundColour;
    int64_t maxPixels = MaxPicturePixels;
};

struct FittedPicture {
    PictureResult result = PictureResult::NotPicture;
    PictureFormat format = PictureFormat::Unknown;
    PictureSize original;       // as a viewer shows it, upright
    bool keptMetadata = false;  // stored as given with EXIF or XMP inside
    bool keptProgressive = false;
    bool repaired = false;       // damaged: the decoder filled gaps, so the quiz shows what it guessed
    std::vector<uint8_t> bytes;  // what goes into the quiz
};

FittedPicture fitPicture(const std::vector<uint8_t>& picture, const PictureOptions& options);

// What the first bytes of a picture file already tell, nothing decoded: a
// file that is no picture, a HEIC photo, a format not read, a picture too
// large (result), else Stored (what the whole file holds is the build's to
// find).
FittedPicture inspectPictureStart(const std::vector<uint8_t>& start, const PictureOptions& options);

// The most memory fitting a picture takes, the file's own bytes included,
// known from its first bytes (the headers) and its size. Headers not found
// in those bytes count as the largest picture allowed.
std::uintmax_t pictureMemoryNeed(const std::vector<uint8_t>& start, std::uintmax_t fileSize,
                                 const PictureOptions& options);

// Whether a JPEG's frame is progressive (SOF2): some Windows picture decoders
// show only baseline JPEGs.
bool jpegIsProgressive(const std::vector<uint8_t>& jpeg);

// Width and height of a JPEG, without decoding it.
bool jpegSize(const std::vector<uint8_t>& jpeg, PictureSize& size);
