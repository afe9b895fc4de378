/*
 * Tests the window layout arithmetic. mainLayout places the header panel, question panel and
 * version label for a client area. headerLayout lists the header controls to move for a header
 * width, in a fixed order, with each control's new rectangle and whether it needs repainting.
 * startWindowSize picks the opening window size from a start view, frame metrics and the screen's
 * work area. Fixed margins keep the header height and the left block still, edge-anchored items
 * shift by exactly the size change, and small sizes clamp widths and heights at zero.
 */
#include "app/shell_layout.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

void expectRect(const ShellRect& rect, int x, int y, int width, int height) {
    EXPECT_EQ(rect.x, x);
    EXPECT_EQ(rect.y, y);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
}

// A linear search of the move list. nullptr means headerLayout leaves that control where it is.
const HeaderMove* findMove(const HeaderLayout& layout, int id) {
    for (const HeaderMove& move : layout.moves)
        if (move.id == id) return &move;
    return nullptr;
}

}  // namespace

TEST(MainLayout, StartSizePlacesPanelsAndLabel) {
    // 544 x 375 outer gives a client of about 528 x 337 with a normal frame.
    const MainLayout layout = mainLayout(528, 337);
    // From 528 x 337, the header is 528 - 11 = 517 wide, the question panel 337 - 68 = 269 high,
    // and the label sits at x 528 - 145 = 383 and y 337 - 16 = 321.
    expectRect(layout.headerPanel, 5, 2, 517, 49);
    expectRect(layout.questionPanel, 5, 50, 517, 269);
    expectRect(layout.versionLabel, 383, 321, 140, 15);
    // The header's lowest row is the question panel's top row; two rows stay
    // free between the question panel and the label.
    EXPECT_EQ(layout.headerPanel.y + layout.headerPanel.height - 1, layout.questionPanel.y);
    EXPECT_EQ(layout.versionLabel.y - (layout.questionPanel.y + layout.questionPanel.height), 2);
}

TEST(MainLayout, ResizingMovesOnlyWhatFollowsTheEdges) {
    const MainLayout small = mainLayout(528, 337);
    // Growing the client by 400 x 150 keeps the header height at 49 and passes each delta straight
    // into widths, heights or the label's position.
    const MainLayout large = mainLayout(528 + 400, 337 + 150);
    EXPECT_EQ(large.headerPanel.height, 49);
    EXPECT_EQ(large.headerPanel.width - small.headerPanel.width, 400);
    EXPECT_EQ(large.questionPanel.height - small.questionPanel.height, 150);
    EXPECT_EQ(large.versionLabel.x - small.versionLabel.x, 400);
    EXPECT_EQ(large.versionLabel.y - small.versionLabel.y, 150);
}

TEST(MainLayout, TinyClientAreasGiveEmptyPanelsNotNegativeOnes) {
    struct Case {
        int width, height;
    };
    // Before clamping, 10 x 67 would give -1 and 11 x 68 exactly 0. 12 x 69 is the first size
    // whose question panel is 1 x 1.
    for (const Case& c : {Case{0, 0}, Case{10, 67}, Case{11, 68}, Case{3, 200}, Case{300, 20}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const MainLayout layout = mainLayout(c.width, c.height);
        EXPECT_GE(layout.headerPanel.width, 0);
        EXPECT_GE(layout.questionPanel.width, 0);
        EXPECT_GE(layout.questionPanel.height, 0);
        EXPECT_EQ(layout.versionLabel.x, c.width - 145);  // a position may go negative
    }
    EXPECT_EQ(mainLayout(12, 69).questionPanel.width, 1);
    EXPECT_EQ(mainLayout(12, 69).questionPanel.height, 1);
}

TEST(HeaderLayout, RightBlockFollowsTheEdgeAndSubtitleWidens) {
    const HeaderLayout narrow = headerLayout(515);
    const HeaderLayout wide = headerLayout(515 + 200);
    // Each right-block control shifts by the width change and keeps its width. The subtitle stays
    // at x 110 and takes the extra width instead.
    for (int id : {HeaderLinkId, HeaderById, HeaderAuthorId, HeaderSaveId, HeaderRightLineId}) {
        SCOPED_TRACE(id);
        ASSERT_NE(findMove(wide, id), nullptr);
        EXPECT_EQ(findMove(wide, id)->place.x - findMove(narrow, id)->place.x, 200);
        EXPECT_EQ(findMove(wide, id)->place.width, findMove(narrow, id)->place.width);
    }
    EXPECT_EQ(findMove(wide, HeaderSubtitleId)->place.width - findMove(narrow, HeaderSubtitleId)->place.width, 200);
    EXPECT_EQ(findMove(wide, HeaderSubtitleId)->place.x, 110);
    // The left block and the title are not moved at all.
    for (int id :
         {HeaderTitleId, HeaderCodeId, HeaderCodeCaptionId, HeaderScoreId, HeaderScoreLineId, HeaderLeftLineId})
        EXPECT_EQ(findMove(wide, id), nullptr) << id;
}

TEST(HeaderLayout, PlacesAndRepaintsEachMovedControl) {
    const HeaderLayout layout = headerLayout(1000);
    struct Expected {
        int id, x, y, width, height;
        bool invalidate;
    };
    // At width 1000 the subtitle is 1000 - 324 = 676 wide. This matches the clamp test, where 324
    // still gives 0 and 325 gives 1.
    const Expected table[] = {
        {HeaderLinkId, 866, 0, 115, 18, false},     {HeaderById, 866, 25, 26, 18, false},
        {HeaderAuthorId, 893, 25, 105, 18, true},   {HeaderSaveId, 796, 25, 55, 18, true},
        {HeaderSubtitleId, 110, 19, 676, 28, true}, {HeaderRightLineId, 855, 0, 1, 50, true},
    };
    // The table must hold one row per move, so a control added to the move list without a row here
    // fails.
    ASSERT_EQ(std::size(table), static_cast<std::size_t>(HeaderMoveCount));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].id);
        EXPECT_EQ(layout.moves[i].id, table[i].id);  // moved in this order
        expectRect(layout.moves[i].place, table[i].x, table[i].y, table[i].width, table[i].height);
        EXPECT_EQ(layout.moves[i].invalidate, table[i].invalidate);
    }
}

TEST(HeaderLayout, NarrowPanelClampsTheSubtitleToZero) {
    for (int width : {0, 100, 323, 324}) EXPECT_EQ(findMove(headerLayout(width), HeaderSubtitleId)->place.width, 0);
    EXPECT_EQ(findMove(headerLayout(325), HeaderSubtitleId)->place.width, 1);
}

TEST(StartWindowSize, AStartViewOpensTheWindowAsLargeAsItNeedsAndTheScreenAllows) {
    // Windows' usual metrics: a frame of 16 x 39, a panel border and scroll bar of 19 x 19.
    const auto size = [](int viewWidth, int viewHeight, int workWidth, int workHeight) {
        // The fields are the view size, the frame size, the panel border plus scroll bar, then the
        // work area.
        StartSizeInput in{viewWidth, viewHeight, 16, 39, 19, 19, workWidth, workHeight};
        const WindowSize s = startWindowSize(in);
        return std::make_pair(s.width, s.height);
    };
    const struct {
        const char* name;
        int viewWidth, viewHeight, workWidth, workHeight;
        std::pair<int, int> expected;
    } cases[] = {
        {"no start view: as always", 0, 0, 1024, 728, {544, 375}},
        {"a first row of portrait photos", 890, 475, 1024, 728, {936, 601}},
        {"only taller than usual", 300, 475, 1024, 728, {544, 601}},
        {"a small screen: the work area", 890, 475, 800, 560, {800, 560}},
        {"a tiny screen: never smaller than usual", 890, 475, 500, 300, {544, 375}},
        {"no work area known", 890, 475, 0, 0, {936, 601}},
    };
    // For a start view of 890 x 475, the width is 890 + 16 + 19 + 11 = 936 and the height is 475 +
    // 39 + 19 + 68 = 601, the same 11 and 68 that mainLayout takes off. A zero view keeps the 544
    // x 375 default. A known work area caps each side, but a side never drops below the default,
    // and a zero work area caps nothing.
    for (const auto& c : cases)
        EXPECT_EQ(size(c.viewWidth, c.viewHeight, c.workWidth, c.workHeight), c.expected) << c.name;
}
