/*
 * Decodes and encodes UTF-8 one code point at a time. isValidUtf8 walks a text with readUtf8,
 * advancing by each character's length, and stops at the first malformed byte.
 */
#include "builder/utf8.h"

#include <cstdint>

Utf8Char readUtf8(std::string_view text, std::size_t at) {
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    // The lead byte's top bits give the length. For example 0xC3 is 110xxxxx, so 2 bytes. A
    // continuation byte or a byte of 0xF8 and above gives 0, which is malformed.
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size()) return {lead, 1, false};
    // The lead keeps 7 - length payload bits. For length 2, 0x7F >> 2 = 0x1F keeps five bits.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const uint8_t next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms by the smallest value each length may carry. For example C0 80
    // decodes to 0, which is under 0x80.
    if (cp < Smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {lead, 1, false};
    return {cp, length, true};
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = readUtf8(text, i);
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

// The branch is chosen by the same thresholds that readUtf8 checks as minima, so output from here
// reads back at the same length.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
