/*
 * Fills the reward-code list to `count` entries: typed codes keep their slots, and each empty slot
 * gets a random six-character code from the alphabet, different from every other slot.
 */
#include "atelier/model/reward_codes.h"

#include <algorithm>
#include <random>

namespace {
constexpr char Alphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr std::size_t CodeLength = 6;
}  // namespace

std::vector<std::string> filledRewardCodes(const std::vector<std::string>& existing, std::size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    // sizeof counts the terminating NUL, so indices run from 0 to 30 over the alphabet's 31
    // characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
    // Longer lists are cut to `count`. Shorter ones are padded with empty slots, which the loop
    // then fills.
    std::vector<std::string> codes(existing.begin(), existing.begin() + std::min(existing.size(), count));
    codes.resize(count);
    for (std::string& slot : codes) {
        if (!slot.empty()) continue;
        std::string code;
        do {
            code.clear();
            for (std::size_t i = 0; i < CodeLength; ++i) code += Alphabet[pick(random)];
        } while (std::find(codes.begin(), codes.end(), code) != codes.end());
        slot = code;
    }
    return codes;
}
