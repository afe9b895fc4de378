#include "builder/picture_fit.h"

#include "builder/jpeg_layout.h"
#include "builder/jpeg_write.h"
#include "builder/picture_pixels.h"

namespace {

bool fitsTheBox(PictureSize size) { return size.width <= PictureBox && size.height <= PictureBox; }

PictureResult unreadable(PictureFormat format) {
    switch (format) {
    case PictureFormat::Unknown: return PictureResult::NotPicture;
    case PictureFormat::Heic: return PictureResult::Heic;
    default: return PictureResult::OtherFormat;
    }
}

PictureResult fromDecode(DecodeStatus status) {
    return status == DecodeStatus::TooLarge ? PictureResult::TooLarge : PictureResult::Undecodable;
}

// The size a picture is decoded at to be stored: the player's size when it
// is larger (and may be reduced), else its own; in the stored orientation.
PictureSize storedTarget(const PictureHeader& header, const PictureOptions& options, bool& reduce) {
    const bool swaps = orientationSwapsSides(header.orientation);
    const PictureSize original =
        swaps ? PictureSize{header.height, header.width} : PictureSize{header.width, header.height};
    reduce = !options.keepOriginal && !fitsTheBox(original);
    const PictureSize upright = reduce ? playerFittedSize(original.width, original.height) : original;
    return swaps ? PictureSize{upright.height, upright.width} : upright;
}

// A JPEG the player can show as it is, with nothing in it to strip.
bool cleanBaseline(const JpegLayout& layout) {
    return layout.readable && layout.baseline && !layout.extras && (layout.components == 1 || layout.components == 3);
}

}  // namespace

bool looksLikeJpeg(const std::vector<uint8_t>& b) { return sniffPictureFormat(b) == PictureFormat::Jpeg; }

bool jpegIsProgressive(const std::vector<uint8_t>& jpeg) { return inspectJpeg(jpeg).progressive; }

bool jpegSize(const std::vector<uint8_t>& jpeg, PictureSize& size) {
    PictureHeader header;
    if (!looksLikeJpeg(jpeg) || readJpegHeader(jpeg, header) != DecodeStatus::Decoded) return false;
    size = {header.width, header.height};
    return true;
}

namespace {

// What a picture's first bytes say: its format, its size, whether it may go
// further. The header read for `fitted.original`.
bool readable(const std::vector<uint8_t>& bytes, const PictureOptions& options, FittedPicture& fitted,
              PictureHeader& header) {
    fitted.format = sniffPictureFormat(bytes);
    if (!canDecode(fitted.format)) {
        fitted.result = unreadable(fitted.format);
        return false;
    }
    DecodeStatus status = readPictureHeader(bytes, fitted.format, header);
    if (status != DecodeStatus::Decoded || header.width <= 0 || header.height <= 0) {
        fitted.result = fromDecode(status);
        return false;
    }
    const bool swaps = orientationSwapsSides(header.orientation);
    fitted.original = swaps ? PictureSize{header.height, header.width} : PictureSize{header.width, header.height};
    if (tooManyPixels(header.width, header.height, options.maxPixels)) {
        fitted.result = PictureResult::TooLarge;
        return false;
    }
    return true;
}

}  // namespace

FittedPicture inspectPictureStart(const std::vector<uint8_t>& start, const PictureOptions& options) {
    FittedPicture seen;
    PictureHeader header;
    if (readable(start, options, seen, header)) seen.result = PictureResult::Stored;
    // Headers that run past the bytes read tell nothing yet: the build decides.
    if (seen.result == PictureResult::Undecodable) seen.result = PictureResult::Stored;
    return seen;
}

FittedPicture fitPicture(const std::vector<uint8_t>& bytes, const PictureOptions& options) {
    FittedPicture fitted;
    PictureHeader header;
    if (!readable(bytes, options, fitted, header)) return fitted;

    if (fitted.format == PictureFormat::Jpeg) {
        const JpegLayout layout = inspectJpeg(bytes);
        const bool upright = header.orientation == 1;
        const bool stored = options.keepOriginal || (upright && fitsTheBox(fitted.original) && cleanBaseline(layout));
        if (stored || (upright && fitsTheBox(fitted.original))) {
            // Stored without decoding its pixels: decoded once all the same, for its damage.
            const DecodeStatus checked = checkJpegData(bytes, options.maxPixels, fitted.repaired);
            if (checked != DecodeStatus::Decoded) {
                fitted.result = fromDecode(checked);
                return fitted;
            }
        }
        if (stored) {
            fitted.result = PictureResult::Stored;
            fitted.keptMetadata = layout.metadata;
            fitted.keptProgressive = layout.progressive;
            fitted.bytes = bytes;
            return fitted;
        }
        if (upright && fitsTheBox(fitted.original) && rewriteJpegLosslessly(bytes, fitted.bytes)) {
            fitted.result = PictureResult::Rewritten;
            return fitted;
        }
    }

    // Other formats, kept or not, are encoded at their own size when they fit.
    bool reduce = false;
    const PictureSize asStored = storedTarget(header, options, reduce);
    DecodeRequest request;
    request.background = options.background;
    request.maxPixels = options.maxPixels;
    UprightPixels upright;
    const DecodeStatus status =
        uprightPixels(bytes, fitted.format, header, asStored.width, asStored.height, request, upright);
    if (status != DecodeStatus::Decoded) {
        fitted.result = fromDecode(status);
        return fitted;
    }
    if (!encodeBaselineJpeg(upright.rgb.data(), upright.width, upright.height, FittedJpegQuality, fitted.bytes)) {
        fitted.result = PictureResult::EncodeFailed;
        return fitted;
    }
    fitted.result = reduce ? PictureResult::Fitted : PictureResult::Converted;
    fitted.repaired = fitted.repaired || upright.repaired;
    return fitted;
}

std::uintmax_t pictureMemoryNeed(const std::vector<uint8_t>& start, std::uintmax_t fileSize,
                                 const PictureOptions& options) {
    // The libraries' own tables and row buffers, and the small stored picture.
    constexpr std::uintmax_t Margin = 16u << 20;
    const PictureFormat format = sniffPictureFormat(start);
    PictureHeader header;
    const bool known = canDecode(format) && readPictureHeader(start, format, header) == DecodeStatus::Decoded &&
                       header.width > 0 && header.height > 0;
    const std::uintmax_t pixels =
        known ? std::uintmax_t(header.width) * std::uintmax_t(header.height) : std::uintmax_t(options.maxPixels);
    if (known && tooManyPixels(header.width, header.height, options.maxPixels)) return fileSize + Margin;
    bool reduce = false;
    const PictureSize target = known ? storedTarget(header, options, reduce) : PictureSize{};
    // Bytes per decoded pixel: the decoder's output, then the RGB laid on the background.
    std::uintmax_t decoded = 0;
    switch (format) {
    case PictureFormat::Jpeg: {
        const JpegLayout layout = inspectJpeg(start);
        const int components = layout.components > 0 ? layout.components : 4;
        // A progressive JPEG keeps every coefficient of the full size while it is read.
        if (layout.progressive || !known) decoded += pixels * std::uintmax_t(components) * 2;
        // Kept as given, it is only checked, at an eighth of its size, and stored as a copy.
        std::uintmax_t read = options.keepOriginal ? pixels / 64 + 1 : pixels;
        if (known && !options.keepOriginal) {
            const int n = jpegScaleEighths(header.width, header.height, target.width, target.height);
            read = (std::uintmax_t(header.width) * n / 8 + 1) * (std::uintmax_t(header.height) * n / 8 + 1);
        }
        decoded += read * (components == 4 ? 7 : 3) + fileSize;
        break;
    }
    case PictureFormat::Gif: decoded = pixels * 12; break;  // stb keeps the canvas, its background and history
    case PictureFormat::Bmp: decoded = pixels * 11; break;
    default: decoded = pixels * 8; break;  // RGBA, then RGB
    }
    // Kept at its own size: turned upright and encoded again whole.
    if (!reduce && format != PictureFormat::Jpeg) decoded += pixels * 6;
    return fileSize + decoded + Margin;
}
