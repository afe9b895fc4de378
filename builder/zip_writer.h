#pragma once
// A zip archive in memory, as a SCORM package is: files compressed with
// zlib's deflate where that makes them smaller, stored otherwise, with UTF-8
// names, a fixed date (so the same quiz gives the same bytes) and a comment
// that says who wrote it. No zip64: an archive stays under 4 GB.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZipWriter {
public:
    // False when the archive would pass the 4 GB a plain zip can describe.
    bool add(std::string_view name, const uint8_t* bytes, std::size_t size);
    bool add(std::string_view name, std::string_view text) {
        return add(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    std::vector<uint8_t> finish(std::string_view comment);

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t compressedSize = 0;
        uint32_t size = 0;
        uint16_t method = 0;
        uint32_t offset = 0;
    };
    std::vector<uint8_t> out_;
    std::vector<Entry> entries_;
};

// The comment at the end of a zip archive, or nothing when these bytes do
// not end like one.
std::string_view zipComment(const std::vector<uint8_t>& archive);
