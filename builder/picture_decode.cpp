/*
 * Recognises picture formats from their leading bytes and sends header reads and decodes to the
 * decoder for that format, with GIF and BMP sharing one. HEIC, AVIF and TIFF are recognised so
 * they can be named, but canDecode rejects them and the dispatchers return Undecodable for them.
 * uprightPixels chains the steps a shown picture takes: decode at or above the stored size,
 * resample to exactly that size when needed, then turn by the EXIF orientation.
 */
#include "builder/picture_decode.h"

#include "builder/picture_pixels.h"

#include <cstring>

namespace {

bool startsWith(const std::vector<uint8_t>& bytes, std::size_t at, const char* text) {
    const std::size_t length = std::strlen(text);
    // The length is checked before memcmp, so input too short for the text simply does not match.
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, text, length) == 0;
}

// ISO base media files (HEIC, AVIF) name their kind in the "ftyp" box's brands.
PictureFormat isoMediaFormat(const std::vector<uint8_t>& bytes) {
    // An ISO box starts with its 4-byte size, so the type sits at offset 4 and the major brand at
    // 8; only the major brand is checked, not the compatible brands after it.
    if (!startsWith(bytes, 4, "ftyp")) return PictureFormat::Unknown;
    for (const char* brand : {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1", "msf1"})
        if (startsWith(bytes, 8, brand)) return PictureFormat::Heic;
    for (const char* brand : {"avif", "avis"})
        if (startsWith(bytes, 8, brand)) return PictureFormat::Avif;
    return PictureFormat::Unknown;
}

}  // namespace

PictureFormat sniffPictureFormat(const std::vector<uint8_t>& b) {
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureFormat::Jpeg;
    if (startsWith(b, 0, "\x89PNG\r\n\x1a\n")) return PictureFormat::Png;
    // WebP is a RIFF container whose form type follows the 4-byte size, at offset 8.
    if (startsWith(b, 0, "RIFF") && startsWith(b, 8, "WEBP")) return PictureFormat::WebP;
    if (startsWith(b, 0, "GIF87a") || startsWith(b, 0, "GIF89a")) return PictureFormat::Gif;
    // BMP also needs room for its 14-byte file header.
    if (startsWith(b, 0, "BM") && b.size() >= 14) return PictureFormat::Bmp;
    if (startsWith(b, 0, "II*") || startsWith(b, 0, "MM\0*")) return PictureFormat::Tiff;
    // Anything else is HEIC, AVIF or Unknown by its ftyp brand.
    return isoMediaFormat(b);
}

const char* pictureFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::WebP: return "WebP";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Heic: return "HEIC";
    case PictureFormat::Avif: return "AVIF";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::Unknown: break;
    }
    // Unknown, or any value outside the enum, falls out of the switch to the French word for
    // unknown.
    return "inconnue";
}

bool canDecode(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
    case PictureFormat::Png:
    case PictureFormat::WebP:
    case PictureFormat::Gif:
    case PictureFormat::Bmp: return true;
    default: return false;
    }
}

// GIF and BMP share readStbHeader; HEIC, AVIF, TIFF and Unknown end at Undecodable.
DecodeStatus readPictureHeader(const std::vector<uint8_t>& bytes, PictureFormat format, PictureHeader& header) {
    switch (format) {
    case PictureFormat::Jpeg: return readJpegHeader(bytes, header);
    case PictureFormat::Png: return readPngHeader(bytes, header);
    case PictureFormat::WebP: return readWebpHeader(bytes, header);
    case PictureFormat::Gif:
    case PictureFormat::Bmp: return readStbHeader(bytes, header);
    default: return DecodeStatus::Undecodable;
    }
}

DecodeStatus decodePicture(const std::vector<uint8_t>& bytes, PictureFormat format, const DecodeRequest& request,
                           DecodedPicture& picture) {
    switch (format) {
    case PictureFormat::Jpeg: return decodeJpeg(bytes, request, picture);
    case PictureFormat::Png: return decodePng(bytes, request, picture);
    case PictureFormat::WebP: return decodeWebp(bytes, request, picture);
    case PictureFormat::Gif:
    case PictureFormat::Bmp: return decodeStb(bytes, request, picture);
    default: return DecodeStatus::Undecodable;
    }
}

std::vector<uint8_t> flattenOnBackground(const uint8_t* rgba, std::size_t pixelCount, Rgb background) {
    std::vector<uint8_t> rgb(pixelCount * 3);
    const uint8_t under[3] = {background.red, background.green, background.blue};
    for (std::size_t i = 0; i < pixelCount; ++i) {
        // Straight alpha blend with rounding: colour 255 at alpha 128 over black gives (255*128 +
        // 127) / 255 = 128, alpha 255 keeps the colour and alpha 0 gives the background.
        const unsigned alpha = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<uint8_t>((rgba[i * 4 + c] * alpha + under[c] * (255 - alpha) + 127) / 255);
    }
    return rgb;
}

DecodeStatus uprightPixels(const std::vector<uint8_t>& bytes, PictureFormat format, const PictureHeader& header,
                           int asStoredWidth, int asStoredHeight, const DecodeRequest& request,
                           UprightPixels& upright) {
    // The decoder is asked for at least the stored size, so it may decode smaller than full size
    // only down to what asStored needs.
    DecodeRequest sized = request;
    sized.minWidth = asStoredWidth;
    sized.minHeight = asStoredHeight;
    DecodedPicture decoded;
    const DecodeStatus status = decodePicture(bytes, format, sized, decoded);
    if (status != DecodeStatus::Decoded) return status;
    std::vector<uint8_t> pixels;
    // Pixels of exactly the stored size are moved without copying; any other size is resampled,
    // and a failed resampling makes the picture Undecodable.
    if (decoded.width == asStoredWidth && decoded.height == asStoredHeight)
        pixels = std::move(decoded.rgb);
    else if (!resampleRgb(decoded.rgb, decoded.width, decoded.height, asStoredWidth, asStoredHeight, pixels))
        return DecodeStatus::Undecodable;
    upright.rgb = turnUpright(pixels, asStoredWidth, asStoredHeight, header.orientation);
    // When the orientation swaps sides, the width becomes the stored height: a 640 x 480 stored
    // picture comes out 480 x 640.
    const bool swaps = orientationSwapsSides(header.orientation);
    upright.width = swaps ? asStoredHeight : asStoredWidth;
    upright.height = swaps ? asStoredWidth : asStoredHeight;
    upright.repaired = decoded.repaired;
    return DecodeStatus::Decoded;
}
