#include "builder/picture_files.h"

#include <new>
#include <vector>

#include "builder/file_io.h"
#include "builder/picture_cache.h"

namespace {

// Enough for the headers of nearly every picture (JPEG's EXIF and ICC
// segments included); a picture whose headers lie further counts as the
// largest allowed.
constexpr std::uintmax_t HeadBytes = 256 * 1024;

}  // namespace

FittedPicture fitPictureFile(const std::filesystem::path& file, const PictureOptions& options, MemoryBudget& budget,
                             FittedPictureCache* cache, std::string& problem) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::vector<uint8_t> head;
    if (ec || !readFileStart(file, HeadBytes, head)) {
        problem = unreadableReason(file);
        return {};
    }
    BudgetShare share(budget, size > MaxPictureFileBytes ? 0 : pictureMemoryNeed(head, size, options));
    head = {};
    std::vector<uint8_t> bytes;
    if (!readFileBytes(file, MaxPictureFileBytes, bytes, problem)) return {};
    try {
        return cache ? cache->fit(bytes, options) : fitPicture(bytes, options);
    } catch (const std::bad_alloc&) {
        FittedPicture tooLarge;
        tooLarge.result = PictureResult::TooLarge;
        tooLarge.format = sniffPictureFormat(bytes);
        return tooLarge;
    }
}
