#pragma once
// The TOML parser's error descriptions are English; authors get French, with
// the fix. The line of the source where the parser stopped helps to choose
// the message (a key with an accent, a text in curly quotes, ...).

#include <string>
#include <string_view>

// `description` as the parser gives it, `line` the text of the source line it
// points at (without its line break). Never returns English: an error it
// does not know gets a general French message.
std::string frenchTomlError(std::string_view description, std::string_view line);
