/*
 * Makes square RGB thumbnails of pictures. The side in pixels comes from the font height. A key of
 * path, side, file size and time of change lets ThumbnailCache return a thumbnail made earlier
 * while the file is unchanged. The picture is fitted, turned upright and centred on the margin
 * colour. When the file cannot be read or decoded, a framed placeholder is made instead.
 */
#include "atelier/model/thumbnail.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#include "builder/file_io.h"
#include "builder/picture_decode.h"
#include "builder/picture_fit.h"
#include "builder/picture_pixels.h"
#include "builder/size_limits.h"
#include "media/picture_fit.h"

namespace fs = std::filesystem;

int thumbnailSide(int units, int fontHeightPixels) {
    // `units` are eighths of the font height, rounded to nearest: 24 units at 16 pixels gives (384
    // + 4) / 8 = 48, then the result is clamped.
    int side = (units * fontHeightPixels + 4) / 8;
    return std::clamp(side, MinThumbnailSide, MaxThumbnailSide);
}

// All five fields take part in both ordering and equality, in this order.
static auto tied(const ThumbnailKey& k) { return std::tie(k.path, k.side, k.fileSize, k.writeTime, k.exists); }
bool operator<(const ThumbnailKey& a, const ThumbnailKey& b) { return tied(a) < tied(b); }
bool operator==(const ThumbnailKey& a, const ThumbnailKey& b) { return tied(a) == tied(b); }

ThumbnailKey thumbnailKeyOf(const fs::path& file, int side) {
    ThumbnailKey key;
    key.path = pathToUtf8(file);
    key.side = side;
    std::error_code error;
    // A path that is not a regular file keeps exists false with default size and time, so a file
    // that appears later gets a different key.
    if (!fs::is_regular_file(file, error)) return key;
    key.fileSize = fs::file_size(file, error);
    if (error) return key;
    auto time = fs::last_write_time(file, error);
    if (error) return key;
    // The raw tick count is only compared, never turned into a date.
    key.writeTime = static_cast<int64_t>(time.time_since_epoch().count());
    key.exists = true;
    return key;
}

static void fill(std::vector<uint8_t>& rgb, ThumbnailColour colour) {
    // The i + 2 bound means a trailing partial triple is never written.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        rgb[i] = colour.red;
        rgb[i + 1] = colour.green;
        rgb[i + 2] = colour.blue;
    }
}

Thumbnail placeholderThumbnail(int side) {
    Thumbnail thumbnail;
    thumbnail.side = side;
    thumbnail.rgb.resize(static_cast<std::size_t>(side) * side * 3);
    fill(thumbnail.rgb, PlaceholderFill);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Only the first and last rows and columns take the frame colour. The inside keeps the
            // fill.
            if (x != 0 && y != 0 && x != side - 1 && y != side - 1) continue;
            uint8_t* p = &thumbnail.rgb[(static_cast<std::size_t>(y) * side + x) * 3];
            p[0] = PlaceholderFrame.red;
            p[1] = PlaceholderFrame.green;
            p[2] = PlaceholderFrame.blue;
        }
    }
    return thumbnail;
}

Thumbnail thumbnailOfBytes(const std::vector<uint8_t>& bytes, int side) {
    PictureFormat format = sniffPictureFormat(bytes);
    PictureHeader header;
    // A side of zero or less, an unknown format or an unreadable header gives the placeholder.
    if (side <= 0 || !canDecode(format) || readPictureHeader(bytes, format, header) != DecodeStatus::Decoded)
        return placeholderThumbnail(side);
    // When the orientation swaps sides, the fit is computed on the displayed width and height.
    // uprightPixels is then given the fitted size swapped back to the stored orientation.
    const bool swaps = orientationSwapsSides(header.orientation);
    const PictureSize fitted =
        fitPictureSize(swaps ? header.height : header.width, swaps ? header.width : header.height, side, side);
    DecodeRequest request;
    request.background = Rgb{ThumbnailMargin.red, ThumbnailMargin.green, ThumbnailMargin.blue};
    request.maxPixels = MaxPicturePixels;
    UprightPixels upright;
    if (uprightPixels(bytes, format, header, swaps ? fitted.height : fitted.width, swaps ? fitted.width : fitted.height,
                      request, upright) != DecodeStatus::Decoded)
        return placeholderThumbnail(side);
    const std::vector<uint8_t>& pixels = upright.rgb;

    Thumbnail thumbnail;
    thumbnail.side = side;
    thumbnail.placeholder = false;
    thumbnail.rgb.resize(static_cast<std::size_t>(side) * side * 3);
    fill(thumbnail.rgb, ThumbnailMargin);
    // Centres the picture. Example: side 64 with a 64×48 picture gives left 0 and top 8, leaving
    // 8-pixel margin bands above and below.
    int left = (side - upright.width) / 2, top = (side - upright.height) / 2;
    for (int y = 0; y < upright.height; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(y) * upright.width * 3],
                    static_cast<std::size_t>(upright.width) * 3,
                    &thumbnail.rgb[(static_cast<std::size_t>(y + top) * side + left) * 3]);
    return thumbnail;
}

Thumbnail thumbnailOfFile(const fs::path& file, int side) {
    std::vector<uint8_t> bytes;
    std::string ignored;
    // Reading is capped at MaxPictureFileBytes. Any read failure gives the placeholder, and its
    // reason is discarded.
    if (!readFileBytes(file, MaxPictureFileBytes, bytes, ignored)) return placeholderThumbnail(side);
    return thumbnailOfBytes(bytes, side);
}

const Thumbnail* ThumbnailCache::find(const ThumbnailKey& key) const {
    auto found = made_.find(key);
    return found == made_.end() ? nullptr : &found->second;
}

// Replaces any thumbnail already stored under the same key.
void ThumbnailCache::store(const ThumbnailKey& key, Thumbnail thumbnail) { made_[key] = std::move(thumbnail); }
