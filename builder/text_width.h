#pragma once
// How wide the player draws a text in its default GUI font, to warn about
// texts cut off by the fixed-width controls that show them.

#include <string>
#include <vector>

// The question label of a text quiz: 550 pixels, one line, minus its border.
constexpr int QuestionLabelTextWidth = 548;
// The reward code display: 53 pixels, minus the edit control's margins.
constexpr int RewardCodeTextWidth = 47;

struct FontSize {
    int emPixels;
    bool bold;
};
// The default GUI font (Microsoft Sans Serif 8 points at 96 DPI), 13 pixels a line.
constexpr FontSize DefaultGuiFont{11, false};
constexpr int DefaultGuiLineHeight = 13;
// The header's title font: 15 pixels high, bold.
constexpr FontSize TitleFont{15, true};

// The width in pixels of a code page 1252 text. An estimate from the face's
// proportions, each character rounded to whole pixels as GDI lays them out.
int textWidthPixels(const std::string& cp1252, FontSize font = DefaultGuiFont);

// The lines a word-wrapping label `width` pixels wide makes of the text
// (CR LF breaks a line; a word wider than the label stays whole on its line).
std::vector<std::string> wrapLines(const std::string& cp1252, int width, FontSize font = DefaultGuiFont);
