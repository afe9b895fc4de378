// The reward codes the settings' button fills in.

#include <set>

#include <gtest/gtest.h>

#include "atelier/model/reward_codes.h"

namespace {

TEST(RewardCodes, KeepsTypedCodesAndDrawsTheMissingOnes) {
    // The count is 5. Empty slots and slots past the three given are drawn with seed 7, while
    // typed codes stay at their own index.
    std::vector<std::string> codes = filledRewardCodes({"BIEN", "", "TRES BIEN"}, 5, 7);
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes[0], "BIEN");
    EXPECT_EQ(codes[2], "TRES BIEN");
    for (std::size_t i : {1u, 3u, 4u}) {
        EXPECT_EQ(codes[i].size(), 6u) << i;
        EXPECT_EQ(codes[i].find_first_of("0O1IL"), std::string::npos) << codes[i];
    }
}

TEST(RewardCodes, OnePerScoreAllDifferentEvenForAFullQuiz) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::vector<std::string> codes = filledRewardCodes({}, 96, seed);
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 96u);
    }
    // Typed codes past the count are dropped, and two seeds must give different draws.
    EXPECT_EQ(filledRewardCodes({"A", "B", "C"}, 2, 1), (std::vector<std::string>{"A", "B"})) << "fewer questions";
    EXPECT_NE(filledRewardCodes({}, 3, 1), filledRewardCodes({}, 3, 2)) << "drawn, not fixed";
}

}  // namespace
