#pragma once
// How much of the question panel the player should show whole when the quiz
// opens: its first row, with the boxes, verdicts and hint labels, so that a
// pupil sees where to type without looking for a scroll bar.

#include <vector>

#include "builder/media_files.h"
#include "content/content_format.h"
#include "content/quiz_extension.h"

// What the player's window shows of the panel at its usual starting size
// (544 x 375) with Windows' usual frame and scroll bars.
constexpr int UsualViewWidth = 498;
constexpr int UsualViewHeight = 249;

// The first row's extent, laid out as the player lays it out from the quiz's
// own pictures; none (0 x 0) when the usual view already shows it.
PanelView startViewOf(const QuizContent& content, const std::vector<MediaResource>& media);
