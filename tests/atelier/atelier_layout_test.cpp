// Where the atelier's window puts its parts and boxes. The expected places
// are those the window had under Wine before its layout became a function:
// the system font gives dialog units of 7 x 13 pixels at 96 dpi, 11 x 20 at
// 144 dpi.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "atelier/control_ids.h"
#include "atelier/form_fields.h"
#include "atelier/model/atelier_layout.h"

std::ostream& operator<<(std::ostream& out, const LayoutRect& r) {
    return out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

constexpr DialogUnits At96{7, 13};
constexpr DialogUnits At144{11, 20};

// Every place of the layout by a name, as the tables below name them.
std::map<std::string, LayoutRect> named(const AtelierLayout& l) {
    std::map<std::string, LayoutRect> all{
        {"list", l.list.list},
        {"splitter", l.splitter},
        {"question title", l.question.column.title},
        {"try label", l.question.tryLabel},
        {"try box", l.question.tryBox},
        {"try verdict", l.question.tryVerdict},
        {"picture preview", l.question.picturePreview},
        {"answer picture preview", l.question.answerPicturePreview},
        {"play", l.question.mediaOpen},
        {"settings title", l.settings.title},
        {"strip words", l.buildStrip.words},
        {"progress bar", l.buildStrip.bar},
        {"cancel", l.buildStrip.cancel},
        {"problems label", l.problems.label},
        {"problems", l.problems.list},
    };
    for (int i = 0; i < ListButtonCount; ++i) all["button " + std::to_string(i + 1)] = l.list.buttons[i];
    for (const ColumnPlaces* column : {&l.question.column, &l.settings}) {
        for (const FormBoxPlace& box : column->boxes) {
            const std::string id = std::to_string(box.id);
            all["box " + id] = box.box;
            all["label " + id] = box.label;
            if (box.button.width) all["button of " + id] = box.button;
            if (box.swatch.width) all["swatch of " + id] = box.swatch;
        }
    }
    return all;
}

void expectPlaces(const AtelierLayout& layout, const std::map<std::string, LayoutRect>& expected) {
    const auto all = named(layout);
    for (const auto& [name, place] : expected) {
        ASSERT_EQ(all.count(name), 1u) << name;
        EXPECT_EQ(all.at(name), place) << name;
    }
}

std::string id(int controlId) { return std::to_string(controlId); }

}  // namespace

TEST(AtelierLayout, PlacesEveryPartAsTheWindowHadThem) {
    struct Case {
        const char* name;
        int width, height;
        DialogUnits units;
        int listWidth;
        std::map<std::string, LayoutRect> expected;
    };
    const Case cases[] = {
        {"96 dpi, as the window opens",
         975, 691, At96, 0,
         {{"list", {12, 12, 390, 508}}, {"button 1", {12, 525, 74, 23}}, {"button 5", {328, 525, 74, 23}},
          {"splitter", {402, 12, 12, 536}},
          {"question title", {414, 12, 268, 23}}, {"label " + id(IdAnswer), {414, 43, 126, 23}},
          {"box " + id(IdAnswer), {545, 40, 137, 23}}, {"box " + id(IdText), {545, 96, 137, 49}},
          {"box " + id(IdMedia), {545, 258, 62, 23}}, {"button of " + id(IdMedia), {612, 258, 70, 23}},
          {"box " + id(IdAnswerPicture), {545, 286, 62, 23}},
          {"button of " + id(IdAnswerPicture), {612, 286, 70, 23}},
          {"try label", {414, 322, 126, 23}}, {"try box", {545, 319, 137, 23}}, {"try verdict", {545, 347, 137, 23}},
          {"picture preview", {545, 380, 66, 66}}, {"answer picture preview", {616, 380, 66, 66}},
          {"play", {545, 380, 74, 23}},
          {"settings title", {694, 12, 268, 23}}, {"label " + id(IdKind), {694, 43, 126, 23}},
          {"box " + id(IdKind), {825, 40, 137, 184}},  // a drop-down's height includes its open list
          {"box " + id(IdColour), {825, 264, 34, 23}}, {"swatch of " + id(IdColour), {864, 264, 23, 23}},
          {"button of " + id(IdColour), {892, 264, 70, 23}},
          {"box " + id(IdCodes), {825, 404, 137, 72}}, {"button of " + id(IdCodes), {694, 432, 70, 23}},
          {"problems label", {12, 553, 325, 23}}, {"strip words", {325, 556, 379, 23}},
          {"progress bar", {709, 553, 175, 23}}, {"cancel", {889, 553, 74, 23}}, {"problems", {12, 581, 951, 98}}}},
        {"96 dpi, the list dragged 60 pixels wider",
         950, 631, At96, 450,
         {{"list", {12, 12, 450, 448}}, {"button 5", {376, 465, 86, 23}}, {"splitter", {462, 12, 12, 476}},
          {"question title", {474, 12, 226, 23}}, {"box " + id(IdAnswer), {605, 40, 95, 23}},
          {"box " + id(IdMedia), {605, 258, 20, 23}}, {"button of " + id(IdMedia), {630, 258, 70, 23}},
          {"try box", {605, 319, 95, 23}},
          {"picture preview", {605, 380, 45, 45}}, {"answer picture preview", {655, 380, 45, 45}},
          {"settings title", {712, 12, 226, 23}}, {"box " + id(IdColour), {843, 264, 0, 23}},
          {"swatch of " + id(IdColour), {840, 264, 23, 23}}, {"button of " + id(IdColour), {868, 264, 70, 23}},
          {"box " + id(IdCodes), {843, 404, 95, 72}}, {"button of " + id(IdCodes), {712, 432, 70, 23}},
          {"problems label", {12, 493, 316, 23}}, {"strip words", {316, 496, 363, 23}},
          {"progress bar", {684, 493, 175, 23}}, {"cancel", {864, 493, 74, 23}}, {"problems", {12, 521, 926, 98}}}},
        {"144 dpi on a screen too small for the whole form",
         1016, 631, At144, 0,
         {{"list", {19, 19, 612, 349}}, {"button 1", {19, 376, 116, 35}}, {"button 5", {515, 376, 116, 35}},
          {"question title", {650, 19, 164, 35}}, {"label " + id(IdAnswer), {650, 67, 198, 35}},
          {"box " + id(IdAnswer), {856, 62, 0, 35}}, {"button of " + id(IdMedia), {704, 397, 110, 35}},
          {"try label", {650, 496, 198, 35}}, {"try box", {856, 491, 0, 35}}, {"try verdict", {856, 534, 0, 35}},
          {"picture preview", {856, 585, 16, 16}}, {"answer picture preview", {880, 585, 16, 16}},
          {"play", {856, 585, 116, 35}},
          {"settings title", {833, 19, 164, 35}}, {"swatch of " + id(IdColour), {844, 406, 35, 35}},
          {"button of " + id(IdColour), {887, 406, 110, 35}}, {"button of " + id(IdCodes), {833, 664, 110, 35}},
          {"problems label", {19, 419, 338, 35}}, {"strip words", {338, 424, 252, 35}},
          {"progress bar", {598, 419, 275, 35}}, {"cancel", {881, 419, 116, 35}}, {"problems", {19, 462, 978, 150}}}},
        {"96 dpi, the smallest window",
         692, 377, At96, 0,
         {{"list", {12, 12, 390, 194}}, {"button 5", {328, 211, 74, 23}},
          {"question title", {414, 12, 127, 23}}, {"box " + id(IdAnswer), {545, 40, 0, 23}},
          {"button of " + id(IdMedia), {471, 258, 70, 23}}, {"picture preview", {545, 380, 16, 16}},
          {"settings title", {553, 12, 127, 23}}, {"button of " + id(IdColour), {610, 264, 70, 23}},
          {"problems label", {12, 239, 230, 23}}, {"strip words", {230, 242, 191, 23}},
          {"progress bar", {426, 239, 175, 23}}, {"cancel", {606, 239, 74, 23}}, {"problems", {12, 267, 668, 98}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPlaces(atelierLayout(c.width, c.height, c.units, c.listWidth), c.expected);
    }
}

TEST(AtelierLayout, EveryBoxOfTheFormHasItsPlaceInItsOwnersColumn) {
    const AtelierLayout layout = atelierLayout(975, 691, At96, 0);
    for (BoxOwner owner : {BoxOwner::Question, BoxOwner::Settings}) {
        const ColumnPlaces& column = owner == BoxOwner::Question ? layout.question.column : layout.settings;
        const int right = column.title.x + column.title.width;
        std::vector<int> ids;
        int above = column.title.y;
        for (const FormBoxPlace& box : column.boxes) {
            SCOPED_TRACE(box.id);
            ids.push_back(box.id);
            EXPECT_GT(box.box.y, above);  // each under the one before
            above = box.box.y;
            EXPECT_EQ(box.label.x, column.title.x);
            EXPECT_LE(box.box.x + box.box.width, right);
            EXPECT_LE(box.button.x + box.button.width, right);
        }
        std::vector<int> expected;
        for (const FormBox& box : formBoxes())
            if (box.owner == owner) expected.push_back(box.id);
        EXPECT_EQ(ids, expected);
    }
    // Only the colour, the codes and the two files have a button.
    for (int boxId : {IdColour, IdCodes}) EXPECT_GT(formBoxPlace(layout.settings, boxId)->button.width, 0) << boxId;
    for (int boxId : {IdMedia, IdAnswerPicture}) EXPECT_GT(formBoxPlace(layout.question.column, boxId)->button.width, 0);
    EXPECT_EQ(formBoxPlace(layout.question.column, IdAnswer)->button.width, 0);
    EXPECT_EQ(formBoxPlace(layout.settings, IdTitle)->button.width, 0);
    EXPECT_EQ(formBoxPlace(layout.settings, IdAnswer), nullptr);
}

TEST(AtelierLayout, TheSplitterWidensTheListBetweenItsButtonsAndTheFormsRoom) {
    struct Case {
        int chosen, list;
    } cases[] = {
        {0, 390},     // a quarter of the width would be narrower than its five buttons
        {1, 390},     // dragged far left
        {450, 450},   // dragged
        {464, 464},   // as wide as the form lets it be
        {2000, 464},  // dragged far right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const AtelierLayout layout = atelierLayout(950, 631, At96, c.chosen);
        EXPECT_EQ(layout.list.list.width, c.list);
        EXPECT_EQ(layout.splitter.x, 12 + c.list);
        EXPECT_EQ(layout.question.column.title.x, 12 + c.list + 12);
        // The settings' column keeps to the right margin.
        EXPECT_LE(layout.settings.title.x + layout.settings.title.width, 950 - 12);
        EXPECT_GE(layout.settings.title.x + layout.settings.title.width, 950 - 12 - 1);
    }
    // A wide window gives the list a quarter of it until the author drags it.
    EXPECT_EQ(atelierLayout(1900, 900, At96, 0).list.list.width, (1900 - 24) / 4);

    // The mouse takes the gap 3 pixels into it and moves 60 to the right: the list is 60 wider.
    const LayoutRect gap = atelierLayout(950, 631, At96, 0).splitter;
    EXPECT_TRUE(contains(gap, gap.x + 3, gap.y + 50));
    EXPECT_FALSE(contains(gap, gap.x + gap.width, gap.y + 50));
    EXPECT_EQ(listWidthAtSplitter(gap.x + 3 + 60, 3, At96), 390 + 60);
    EXPECT_EQ(listWidthAtSplitter(0, 3, At96), 1);  // past the left edge: the layout widens it again
}

TEST(AtelierLayout, TinyWindowsGiveEmptyPlacesNeverNegativeOnes) {
    for (DialogUnits units : {At96, At144}) {
        for (int width : {0, 1, 100, 692, 1016}) {
            for (int height : {0, 1, 100, 377, 631}) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << units.x << " x " << units.y);
                for (const auto& [name, place] : named(atelierLayout(width, height, units, 0))) {
                    EXPECT_GE(place.width, 0) << name;
                    EXPECT_GE(place.height, 0) << name;
                }
            }
        }
    }
}

TEST(AtelierLayout, PreviewsTakeHalfTheColumnUpToTheirSizeFromTheFont) {
    EXPECT_EQ(atelierLayout(975, 691, At96, 0).question.previewSide, 66);
    EXPECT_EQ(atelierLayout(950, 631, At96, 450).question.previewSide, 45);
    EXPECT_EQ(atelierLayout(1900, 900, At96, 0).question.previewSide, 104);  // 64 units of a 13-pixel font
    EXPECT_EQ(atelierLayout(692, 377, At96, 0).question.previewSide, 16);   // never smaller
}

TEST(AtelierLayout, TheSmallestWindowFollowsTheFont) {
    const LayoutSize at96 = atelierMinimumSize(At96), at144 = atelierMinimumSize(At144);
    EXPECT_EQ(at96.width, 700);
    EXPECT_EQ(at96.height, 423);
    EXPECT_EQ(at144.width, 1100);
    EXPECT_EQ(at144.height, 650);
}
