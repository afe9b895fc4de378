/*
 * Rewrites code page 1252 answer texts byte by byte through a mapping that gives each byte either
 * a replacement string or nullptr to keep it. `looseTypography` maps quotes, dashes, the no-break
 * space and the ellipsis to plain characters, then collapses blank runs. `foldAccents` maps
 * accented and ligature letters to upper-case ASCII. `typographyMaps` exposes whether a byte is
 * one the typography mapping changes.
 */
#include "checking/answer_folding.h"

#include <string>

namespace {

constexpr char Blank = ' ';

// What one byte becomes; nullptr keeps it.
const char* typographyOf(unsigned char c) {
    switch (c) {
    case 0x91:  // ‘
    case 0x92:  // ’
    case 0x82:  // ‚
        return "'";
    case 0x93:  // “
    case 0x94:  // ”
    case 0x84:  // „
    case 0xAB:  // «
    case 0xBB:  // »
        return "\"";
    case 0x96:  // –
    case 0x97:  // —
        return "-";
    case 0xA0: return " ";    // no-break space
    case 0x85: return "...";  // …
    default: return nullptr;
    }
}

const char* accentOf(unsigned char c) {
    // Lower- and upper-case ranges map alike to an upper-case base, so the result matches texts
    // upper-cased beforehand.
    if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5)) return "A";
    if (c == 0xC6 || c == 0xE6) return "AE";
    if (c == 0xC7 || c == 0xE7) return "C";
    if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB)) return "E";
    if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF)) return "I";
    if (c == 0xD1 || c == 0xF1) return "N";
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8) return "O";
    if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC)) return "U";
    if (c == 0xDD || c == 0xFD || c == 0x9F || c == 0xFF) return "Y";
    if (c == 0x8C || c == 0x9C) return "OE";
    if (c == 0x8A || c == 0x9A) return "S";
    if (c == 0x8E || c == 0x9E) return "Z";
    if (c == 0xDF) return "SS";
    return nullptr;
}

template <typename Map>
void rewrite(Text260& text, Map map) {
    // The text is rebuilt in a separate string because replacements can be longer than one byte,
    // as with "..." or "OE".
    std::string out;
    for (const char* p = text.c_str(); *p; ++p) {
        const char* replacement = map(static_cast<unsigned char>(*p));
        if (replacement)
            out += replacement;
        else
            out += *p;
    }
    text.assign(out);
}

}  // namespace

void looseTypography(Text260& text) {
    rewrite(text, typographyOf);
    std::string out;
    for (const char* p = text.c_str(); *p; ++p)
        if (*p != Blank || out.empty() || out.back() != Blank) out += *p;
    text.assign(out);
}

// Uses the same table as `looseTypography`, so the two cannot disagree.
bool typographyMaps(unsigned char c) { return typographyOf(c) != nullptr; }

void foldAccents(Text260& text) { rewrite(text, accentOf); }
