#pragma once
// Decoding one "PATCH" resource of a quiz executable: the codec call and its
// length rule, for the player and the builder alike.

#include <cstddef>
#include <cstdint>

#include "content/lzw_codec.h"

struct DecodedResource {
    LzwBuffer bytes;
    std::size_t length = 0;  // bytes the decoder wrote
};

// LzwOk with the decoded bytes, or the decoder's error code (LzwErrNoData
// for an empty resource, LzwErrTooLarge for one the codec cannot take);
// `out` is left alone on an error.
int32_t decodeQuizResource(const uint8_t* data, std::size_t size, DecodedResource& out);
