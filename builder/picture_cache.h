#pragma once
// Pictures already fitted, kept by their content and the options they were
// fitted with: a quiz made again (its title changed, a question added, a
// file renamed) fits only the pictures it has not fitted before. Builds on
// different threads may share one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "builder/parallel.h"
#include "builder/picture_fit.h"

class FittedPictureCache {
public:
    explicit FittedPictureCache(std::size_t maxBytes = DefaultMaxBytes) : maxBytes_(maxBytes) {}

    // As fitPicture, from the cache when these bytes were fitted with these options.
    FittedPicture fit(const std::vector<uint8_t>& picture, const PictureOptions& options);

    std::size_t entries() const;

    // Fitted pictures are small (a 640 x 480 JPEG or less): this holds
    // several quizzes of a hundred photos.
    static constexpr std::size_t DefaultMaxBytes = 64u << 20;

private:
    // Two independent 64-bit hashes and the length stand for the bytes,
    // which are far too large to keep.
    using Key = std::tuple<uint64_t, uint64_t, std::size_t, uint8_t, uint8_t, uint8_t, bool, int64_t>;
    static Key keyOf(const std::vector<uint8_t>& picture, const PictureOptions& options);

    mutable WorkLock lock_;
    std::map<Key, FittedPicture> fitted_;
    std::size_t bytes_ = 0;
    std::size_t maxBytes_;
};
