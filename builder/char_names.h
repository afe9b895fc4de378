#pragma once
// French names for the characters an author cannot see or easily tell apart
// (spaces, apostrophes, quotes, dashes, controls), for messages.

#include <string>

// "« ’ » (U+2019, apostrophe courbe)", or for an invisible character
// "U+00A0 (espace insécable)"; other characters as "« x » (U+....)".
std::string describeCharacter(char32_t cp);

// What a keyboard types instead, for characters it does not type ("'" for a
// curly apostrophe, " " for a no-break space); empty for the others.
std::string keyboardReplacement(char32_t cp);

// The first code point of a UTF-8 text (0 when empty or malformed).
char32_t firstCodePoint(const std::string& utf8);
