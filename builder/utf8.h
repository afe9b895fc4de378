#pragma once
// UTF-8, read and written in one place: well-formed only (no overlong forms,
// no surrogates, nothing past U+10FFFF).

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 1;  // bytes read; 1 for a malformed byte, which is skipped alone
    bool valid = false;
};

// The character that starts at `at` (before the end of `text`).
Utf8Char readUtf8(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codePoint);
