#include "builder/text_width.h"

#include <cstdint>

namespace {

// Advance widths in thousandths of an em for ASCII 32 to 126: the face is
// one of the Helvetica-like sans serifs, which share these proportions.
// clang-format off
constexpr int AsciiWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                                // 0 to 9
    278, 278, 584, 584, 584, 556, 1015,                                              // : to @
    667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,                 // A to M
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                 // N to Z
    278, 278, 278, 469, 556, 333,                                                    // [ to `
    556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,                 // a to m
    556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500,                 // n to z
    334, 260, 334, 584,                                                              // { to ~
};
// clang-format on

// Letters with an accent are as wide as their base letter.
// clang-format off
constexpr char AccentBase[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0, 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // C0
    'D', 'N', 'O', 'O', 'O', 'O', 'O', 0, 'O', 'U', 'U', 'U', 'U', 'Y', 'P', 0,  // D0
    'a', 'a', 'a', 'a', 'a', 'a', 0, 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // E0
    'o', 'n', 'o', 'o', 'o', 'o', 'o', 0, 'o', 'u', 'u', 'u', 'u', 'y', 'p', 'y',  // F0
};
// clang-format on

int widthOf(uint8_t byte) {
    if (byte >= 32 && byte <= 126) return AsciiWidths[byte - 32];
    if (byte >= 0xC0 && AccentBase[byte - 0xC0]) return AsciiWidths[AccentBase[byte - 0xC0] - 32];
    // clang-format off
    switch (byte) {
    case 0xC6: case 0x8C: return 1000;          // Æ Œ
    case 0xE6: case 0x9C: return 889;           // æ œ
    case 0xDF: return 611;                      // ß
    case 0x8A: return 667;                      // Š
    case 0x9A: return 500;                      // š
    case 0x8E: return 611;                      // Ž
    case 0x9E: return 500;                      // ž
    case 0x9F: return 667;                      // Ÿ
    case 0xA0: return 278;                      // no-break space
    case 0x91: case 0x92: case 0x82: return 222;  // ‘ ’ ‚
    case 0x93: case 0x94: case 0x84: return 333;  // “ ” „
    case 0x85: case 0x97: case 0x89: return 1000; // … — ‰
    case 0x80: return 556;                        // €
    default: return 556;
    }
    // clang-format on
}

}  // namespace

int textWidthPixels(const std::string& cp1252, FontSize font) {
    // Bold faces of this family are about a tenth wider.
    const int scale = font.bold ? 1100 : 1000;
    int pixels = 0;
    for (char c : cp1252) pixels += (widthOf(static_cast<uint8_t>(c)) * font.emPixels * scale / 1000 + 500) / 1000;
    return pixels;
}

std::vector<std::string> wrapLines(const std::string& cp1252, int width, FontSize font) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= cp1252.size()) {
        std::size_t end = cp1252.find("\r\n", start);
        std::string paragraph = cp1252.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
            std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && textWidthPixels(longer, font) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            if (space == std::string::npos) break;
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}
