// WebP through libwebp: lossy, lossless, alpha, and the first frame of an
// animation on its canvas; the EXIF chunk gives the orientation.
#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

#include "builder/exif_orientation.h"
#include "builder/picture_decode.h"

namespace {

constexpr int RgbaChannels = 4;

struct DemuxDelete {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
using Demuxer = std::unique_ptr<WebPDemuxer, DemuxDelete>;

Demuxer demux(const std::vector<uint8_t>& bytes) {
    WebPData data{bytes.data(), bytes.size()};
    return Demuxer(WebPDemux(&data));
}

int orientationOf(WebPDemuxer* demuxer) {
    WebPChunkIterator chunk;
    int orientation = 1;
    if (WebPDemuxGetChunk(demuxer, "EXIF", 1, &chunk))
        orientation = exifOrientation(chunk.chunk.bytes, chunk.chunk.size);
    WebPDemuxReleaseChunkIterator(&chunk);
    return orientation;
}

bool readHeader(WebPDemuxer* demuxer, PictureHeader& header) {
    header.width = static_cast<int>(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_WIDTH));
    header.height = static_cast<int>(WebPDemuxGetI(demuxer, WEBP_FF_CANVAS_HEIGHT));
    header.orientation = orientationOf(demuxer);
    return header.width > 0 && header.height > 0;
}

}  // namespace

DecodeStatus readWebpHeader(const std::vector<uint8_t>& bytes, PictureHeader& header) {
    Demuxer demuxer = demux(bytes);
    return demuxer && readHeader(demuxer.get(), header) ? DecodeStatus::Decoded : DecodeStatus::Undecodable;
}

DecodeStatus decodeWebp(const std::vector<uint8_t>& bytes, const DecodeRequest& request, DecodedPicture& picture) {
    Demuxer demuxer = demux(bytes);
    if (!demuxer || !readHeader(demuxer.get(), picture.header)) return DecodeStatus::Undecodable;
    const int width = picture.header.width, height = picture.header.height;
    if (tooManyPixels(width, height, request.maxPixels)) return DecodeStatus::TooLarge;

    WebPIterator frame;
    if (!WebPDemuxGetFrame(demuxer.get(), 1, &frame)) return DecodeStatus::Undecodable;
    std::unique_ptr<WebPIterator, void (*)(WebPIterator*)> release(&frame, WebPDemuxReleaseIterator);
    if (frame.x_offset < 0 || frame.y_offset < 0 || frame.width <= 0 || frame.height <= 0 ||
        frame.x_offset + frame.width > width || frame.y_offset + frame.height > height)
        return DecodeStatus::Undecodable;

    // The canvas starts transparent; the first frame is drawn at its place.
    const std::size_t canvasWidth = static_cast<std::size_t>(width);
    std::vector<uint8_t> canvas(canvasWidth * static_cast<std::size_t>(height) * RgbaChannels, 0);
    const std::size_t stride = canvasWidth * RgbaChannels;
    uint8_t* at = canvas.data() + static_cast<std::size_t>(frame.y_offset) * stride +
                  static_cast<std::size_t>(frame.x_offset) * RgbaChannels;
    const std::size_t reach = canvas.size() - static_cast<std::size_t>(at - canvas.data());
    if (!WebPDecodeRGBAInto(frame.fragment.bytes, frame.fragment.size, at, reach, static_cast<int>(stride)))
        return DecodeStatus::Undecodable;
    picture.width = width;
    picture.height = height;
    picture.rgb =
        flattenOnBackground(canvas.data(), canvasWidth * static_cast<std::size_t>(height), request.background);
    return DecodeStatus::Decoded;
}
