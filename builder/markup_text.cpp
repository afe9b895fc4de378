/*
 * Turns author text into text a browser shows as characters. escapeMarkup swaps five
 * markup-significant characters for entities and copies every other byte, so UTF-8 passes through
 * unchanged. jsonString and jsonBytes both quote their output and escape through needsEscape and
 * appendEscapedUnit. jsonString also escapes U+2028 and U+2029, while jsonBytes escapes every byte
 * from 0x7F up, so its output is pure ASCII.
 */
#include "builder/markup_text.h"

namespace {

void appendEscapedUnit(std::string& out, unsigned value) {
    static constexpr char Digits[] = "0123456789abcdef";
    out += "\\u00";
    out += Digits[(value >> 4) & 15];
    out += Digits[value & 15];
}

// Control bytes, the quote and the backslash cannot stand bare in a JSON string; the angle
// brackets and ampersand are escaped for the script element.
bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&'; }

}  // namespace

std::string escapeMarkup(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // U+2028 and U+2029 end a line in older JavaScript.
        if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 || static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (needsEscape(c)) {
            appendEscapedUnit(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string jsonBytes(std::string_view bytes) {
    std::string out = "\"";
    for (char b : bytes) {
        const unsigned char c = static_cast<unsigned char>(b);
        if (needsEscape(c) || c >= 0x7F)
            appendEscapedUnit(out, c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}
