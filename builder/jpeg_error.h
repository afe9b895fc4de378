#pragma once
// libjpeg reports errors by calling back: this one jumps back to the caller's
// setjmp and keeps quiet, and notes a picture that ends too early and data
// the decoder had to patch up. Functions that call setjmp keep only
// trivially destructible locals.

#include <csetjmp>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
    bool damaged = false;  // corrupt data skipped or guessed: the pixels are not all the file's
};

// After a jump back: whether the error was the picture's size (libjpeg's
// memory limit, or dimensions it does not handle) rather than bad data.
bool jpegTooLarge(const JpegError& error);

// Installs the handlers into `error` and returns its manager for cinfo.err.
jpeg_error_mgr* quietJpegErrors(JpegError& error);

// libjpeg's reader and writer with their error handlers, destroyed once
// they were created: owned by a caller whose setjmp frame holds no object.
struct JpegDecompressor {
    jpeg_decompress_struct info;
    JpegError error;
    bool created = false;
    ~JpegDecompressor() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

struct JpegCompressor {
    jpeg_compress_struct info;
    JpegError error;
    bool created = false;
    ~JpegCompressor() {
        if (created) jpeg_destroy_compress(&info);
    }
};

// libjpeg's ceiling on its own working memory: a progressive picture keeps
// every coefficient of the full size, whatever the scale it is read at.
constexpr long JpegMemoryLimit = 512L * 1024 * 1024;
