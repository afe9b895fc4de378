/*
 * Wraps the LZW decoder for one resource: it rejects null, empty or oversized input, decodes, and
 * turns the decoder's reported count into a byte length.
 */
#include "content/resource_decode.h"

#include <utility>

namespace {

// The decoder reports the bytes it wrote plus 2.
constexpr int32_t DecodedLengthExtra = 2;

}  // namespace

int32_t decodeQuizResource(const uint8_t* data, std::size_t size, DecodedResource& out) {
    if (!data || size == 0) return LzwErrNoData;
    if (size > static_cast<std::size_t>(INT32_MAX)) return LzwErrTooLarge;
    LzwBuffer bytes;
    int32_t reported = 0;
    const int32_t result = lzwDecode(data, static_cast<int32_t>(size), bytes, reported);
    if (result != LzwOk) return result;
    if (!bytes) return LzwErrMemory;
    // The count is clamped to 0..LzwDecodeCapacity: a report of 2 gives 0, a report of 10 gives 8.
    int32_t length = reported - DecodedLengthExtra;
    if (length < 0) length = 0;
    if (length > LzwDecodeCapacity) length = LzwDecodeCapacity;
    out.bytes = std::move(bytes);
    out.length = static_cast<std::size_t>(length);
    return LzwOk;
}
