#pragma once
// Base64 (RFC 4648, with padding), how the web page carries its judge and
// its media inline. Appends to a std::string or a std::vector<uint8_t>.

#include <cstddef>
#include <cstdint>

template <typename Bytes>
void appendBase64(Bytes& out, const uint8_t* bytes, std::size_t size) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.reserve(out.size() + (size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(Alphabet[(group >> shift) & 63]);
    }
    if (i < size) {
        const bool two = i + 1 < size;
        const uint32_t group = uint32_t(bytes[i]) << 16 | (two ? uint32_t(bytes[i + 1]) << 8 : 0);
        out.push_back(Alphabet[(group >> 18) & 63]);
        out.push_back(Alphabet[(group >> 12) & 63]);
        out.push_back(two ? Alphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
}
