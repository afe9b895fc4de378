#pragma once
// Small pictures of the questions: a thumbnail in the question list and a
// larger preview in the form. What a file gives at a given size is decided
// here, without any window, through the builder's own picture code (every
// format it reads, turned upright as the camera says).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Sides in vertical dialog units (8 to the system font's height), so they
// grow with the font.
constexpr int ThumbnailUnits = 24;
constexpr int PreviewUnits = 64;
constexpr int MinThumbnailSide = 16;
constexpr int MaxThumbnailSide = 512;

// The side in pixels of a square thumbnail of `units` dialog units.
int thumbnailSide(int units, int fontHeightPixels);

// A file as it is now: a changed file (another size or write time) is decoded again.
struct ThumbnailKey {
    std::string path;  // UTF-8
    int side = 0;
    uint64_t fileSize = 0;
    int64_t writeTime = 0;
    bool exists = false;
};
bool operator<(const ThumbnailKey& a, const ThumbnailKey& b);
bool operator==(const ThumbnailKey& a, const ThumbnailKey& b);

ThumbnailKey thumbnailKeyOf(const std::filesystem::path& file, int side);

struct ThumbnailColour {
    uint8_t red, green, blue;
};
// Around a picture that is not square, and the whole of a missing one.
constexpr ThumbnailColour ThumbnailMargin{255, 255, 255};
constexpr ThumbnailColour PlaceholderFill{212, 212, 212};
constexpr ThumbnailColour PlaceholderFrame{150, 150, 150};

struct Thumbnail {
    int side = 0;
    bool placeholder = true;   // the file is missing or not a picture the builder reads
    std::vector<uint8_t> rgb;  // side * side * 3, rows top to bottom
};

// The picture fitted in the square, centred, upright; a placeholder when the
// bytes are not a picture the builder decodes.
Thumbnail thumbnailOfBytes(const std::vector<uint8_t>& bytes, int side);
Thumbnail thumbnailOfFile(const std::filesystem::path& file, int side);
Thumbnail placeholderThumbnail(int side);

// Thumbnails already made, by file path, size and write time.
class ThumbnailCache {
public:
    const Thumbnail* find(const ThumbnailKey& key) const;
    void store(const ThumbnailKey& key, Thumbnail thumbnail);
    std::size_t size() const { return made_.size(); }

private:
    std::map<ThumbnailKey, Thumbnail> made_;
};
