/*
 * Converts between UTF-8 and code page 1252. cp1252CodePoint uses the HighControls table for
 * 0x80..0x9F and returns every other byte as its own value. byteFor searches the other way and
 * refuses the unassigned bytes. utf8ToCp1252 uses byteFor on each decoded character, and
 * cp1252ToUtf8 uses cp1252CodePoint on each byte.
 */
#include "builder/cp1252.h"

#include "builder/utf8.h"

namespace {

// Bytes 0x80..0x9F; every other byte is its own code point.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isUnassigned(uint8_t byte) { return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D; }

// -1 when the code point has no code page 1252 form.
int byteFor(char32_t cp) {
    if (cp == 0) return -1;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        uint8_t byte = static_cast<uint8_t>(0x80 + i);
        // The unassigned bytes have table entries equal to their own value, and this check refuses
        // them. So a C1 control in UTF-8 input counts as unmappable, even though cp1252ToUtf8
        // produces one.
        if (HighControls[i] == cp && !isUnassigned(byte)) return byte;
    }
    return -1;
}

}  // namespace

char32_t cp1252CodePoint(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return HighControls[byte - 0x80];
    return byte;
}

Cp1252Result utf8ToCp1252(std::string_view utf8) {
    Cp1252Result result;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = readUtf8(utf8, i);
        // Invalid UTF-8 is treated as unmappable too, with -1.
        const int byte = c.valid ? byteFor(c.codePoint) : -1;
        if (!c.valid) {
            result.invalidUtf8 = true;
        } else if (byte < 0 && result.ok) {
            result.firstBad = std::string(utf8.substr(i, c.length));
        }
        if (byte < 0) result.ok = false;
        // One '?' stands for each bad character or invalid sequence, however many bytes it took.
        result.bytes += byte < 0 ? '?' : static_cast<char>(byte);
        i += c.length;
    }
    return result;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) appendUtf8(out, cp1252CodePoint(static_cast<uint8_t>(c)));
    return out;
}
