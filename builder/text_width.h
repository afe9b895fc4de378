#pragma once
// How wide the player draws a text in its default GUI font, to warn about
// texts cut off by the fixed-width controls that show them.

#include <string>

// The question label of a text quiz: 550 pixels, one line, minus its border.
constexpr int QuestionLabelTextWidth = 548;
// The reward code display: 53 pixels, minus the edit control's margins.
constexpr int RewardCodeTextWidth = 47;

// The width in pixels of a code page 1252 text in the default GUI font
// (Microsoft Sans Serif 8 points at 96 DPI). An estimate from the face's
// proportions, each character rounded to whole pixels as GDI lays them out.
int textWidthPixels(const std::string& cp1252);
