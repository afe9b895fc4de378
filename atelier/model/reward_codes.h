#pragma once
// Reward codes, one per score: what the "Remplir" button of the settings
// writes. The codes already typed are kept; the missing ones are drawn at
// random, so that a pupil cannot guess the code of a score not reached.

#include <cstdint>
#include <string>
#include <vector>

// `count` codes: the first `existing` ones that are not empty, then new ones
// of six letters and digits (no 0/O or 1/I/L to misread), all different.
std::vector<std::string> filledRewardCodes(const std::vector<std::string>& existing, std::size_t count, uint32_t seed);
