/*
 * Maps characters an author may not see or tell apart to French names and keyboard equivalents for
 * messages. find scans the Names table linearly. describeCharacter and keyboardReplacement both
 * build on it, and firstCodePoint reads the first character of a UTF-8 text. Characters missing
 * from the table still get a code and, when printable, their glyph.
 */
#include "builder/char_names.h"

#include "builder/utf8.h"

#include <cstdio>

#include "builder/cp1252.h"

namespace {

// invisible decides whether the glyph itself is left out of the message. In replacement, nullptr
// means the keyboard types the character, while "" means it should simply be removed.
struct CharName {
    char32_t cp;
    bool invisible;
    const char* name;
    const char* replacement;  // what a keyboard types instead; nullptr when it types this one
};

// Entries are searched one by one and the first match wins, so their order matters only if a code
// point were listed twice.
constexpr CharName Names[] = {
    {0x0009, true, "tabulation", " "},
    {0x000A, true, "saut de ligne", nullptr},
    {0x000D, true, "retour chariot", nullptr},
    {0x00A0, true, "espace insécable", " "},
    {0x00AD, true, "trait d'union conditionnel", ""},
    {0x2002, true, "espace demi-cadratin", " "},
    {0x2003, true, "espace cadratin", " "},
    {0x2009, true, "espace fine", " "},
    {0x200A, true, "espace ultrafine", " "},
    {0x200B, true, "espace sans chasse", ""},
    {0x200C, true, "antiliant sans chasse", ""},
    {0x200D, true, "liant sans chasse", ""},
    {0x200E, true, "marque gauche-à-droite", ""},
    {0x200F, true, "marque droite-à-gauche", ""},
    {0x202F, true, "espace insécable étroite", " "},
    {0x2060, true, "gluon de mots", ""},
    {0xFEFF, true, "espace insécable sans chasse (marque d'ordre des octets)", ""},
    {0x2018, false, "apostrophe courbe ouvrante", "'"},
    {0x2019, false, "apostrophe courbe", "'"},
    {0x201A, false, "guillemet bas simple", ","},
    {0x201C, false, "guillemet anglais ouvrant", "\""},
    {0x201D, false, "guillemet anglais fermant", "\""},
    {0x201E, false, "guillemet bas double", "\""},
    {0x2039, false, "guillemet simple ouvrant", "<"},
    {0x203A, false, "guillemet simple fermant", ">"},
    {0x00AB, false, "guillemet français ouvrant", nullptr},
    {0x00BB, false, "guillemet français fermant", nullptr},
    {0x2013, false, "tiret demi-cadratin", "-"},
    {0x2014, false, "tiret cadratin", "-"},
    {0x2212, false, "signe moins", "-"},
    {0x2026, false, "points de suspension en un seul caractère", "..."},
    {0x2022, false, "puce", nullptr},
    {0x02C6, false, "accent circonflexe seul", "^"},
    {0x02DC, false, "tilde seul", "~"},
};

const CharName* find(char32_t cp) {
    for (const CharName& n : Names)
        if (n.cp == cp) return &n;
    return nullptr;
}

std::string codeOf(char32_t cp) {
    char text[16];
    // At least four upper-case hex digits, so 0x9 gives "U+0009" and 0x2019 gives "U+2019".
    // Sixteen bytes hold even eight digits with the prefix.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::string utf8Of(char32_t cp) {
    std::string out;
    appendUtf8(out, cp);
    return out;
}

}  // namespace

// The checks run in order. A listed invisible character shows only its code and name. Next, an
// unlisted C0 or C1 control is named as a control character. Anything else shows its glyph in
// guillemets, then its code and its name if listed. Tab is listed as invisible, so it gets its
// name before the control rule can apply.
std::string describeCharacter(char32_t cp) {
    const CharName* n = find(cp);
    bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (n && n->invisible) return codeOf(cp) + " (" + n->name + ")";
    if (control) return codeOf(cp) + " (caractère de contrôle)";
    std::string shown = "« " + utf8Of(cp) + " » (" + codeOf(cp);
    return shown + (n ? std::string(", ") + n->name : std::string()) + ")";
}

std::string keyboardReplacement(char32_t cp) {
    const CharName* n = find(cp);
    // Both nullptr and "" give an empty string, so callers cannot tell "types itself" from "remove
    // it".
    return n && n->replacement ? n->replacement : std::string();
}

char32_t firstCodePoint(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const Utf8Char first = readUtf8(utf8, 0);
    // Only the first sequence is read. A malformed start gives 0, the same as an empty text.
    return first.valid ? first.codePoint : 0;
}
