#pragma once
// The two optional foldings of answer checking, on code page 1252 texts of
// at most 259 characters. A folding that makes a text longer (… to "...",
// Œ to "OE") cuts it at 259 again.

#include "content/text260.h"

// ’ ‘ ‚ to ', “ ” „ « » to ", – — to -, the no-break space to a blank, … to
// "...", then every run of blanks to one blank.
void looseTypography(Text260& text);
// Whether looseTypography maps this byte to what a keyboard types.
bool typographyMaps(unsigned char c);

// Letters with diacritics to their upper-case base letters (É é È ... to E,
// Ç ç to C, Ñ ñ to N, ...), Œ œ to OE, Æ æ to AE, ß to SS. Meant for texts
// already upper-cased with upperAscii: every letter comes out upper-case.
void foldAccents(Text260& text);
