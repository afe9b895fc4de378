/*
 * Builds a zip archive in one growing byte vector. `add` writes each file's local header, then its
 * data, deflated in place or stored as is when deflate does not shrink it, and records an Entry.
 * Because the header is written before the method and compressed size are known, `add` patches
 * those two fields afterwards at their fixed offsets. `finish` appends the central directory built
 * from the recorded entries, then the end record with the comment, and hands the bytes over. Every
 * size and offset is a 32-bit field, so `add` refuses input that would pass that range.
 * `zipComment` reads the end record back by scanning backwards for its signature.
 */
#include "builder/zip_writer.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr uint32_t LocalHeaderSignature = 0x04034b50;
constexpr uint32_t CentralHeaderSignature = 0x02014b50;
constexpr uint32_t EndSignature = 0x06054b50;
constexpr std::size_t EndSize = 22;
constexpr uint16_t VersionNeeded = 20;  // deflate
constexpr uint16_t Utf8Names = 0x0800;
constexpr uint16_t Stored = 0;
constexpr uint16_t Deflated = 8;
// DOS date fields: year offset from 1980 in bits 9 and up, month in bits 5 to 8, day in bits 0 to
// 4, so this is 0 | 32 | 1 = 33.
constexpr uint16_t FirstDosDate = (0 << 9) | (1 << 5) | 1;  // 1 January 1980

// Little-endian, as every zip field is; only the low 16 bits of `value` are written.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Little-endian 32-bit read; `p` must have four readable bytes.
uint32_t read32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Raw deflate, as zip wants it, appended to `out`; false, with `out` as it
// was, when it does not pay. Written in place: no second copy of a large file.
bool appendDeflated(std::vector<uint8_t>& out, const uint8_t* bytes, std::size_t size) {
    z_stream stream{};
    // Negative window bits make zlib emit a bare deflate stream, with no zlib header or checksum
    // around it.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const std::size_t start = out.size();
    // Never more than the bytes themselves: past that, storing them is better.
    out.resize(start + size);
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data() + start;
    // The output room is capped at the input size, so an incompressible file ends the deflate
    // without Z_STREAM_END instead of growing the buffer.
    stream.avail_out = static_cast<uInt>(size);
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t packed = stream.total_out;
    deflateEnd(&stream);
    // Deflate counts only when it finished within the room and came out strictly smaller: 1000
    // bytes packed to 1000 is stored. An empty file has no room at all, never gets Z_STREAM_END
    // and is stored.
    const bool smaller = result == Z_STREAM_END && packed < size;
    // On failure the vector shrinks back to `start`, so the caller can append the raw bytes right
    // after the name.
    out.resize(smaller ? start + packed : start);
    return smaller;
}

}  // namespace

bool ZipWriter::add(std::string_view name, const uint8_t* bytes, std::size_t size) {
    constexpr std::size_t Limit = std::numeric_limits<uint32_t>::max();
    // The first test keeps the size within zlib's uInt counters. The second keeps data, name and a
    // 1024-byte margin below the 32-bit limit, since every offset and size is written as 32 bits.
    if (size > std::numeric_limits<uInt>::max() || out_.size() + size + name.size() + 1024 > Limit) return false;
    Entry entry;
    entry.name = std::string(name);
    entry.size = static_cast<uint32_t>(size);
    // The CRC is taken over the uncompressed bytes, as zip requires, before any compression.
    entry.crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(size)));
    // The local header's offset, needed both for patching below and for the central directory.
    entry.offset = static_cast<uint32_t>(out_.size());

    // The header first, its method and compressed size filled in once known.
    put32(out_, LocalHeaderSignature);
    put16(out_, VersionNeeded);
    put16(out_, Utf8Names);
    put16(out_, Stored);
    put16(out_, 0);  // time
    put16(out_, FirstDosDate);
    put32(out_, entry.crc);
    put32(out_, 0);  // compressed size
    put32(out_, entry.size);
    put16(out_, static_cast<uint32_t>(entry.name.size()));
    put16(out_, 0);  // no extra field
    out_.insert(out_.end(), entry.name.begin(), entry.name.end());
    const std::size_t dataStart = out_.size();
    // Either branch leaves the file's data directly after its name, starting at `dataStart`.
    const bool packed = appendDeflated(out_, bytes, size);
    if (!packed) out_.insert(out_.end(), bytes, bytes + size);
    entry.method = packed ? Deflated : Stored;
    entry.compressedSize = static_cast<uint32_t>(out_.size() - dataStart);
    // Writes `value` little-endian at byte `at` of this entry's local header.
    const auto patch = [this, &entry](std::size_t at, uint32_t value, int bytesWide) {
        for (int i = 0; i < bytesWide; ++i) out_[entry.offset + at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // Local header layout: signature 0..3, version 4..5, flags 6..7, method 8..9, time 10..11,
    // date 12..13, CRC 14..17, compressed size 18..21, size 22..25. Hence offsets 8 and 18.
    patch(8, entry.method, 2);
    patch(18, entry.compressedSize, 4);
    entries_.push_back(std::move(entry));
    return true;
}

std::vector<uint8_t> ZipWriter::finish(std::string_view comment) {
    // The central directory starts right after the last file's data.
    const uint32_t directoryOffset = static_cast<uint32_t>(out_.size());
    for (const Entry& entry : entries_) {
        put32(out_, CentralHeaderSignature);
        put16(out_, VersionNeeded);  // made by: MS-DOS attributes, zip 2.0
        put16(out_, VersionNeeded);
        put16(out_, Utf8Names);
        put16(out_, entry.method);
        put16(out_, 0);
        put16(out_, FirstDosDate);
        put32(out_, entry.crc);
        put32(out_, entry.compressedSize);
        put32(out_, entry.size);
        put16(out_, static_cast<uint32_t>(entry.name.size()));
        put16(out_, 0);  // extra field
        put16(out_, 0);  // comment
        put16(out_, 0);  // disk
        put16(out_, 0);  // internal attributes
        put32(out_, 0);  // external attributes
        put32(out_, entry.offset);
        out_.insert(out_.end(), entry.name.begin(), entry.name.end());
    }
    const uint32_t directorySize = static_cast<uint32_t>(out_.size()) - directoryOffset;
    // The comment length field is 16 bits, so a longer comment is cut to 65535 bytes.
    const std::size_t commentSize = comment.size() < 0xFFFF ? comment.size() : 0xFFFF;
    put32(out_, EndSignature);
    put16(out_, 0);
    put16(out_, 0);
    // Entries on this disk and entries in total; the archive is always a single disk, so both are
    // the same count.
    put16(out_, static_cast<uint32_t>(entries_.size()));
    put16(out_, static_cast<uint32_t>(entries_.size()));
    put32(out_, directorySize);
    put32(out_, directoryOffset);
    put16(out_, static_cast<uint32_t>(commentSize));
    out_.insert(out_.end(), comment.begin(), comment.begin() + static_cast<std::ptrdiff_t>(commentSize));
    entries_.clear();
    // The archive bytes are moved out and the entries cleared.
    return std::move(out_);
}

std::string_view zipComment(const std::vector<uint8_t>& archive) {
    // The end record sits within the last 64 KB, its comment running to the end.
    const std::size_t size = archive.size();
    // The end record is 22 bytes plus a comment of at most 65535, so it cannot start earlier than
    // this.
    const std::size_t lowest = size > EndSize + 0xFFFF ? size - EndSize - 0xFFFF : 0;
    // Starts at the last position where a whole 22-byte record fits and walks down to `lowest`. An
    // archive shorter than 22 bytes skips the loop and yields an empty view.
    for (std::size_t at = size >= EndSize ? size - EndSize + 1 : 0; at-- > lowest;) {
        const uint8_t* p = archive.data() + at;
        if (read32(p) != EndSignature) continue;
        // The comment length sits in the record's last two bytes, 20 and 21.
        const std::size_t commentSize = p[20] | std::size_t(p[21]) << 8;
        // A signature counts only when its record plus comment ends exactly at the last byte,
        // which rejects the same four bytes appearing inside data.
        if (at + EndSize + commentSize == size) return {reinterpret_cast<const char*>(p + EndSize), commentSize};
    }
    return {};
}
