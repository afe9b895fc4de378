// Feeds arbitrary bytes through the builder's whole picture path: sniffing,
// decoding (libjpeg-turbo, libpng, libwebp, stb), orientation, resampling and
// encoding. Whatever comes out must be a JPEG the player can show.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "builder/exif_orientation.h"
#include "builder/jpeg_layout.h"
#include "builder/picture_fit.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const int orientation = exifOrientation(data, size);
    require(orientation >= 1 && orientation <= 8);

    const std::vector<uint8_t> bytes(data, data + size);
    PictureOptions options;
    options.maxPixels = 4'000'000;  // keeps each run quick; the limit's own path is fuzzed all the same
    const FittedPicture picture = fitPicture(bytes, options);
    switch (picture.result) {
    case PictureResult::Stored: require(picture.bytes == bytes); break;
    case PictureResult::Rewritten:
    case PictureResult::Fitted:
    case PictureResult::Converted: {
        const JpegLayout layout = inspectJpeg(picture.bytes);
        require(layout.readable && layout.baseline && !layout.extras);
        PictureSize stored;
        require(jpegSize(picture.bytes, stored));
        if (picture.result == PictureResult::Fitted) {
            const PictureSize expected = playerFittedSize(picture.original.width, picture.original.height);
            require(stored.width == expected.width && stored.height == expected.height);
        } else {
            require(stored.width == picture.original.width && stored.height == picture.original.height);
        }
        break;
    }
    default: require(picture.bytes.empty() || picture.result == PictureResult::EncodeFailed); break;
    }
    return 0;
}
