/*
 * Turns the raw bytes of a quiz source into UTF-8. It tries, in order, a UTF-16 byte-order mark,
 * then valid UTF-8 after an optional UTF-8 mark, then Windows-1252. The first and last paths
 * succeed with a French note asking for UTF-8. Valid UTF-8 that looks like unmarked UTF-16, or a
 * byte Windows-1252 leaves unassigned, gives a refusal instead.
 */
#include "builder/source_encoding.h"

#include "builder/utf8.h"

#include "builder/cp1252.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Reads 2-byte units in the given byte order, and a trailing odd byte is dropped. A high surrogate
// followed by a low one makes one code point: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unitAt = [&](std::size_t i) -> char32_t {
        uint8_t a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        char32_t unit = unitAt(i);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
            char32_t low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // A lone surrogate becomes U+FFFD: a high one at the end or before a non-low unit, or a
        // stray low one. The unit after it is not consumed and is read on the next turn.
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? ReplacementCharacter : unit);
    }
    return out;
}

bool isUnassignedCp1252(uint8_t byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Text saved as UTF-16 without a byte-order mark has a zero byte in most
// ASCII characters.
bool looksLikeUtf16WithoutMark(std::string_view bytes) {
    std::size_t zeros = 0;
    for (char c : bytes) zeros += c == '\0';
    // At least a quarter of the bytes must be zero, in a text of four bytes or more. For example,
    // 61 00 62 00 has two zeros, and 2 × 4 ≥ 4.
    return bytes.size() >= 4 && zeros * 4 >= bytes.size();
}

}  // namespace

DecodedSource decodeSourceBytes(std::string_view bytes) {
    DecodedSource result;
    // FF FE is little-endian and FE FF big-endian, so a first byte of FE selects big-endian. The
    // mark itself is skipped.
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        result.utf8 = utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
        result.note =
            "ce fichier est enregistré en UTF-16 : il a été lu comme tel ; enregistrez-le plutôt en UTF-8 "
            "(Bloc-notes : Fichier, Enregistrer sous, Encodage : UTF-8)";
        return result;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) {
        // Even when refused, `utf8` is still filled with the bytes as read.
        if (bytes.find('\0') != std::string_view::npos && looksLikeUtf16WithoutMark(bytes))
            result.refusal =
                "ce fichier semble enregistré en UTF-16 sans marque de début : enregistrez-le en UTF-8 "
                "(Bloc-notes : Fichier, Enregistrer sous, Encodage : UTF-8)";
        result.utf8 = std::string(bytes);
        return result;
    }
    // One of those five bytes anywhere refuses the whole file and leaves `utf8` empty.
    for (char c : bytes) {
        if (isUnassignedCp1252(static_cast<uint8_t>(c))) {
            result.refusal =
                "ce fichier n'est pas en UTF-8 ni en Windows-1252 : enregistrez-le en UTF-8 "
                "(Bloc-notes : Fichier, Enregistrer sous, Encodage : UTF-8)";
            return result;
        }
    }
    result.utf8 = cp1252ToUtf8(bytes);
    result.note =
        "ce fichier n'est pas en UTF-8 : il a été lu en Windows-1252 (ANSI) ; enregistrez-le en UTF-8 "
        "pour que tous les éditeurs l'affichent bien (Bloc-notes : Fichier, Enregistrer sous, Encodage : "
        "UTF-8)";
    return result;
}
