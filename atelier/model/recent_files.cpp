/*
 * Keeps the recent-files list: the newest file first, each file once, and no more than
 * MaxRecentFiles entries.
 */
#include "atelier/model/recent_files.h"

#include <algorithm>

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    // Only ASCII A–Z are folded; every other byte, including the bytes of accented UTF-8 letters,
    // must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

std::vector<std::string> withRecentFile(std::vector<std::string> recent, const std::string& file) {
    // Empty entries are dropped along with earlier entries for the same file.
    recent.erase(std::remove_if(recent.begin(), recent.end(),
                                [&](const std::string& r) { return r.empty() || sameFile(r, file); }),
                 recent.end());
    recent.insert(recent.begin(), file);
    // Example: six entries plus a new file make seven, and the oldest is cut.
    if (recent.size() > MaxRecentFiles) recent.resize(MaxRecentFiles);
    return recent;
}
