#pragma once
// Base64 (RFC 4648, with padding), how the web page carries its judge and
// its media inline.

#include <cstddef>
#include <cstdint>
#include <string>

void appendBase64(std::string& out, const uint8_t* bytes, std::size_t size);
