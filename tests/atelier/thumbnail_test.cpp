// Thumbnails: every format the builder reads, turned upright, fitted and
// centred; a placeholder for what is not a picture; the cache key follows
// the file's content on disk.

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "atelier/model/thumbnail.h"
#include "tests/builder/picture_samples.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using samples::Colour;

// Reads the pixel at column x, row y, where rgb holds side × side pixels of three bytes each, row
// after row. There is no bounds check, so x and y must lie in 0..side-1.
Colour at(const Thumbnail& t, int x, int y) {
    const uint8_t* p = &t.rgb[(static_cast<std::size_t>(y) * t.side + x) * 3];
    return Colour{p[0], p[1], p[2]};
}

// A thumbnail counts as the placeholder only if it is flagged as one, has the requested side and a
// full buffer, and shows exactly the fill colour at its centre and the frame colour at its corner,
// with a tolerance of 0.
bool isPlaceholder(const Thumbnail& t, int side) {
    if (!t.placeholder || t.side != side || t.rgb.size() != static_cast<std::size_t>(side) * side * 3) return false;
    Colour centre = at(t, side / 2, side / 2), corner = at(t, 0, 0);
    return samples::near(centre, {PlaceholderFill.red, PlaceholderFill.green, PlaceholderFill.blue}, 0) &&
           samples::near(corner, {PlaceholderFrame.red, PlaceholderFrame.green, PlaceholderFrame.blue}, 0);
}

TEST(Thumbnail, EveryFormatAndOrientationComesUprightFittedAndCentred) {
    // A wide upright picture, 120 x 60: in a 40-pixel square it is 40 x 20, with
    // 10 rows of margin above and below.
    const samples::Pixels upright = samples::quadrants(120, 60);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // For each of the eight orientation values the upright picture is stored turned accordingly,
    // as JPEG and as PNG, and the thumbnail must undo every turn. WebP, BMP and GIF are added
    // once, upright.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        samples::Pixels stored = samples::storedAs(upright, orientation);
        cases.push_back({"jpeg", samples::jpeg(stored, orientation)});
        cases.push_back({"png", samples::png(stored, orientation)});
    }
    cases.push_back({"webp", samples::webp(upright, 0, true)});
    cases.push_back({"bmp", samples::bmp(upright)});
    cases.push_back({"gif", samples::gif(upright)});
    const int side = 40;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].name) + " case " + std::to_string(i));
        Thumbnail t = thumbnailOfBytes(cases[i].bytes, side);
        ASSERT_FALSE(t.placeholder);
        ASSERT_EQ(t.rgb.size(), static_cast<std::size_t>(side * side * 3));
        const Colour margin{ThumbnailMargin.red, ThumbnailMargin.green, ThumbnailMargin.blue};
        // Rows 3 and 36 lie inside the 10-row margins above and below the 20-row picture, so they
        // must match the margin colour within 8.
        EXPECT_TRUE(samples::near(at(t, 20, 3), margin, 8)) << samples::describe(at(t, 20, 3));
        EXPECT_TRUE(samples::near(at(t, 20, 36), margin, 8)) << samples::describe(at(t, 20, 36));
        // Quadrant centres of the 40 x 20 picture placed at rows 10..29.
        const int xs[] = {10, 30, 10, 30}, ys[] = {15, 15, 25, 25};
        // Columns 10 and 30 split the 40-pixel width, and rows 15 and 25 split rows 10..29. Each
        // point is therefore the middle of one quadrant, taken in the order of samples::Quadrants.
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(samples::near(at(t, xs[q], ys[q]), samples::Quadrants[q], 40))
                << "quadrant " << q << ": " << samples::describe(at(t, xs[q], ys[q]));
    }
}

TEST(Thumbnail, WhatIsNotAReadablePictureGivesThePlaceholder) {
    samples::Pixels small = samples::quadrants(32, 32);
    // Keeping only the first 40 bytes of a valid JPEG leaves a file that cannot be decoded.
    std::vector<uint8_t> truncated = samples::jpeg(small);
    truncated.resize(40);
    // Empty bytes, plain text, the cut JPEG and a TIFF header must each give the placeholder at
    // the requested side of 24.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'},
        truncated,
        {'I', 'I', '*', 0, 8, 0, 0, 0},  // TIFF: a picture format the builder does not read
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_TRUE(isPlaceholder(thumbnailOfBytes(cases[i], 24), 24));
    }
    // A path to no file also gives the placeholder rather than failing.
    EXPECT_TRUE(isPlaceholder(thumbnailOfFile(fs::temp_directory_path() / "zelto-no-such-picture.png", 24), 24));
}

// The side scales with the font size, with 8 as the base: 8 gives the units, 16 twice the units
// and 13 gives 39. A font of 0 is raised to MinThumbnailSide, and a huge font is capped at
// MaxThumbnailSide.
TEST(Thumbnail, SideFollowsTheFontWithinBounds) {
    EXPECT_EQ(thumbnailSide(ThumbnailUnits, 8), ThumbnailUnits);
    EXPECT_EQ(thumbnailSide(ThumbnailUnits, 16), 2 * ThumbnailUnits);
    EXPECT_EQ(thumbnailSide(ThumbnailUnits, 13), 39);
    EXPECT_EQ(thumbnailSide(ThumbnailUnits, 0), MinThumbnailSide);
    EXPECT_EQ(thumbnailSide(PreviewUnits, 1000), MaxThumbnailSide);
}

// Keys for the same file and side are equal, and keys for another side differ. A cache entry
// stored under a key is found again under that key.
TEST(Thumbnail, TheCacheKeyChangesWithTheFileAndTheSide) {
    ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    fs::path file = folder / u8"école.png";
    std::vector<uint8_t> red = samples::png(samples::quadrants(16, 16));
    // The file name carries an accent, so the key is built from a non-ASCII path.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(red.data()), red.size());

    ThumbnailKey first = thumbnailKeyOf(file, 30);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first, thumbnailKeyOf(file, 30));
    EXPECT_FALSE(first == thumbnailKeyOf(file, 31));

    ThumbnailCache cache;
    cache.store(first, thumbnailOfFile(file, 30));
    ASSERT_NE(cache.find(first), nullptr);
    EXPECT_FALSE(cache.find(first)->placeholder);

    // Rewritten (other bytes, later time): another key, so it is made again.
    std::vector<uint8_t> other = samples::png(samples::quadrants(20, 16));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(other.data()), other.size());
    // Moving the write time 5 s ahead makes sure the file shows a different time as well as
    // different bytes.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    ThumbnailKey changed = thumbnailKeyOf(file, 30);
    EXPECT_FALSE(changed == first);
    // The old entry stays under the old key, so the changed key finds nothing and the thumbnail
    // has to be made again.
    EXPECT_EQ(cache.find(changed), nullptr);

    // Once the file is gone its key reports it missing and differs from the key it had before.
    fs::remove_all(folder);
    ThumbnailKey missing = thumbnailKeyOf(file, 30);
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing == changed);
}

}  // namespace
