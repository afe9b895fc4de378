/*
 * Finds the orientation value in a TIFF block's first image directory, after skipping a leading
 * JPEG Exif prefix when there is one. TiffReader does every read, bounded and in the block's byte
 * order; exifOrientation walks the header, the directory offset and the twelve-byte entries
 * through it, and falls back to 1 whenever a read fails or the data does not fit.
 */
#include "builder/exif_orientation.h"

#include <cstring>

namespace {

constexpr uint16_t OrientationTag = 0x0112;
constexpr uint16_t ShortType = 3;
constexpr std::size_t EntrySize = 12;

// Reads of the TIFF block, in its byte order, never past its end.
struct TiffReader {
    const uint8_t* data;
    std::size_t size;
    bool bigEndian;

    bool u16(std::size_t at, uint16_t& value) const {
        // Written as two comparisons so that an offset near SIZE_MAX cannot wrap around as at + 2
        // would: with size 10, offset 8 reads and offset 9 fails.
        if (at > size || size - at < 2) return false;
        value = bigEndian ? static_cast<uint16_t>(data[at] << 8 | data[at + 1])
                          : static_cast<uint16_t>(data[at + 1] << 8 | data[at]);
        return true;
    }
    bool u32(std::size_t at, uint32_t& value) const {
        uint16_t first = 0, second = 0;
        if (!u16(at, first) || !u16(at + 2, second)) return false;
        value = bigEndian ? (uint32_t{first} << 16 | second) : (uint32_t{second} << 16 | first);
        return true;
    }
};

}  // namespace

int exifOrientation(const uint8_t* data, std::size_t size) {
    static const char ExifPrefix[] = {'E', 'x', 'i', 'f', 0, 0};
    if (!data) return 1;
    if (size >= sizeof ExifPrefix && std::memcmp(data, ExifPrefix, sizeof ExifPrefix) == 0) {
        data += sizeof ExifPrefix;
        size -= sizeof ExifPrefix;
    }
    if (size < 8) return 1;
    TiffReader tiff{data, size, false};
    if (data[0] == 'M' && data[1] == 'M')
        tiff.bigEndian = true;
    else if (!(data[0] == 'I' && data[1] == 'I'))
        return 1;
    uint16_t magic = 0, entries = 0;
    uint32_t directory = 0;
    if (!tiff.u16(2, magic) || magic != 42 || !tiff.u32(4, directory) || !tiff.u16(directory, entries)) return 1;
    for (uint16_t i = 0; i < entries; ++i) {
        // Entries follow the directory's two-byte count, twelve bytes each: with directory 8,
        // entry 2 starts at 8 + 2 + 24 = 34.
        const std::size_t entry = static_cast<std::size_t>(directory) + 2 + i * EntrySize;
        uint16_t tag = 0, type = 0, value = 0;
        uint32_t count = 0;
        if (!tiff.u16(entry, tag) || !tiff.u16(entry + 2, type) || !tiff.u32(entry + 4, count)) return 1;
        if (tag != OrientationTag) continue;
        // A single SHORT sits in the first two bytes of the value field.
        if (type != ShortType || count != 1 || !tiff.u16(entry + 8, value)) return 1;
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}
