#pragma once
// The colours of the player's look, written once for the Windows player and
// the web page it is also played as.

#include <cstdint>

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

constexpr Rgb DefaultBackgroundColour{90, 95, 150};
constexpr Rgb RightColour{0, 255, 0};
constexpr Rgb WrongColour{255, 0, 0};
constexpr Rgb AnagramColour{255, 100, 0};
constexpr Rgb GradedColour{255, 203, 38};  // every verdict between right and wrong
constexpr Rgb QuestionColour{255, 255, 192};
constexpr Rgb HeaderColour{128, 128, 255};
constexpr Rgb LinkTextColour{50, 50, 255};

// Texts on the quiz's own background (numbers, captions, hints) are black
// unless its red and green are both dark; blue plays no part.
constexpr bool blackTextOnBackground(uint8_t red, uint8_t green) { return red > 69 || green > 69; }
