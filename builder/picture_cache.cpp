/*
 * Memoises fitPicture across worker threads, keyed by two hashes of the picture's bytes, its
 * length and the fitting options. Lookups and insertions happen under the lock, but fitting runs
 * outside it, so two workers may fit the same picture and only the first result is stored.
 */
#include "builder/picture_cache.h"

#include <functional>
#include <mutex>
#include <string_view>

namespace {

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

}  // namespace

FittedPictureCache::Key FittedPictureCache::keyOf(const std::vector<uint8_t>& picture, const PictureOptions& options) {
    std::string_view view(reinterpret_cast<const char*>(picture.data()), picture.size());
    return Key{fnv1a(picture),           std::hash<std::string_view>{}(view),
               picture.size(),           options.background.red,
               options.background.green, options.background.blue,
               options.keepOriginal,     options.maxPixels};
}

FittedPicture FittedPictureCache::fit(const std::vector<uint8_t>& picture, const PictureOptions& options) {
    Key key = keyOf(picture, options);
    {
        std::lock_guard<WorkLock> lock(lock_);
        auto found = fitted_.find(key);
        if (found != fitted_.end()) return found->second;
    }
    // Fitted outside the lock: the other workers go on with theirs.
    FittedPicture made = fitPicture(picture, options);
    std::lock_guard<WorkLock> lock(lock_);
    if (bytes_ + made.bytes.size() > maxBytes_) {
        fitted_.clear();  // rarely full: starting afresh is simpler than tracking age
        bytes_ = 0;
    }
    // A result larger than the whole budget is returned but never stored; a duplicate from a
    // racing worker is dropped without counting its bytes.
    if (made.bytes.size() <= maxBytes_ && fitted_.emplace(key, made).second) bytes_ += made.bytes.size();
    return made;
}

std::size_t FittedPictureCache::entries() const {
    std::lock_guard<WorkLock> lock(lock_);
    return fitted_.size();
}
