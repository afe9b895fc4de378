// GIF (its first frame) and BMP through stb_image, which checks the header's
// size before it allocates anything.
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
    picture.rgb = flattenOnBackground(rgba.get(), static_cast<std::size_t>(width) * height, request.background);
    return DecodeStatus::Decoded;
}
