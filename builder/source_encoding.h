#pragma once
// A quiz source as the author's editor saved it: UTF-8 (with or without a
// byte-order mark), UTF-16 with a byte-order mark, or Windows-1252 ("ANSI",
// the old default of Notepad). Everything becomes UTF-8 for the TOML reader.

#include <string>
#include <string_view>

struct DecodedSource {
    std::string utf8;
    std::string note;     // French, for a file that was not UTF-8; empty otherwise
    std::string refusal;  // French, when the bytes are no text we can read
};

DecodedSource decodeSourceBytes(std::string_view bytes);
