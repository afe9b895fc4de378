/*
 * Lays out the panel's first row as the player would, giving each picture the size the player fits
 * its stored JPEG to, and returns that row's extent only when it overflows the usual view,
 * otherwise an empty view.
 */
#include "builder/start_view.h"

#include <algorithm>

#include "builder/picture_fit.h"
#include "panel/panel_layout.h"

PanelView startViewOf(const QuizContent& content, const std::vector<MediaResource>& media) {
    constexpr int CellsPerRow = 3;
    PanelLayoutInput input;
    input.kind = content.kind;
    // Only one row of three cells is laid out; a quiz of two questions lays out two.
    input.questionCount = std::min(static_cast<int>(content.questions.size()), CellsPerRow);
    input.answersPerQuestion = content.answersPerQuestion;
    input.hintMode = content.hintMode;
    // The player scales each picture into its box: the stored JPEG's size says how.
    input.pictureSize = [&media](int resourceId) {
        for (const MediaResource& m : media) {
            PictureSize stored;
            if (m.id == resourceId && jpegSize(m.bytes, stored)) return playerFittedSize(stored.width, stored.height);
        }
        return PictureSize{0, 0};
    };
    const PanelLayout firstRow = layoutPanel(input);
    if (firstRow.contentWidth <= UsualViewWidth && firstRow.contentHeight <= UsualViewHeight) return {};
    // Keeps each side within 1 to MaxPanelView pixels.
    const auto side = [](int pixels) { return static_cast<uint16_t>(std::clamp(pixels, 1, int(MaxPanelView))); };
    return {side(firstRow.contentWidth), side(firstRow.contentHeight)};
}
