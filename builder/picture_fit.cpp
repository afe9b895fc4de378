#include "builder/picture_fit.h"

#include "builder/jpeg_layout.h"
#include "builder/jpeg_write.h"
#include "builder/picture_pixels.h"

namespace {

bool fitsTheBox(PictureSize size) {
    return size.width <= PictureBox && size.height <= PictureBox;
}

PictureResult unreadable(PictureFormat format) {
    switch (format) {
        case PictureFormat::Unknown:
            return PictureResult::NotPicture;
        case PictureFormat::Heic:
            return PictureResult::Heic;
        default:
            return PictureResult::OtherFormat;
    }
}

PictureResult fromDecode(DecodeStatus status) {
    return status == DecodeStatus::TooLarge ? PictureResult::TooLarge : PictureResult::Undecodable;
}

// A JPEG the player can show as it is, with nothing in it to strip.
bool cleanBaseline(const JpegLayout& layout) {
    return layout.readable && layout.baseline && !layout.extras && (layout.components == 1 || layout.components == 3);
}

}  // namespace

bool looksLikeJpeg(const std::vector<uint8_t>& b) {
    return sniffPictureFormat(b) == PictureFormat::Jpeg;
}

bool jpegIsProgressive(const std::vector<uint8_t>& jpeg) {
    return inspectJpeg(jpeg).progressive;
}

bool jpegSize(const std::vector<uint8_t>& jpeg, PictureSize& size) {
    PictureHeader header;
    if (!looksLikeJpeg(jpeg) || readJpegHeader(jpeg, header) != DecodeStatus::Decoded) return false;
    size = {header.width, header.height};
    return true;
}

FittedPicture fitPicture(const std::vector<uint8_t>& bytes, const PictureOptions& options) {
    FittedPicture fitted;
    fitted.format = sniffPictureFormat(bytes);
    if (!canDecode(fitted.format)) {
        fitted.result = unreadable(fitted.format);
        return fitted;
    }
    PictureHeader header;
    DecodeStatus status = readPictureHeader(bytes, fitted.format, header);
    if (status != DecodeStatus::Decoded || header.width <= 0 || header.height <= 0) {
        fitted.result = fromDecode(status);
        return fitted;
    }
    const bool swaps = orientationSwapsSides(header.orientation);
    fitted.original = swaps ? PictureSize{header.height, header.width} : PictureSize{header.width, header.height};

    if (fitted.format == PictureFormat::Jpeg) {
        const JpegLayout layout = inspectJpeg(bytes);
        const bool upright = header.orientation == 1;
        if (options.keepOriginal || (upright && fitsTheBox(fitted.original) && cleanBaseline(layout))) {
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
    const bool reduce = !options.keepOriginal && !fitsTheBox(fitted.original);
    const PictureSize upright =
        reduce ? playerFittedSize(fitted.original.width, fitted.original.height) : fitted.original;
    const PictureSize asStored = swaps ? PictureSize{upright.height, upright.width} : upright;
    DecodeRequest request;
    request.background = options.background;
    request.minWidth = asStored.width;
    request.minHeight = asStored.height;
    request.maxPixels = options.maxPixels;
    DecodedPicture decoded;
    status = decodePicture(bytes, fitted.format, request, decoded);
    if (status != DecodeStatus::Decoded) {
        fitted.result = fromDecode(status);
        return fitted;
    }
    std::vector<uint8_t> pixels;
    if (decoded.width == asStored.width && decoded.height == asStored.height)
        pixels = std::move(decoded.rgb);
    else if (!resampleRgb(decoded.rgb, decoded.width, decoded.height, asStored.width, asStored.height, pixels)) {
        fitted.result = PictureResult::EncodeFailed;
        return fitted;
    }
    pixels = turnUpright(pixels, asStored.width, asStored.height, header.orientation);
    if (!encodeBaselineJpeg(pixels.data(), upright.width, upright.height, FittedJpegQuality, fitted.bytes)) {
        fitted.result = PictureResult::EncodeFailed;
        return fitted;
    }
    fitted.result = reduce ? PictureResult::Fitted : PictureResult::Converted;
    return fitted;
}
