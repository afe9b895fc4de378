/*
 * Builds French counts, and the elided or full "de" before a name, looking only at a word's first
 * bytes.
 */
#include "builder/french_words.h"

#include "builder/source_format.h"

// Symmetric around zero: -2 and 2 take the plural, while -1, 0 and 1 stay singular.
bool takesPlural(long long count) { return count >= 2 || count <= -2; }

std::string countOf(long long count, std::string_view singular, std::string_view plural) {
    return std::to_string(count) + " " + std::string(takesPlural(count) ? plural : singular);
}

bool elidesBefore(std::string_view word) {
    // Accents dropped first, so that "école" and "Éric" elide as "ecole" does.
    if (word.substr(0, 2) == "\xC5\x92" || word.substr(0, 2) == "\xC5\x93") return true;  // Œ, œ
    // In UTF-8 an accented letter takes two bytes, so "école" yields "e" here.
    const std::string plain = withoutAccents(word.substr(0, 2));
    if (plain.empty()) return false;
    // clang-format off
    switch (plain[0]) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': case 'h':
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y': case 'H':
        return true;
    default:
        return false;
    }
    // clang-format on
}

std::string ofName(std::string_view name) { return (elidesBefore(name) ? "d'" : "de ") + std::string(name); }
