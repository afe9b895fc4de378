// The recent files list.

#include <gtest/gtest.h>

#include "atelier/model/recent_files.h"

namespace {

TEST(RecentFiles, NewestFirstEachOnceAndCut) {
    std::vector<std::string> recent;
    for (const char* file : {"a.toml", "b.toml", "c.toml"}) recent = withRecentFile(recent, file);
    EXPECT_EQ(recent, (std::vector<std::string>{"c.toml", "b.toml", "a.toml"}));
    // An add that differs from an existing entry only in letter case replaces that entry and moves
    // to the front with the new spelling, so a.toml drops out rather than being listed twice.
    recent = withRecentFile(recent, "A.TOML");
    EXPECT_EQ(recent, (std::vector<std::string>{"A.TOML", "c.toml", "b.toml"})) << "one file whatever the case";
    // Ten more adds go past the limit, so the oldest entries are cut and the newest, f9.toml,
    // leads.
    for (int i = 0; i < 10; ++i) recent = withRecentFile(recent, "f" + std::to_string(i) + ".toml");
    EXPECT_EQ(recent.size(), MaxRecentFiles);
    EXPECT_EQ(recent.front(), "f9.toml");
}

}  // namespace
