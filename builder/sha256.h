#pragma once
// SHA-256 (FIPS 180-4): the identity of a quiz, the same on every system
// that builds it, under which a web page keeps its pupil's answers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Sha256 {
public:
    Sha256();
    void add(const uint8_t* bytes, std::size_t size);
    std::array<uint8_t, 32> finish();

private:
    void block(const uint8_t* bytes);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    uint64_t length_ = 0;
};

// Lower-case hexadecimal.
std::string hexText(const uint8_t* bytes, std::size_t size);
