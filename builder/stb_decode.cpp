// GIF (its first frame) and BMP through stb_image, which checks the header's
// size before it allocates anything. stb_image reads past a cut file as if
// it held zeros; the file's own layout tells when that happened.
#include <climits>
#include <memory>

#include "builder/picture_decode.h"

#define STBI_NO_STDIO
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

namespace {

constexpr int RgbaChannels = 4;

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

bool fitsInt(const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

uint32_t u32At(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A GIF ends with its trailer byte; an uncompressed BMP (BI_RGB or
// BI_BITFIELDS) is as long as its rows say.
bool looksCut(const std::vector<uint8_t>& b) {
    constexpr uint8_t GifTrailer = 0x3B;
    constexpr std::size_t InfoHeaderEnd = 34, MinInfoHeader = 40;
    if (b.size() >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return b.back() != GifTrailer;
    if (b.size() < InfoHeaderEnd || b[0] != 'B' || b[1] != 'M' || u32At(b, 14) < MinInfoHeader) return false;
    const uint32_t compression = u32At(b, 30);
    if (compression != 0 && compression != 3) return false;
    const int64_t width = static_cast<int32_t>(u32At(b, 18));
    const int64_t height = static_cast<int32_t>(u32At(b, 22));
    const int64_t bits = b[28] | b[29] << 8;
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const int64_t needed = static_cast<int64_t>(u32At(b, 10)) + rowBytes * (height < 0 ? -height : height);
    return width > 0 && static_cast<int64_t>(b.size()) < needed;
}

}  // namespace

DecodeStatus readStbHeader(const std::vector<uint8_t>& bytes, PictureHeader& header) {
    int components = 0;
    if (!fitsInt(bytes) || !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &header.width,
                                                  &header.height, &components))
        return DecodeStatus::Undecodable;
    header.orientation = 1;
    return DecodeStatus::Decoded;
}

DecodeStatus decodeStb(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture) {
    DecodeStatus status = readStbHeader(bytes, picture.header);
    if (status != DecodeStatus::Decoded) return status;
    if (tooManyPixels(picture.header.width, picture.header.height, request.maxPixels)) return DecodeStatus::TooLarge;
    int width = 0, height = 0, components = 0;
    std::unique_ptr<unsigned char, StbFree> rgba(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                                       &width, &height, &components, RgbaChannels));
    if (!rgba || width != picture.header.width || height != picture.header.height) return DecodeStatus::Undecodable;
    picture.width = width;
    picture.height = height;
    picture.repaired = looksCut(bytes);
    picture.rgb = flattenOnBackground(rgba.get(), static_cast<std::size_t>(width) * height, request.background);
    return DecodeStatus::Decoded;
}
