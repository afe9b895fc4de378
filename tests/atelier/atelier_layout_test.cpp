// Where the atelier's window puts its parts and boxes. Under Wine the
// system font gives dialog units of 7 x 13 pixels at 96 dpi, 11 x 20 at 144
// dpi.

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

}  // namespace

// The sizes teachers' windows have: a laptop at 900 pixels, the window as it
// opens, the same at 144 dpi, the smallest the window may be, a wide screen.
// The list gives up width before the form does: every box keeps room for
// its text, nothing of one column runs into the next, the list's buttons
// stay inside the list, in two rows when it is narrow.
TEST(AtelierLayout, EveryBoxKeepsItsRoomAtTheSizesTeachersUse) {
    struct Case {
        const char* name;
        int width, height;
        DialogUnits units;
        bool oneRowOfButtons;
    };
    const LayoutSize smallest96 = atelierMinimumSize(At96), smallest144 = atelierMinimumSize(At144);
    const Case cases[] = {
        {"900 pixels at 96 dpi", 900, 650, At96, false},
        {"as the window opens at 96 dpi", 975, 691, At96, false},
        {"the same at 144 dpi", 1463, 1037, At144, false},
        {"the smallest at 96 dpi", smallest96.width, smallest96.height, At96, false},
        {"the smallest at 144 dpi", smallest144.width, smallest144.height, At144, false},
        {"a wide screen", 1600, 900, At96, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AtelierLayout l = atelierLayout(c.width, c.height, c.units, 0);
        const int margin = c.units.cx(7), button = c.units.cx(42);
        // The list and its buttons.
        const LayoutRect& list = l.list.list;
        for (const LayoutRect& b : l.list.buttons) {
            EXPECT_GE(b.width, button);
            EXPECT_GE(b.x, list.x);
            EXPECT_LE(b.x + b.width, list.x + list.width);
            EXPECT_GT(b.y, list.y + list.height);
        }
        EXPECT_EQ(l.list.buttons[4].y == l.list.buttons[0].y, c.oneRowOfButtons);
        EXPECT_LE(list.x + list.width + margin, l.question.column.title.x);
        // The form's columns: boxes with room, buttons inside, one column clear of the next.
        const int questionRight = l.question.column.title.x + l.question.column.title.width;
        EXPECT_LT(questionRight, l.settings.title.x);
        EXPECT_LE(l.settings.title.x + l.settings.title.width, c.width - margin);
        for (const ColumnPlaces* column : {&l.question.column, &l.settings}) {
            const int right = column->title.x + column->title.width;
            for (const FormBoxPlace& box : column->boxes) {
                SCOPED_TRACE(box.id);
                // The colour's box shares its room with the swatch: "#5A5F96" is all it shows.
                EXPECT_GE(box.box.width, c.units.cx(box.id == IdColour ? 34 : 52));
                EXPECT_LE(box.box.x + box.box.width, right);
                if (box.button.width) EXPECT_LE(box.button.x + box.button.width, right);
                EXPECT_GE(box.label.width, c.units.cx(72));
                EXPECT_LT(box.label.x + box.label.width, box.box.x);
            }
        }
        EXPECT_GE(l.question.tryBox.width, c.units.cx(52));
    }
}

TEST(AtelierLayout, AWideWindowGivesTheListAQuarterAndItsButtonsInARow) {
    const AtelierLayout wide = atelierLayout(1900, 900, At96, 0);
    EXPECT_EQ(wide.list.list.width, (1900 - 24) / 4);
    EXPECT_EQ(wide.list.buttons[0].y, wide.list.buttons[4].y);
    // Under 5 buttons' width the list keeps three in a row, the two others under them.
    const AtelierLayout narrow = atelierLayout(900, 650, At96, 0);
    EXPECT_EQ(narrow.list.buttons[0].y, narrow.list.buttons[2].y);
    EXPECT_GT(narrow.list.buttons[3].y, narrow.list.buttons[0].y);
    EXPECT_EQ(narrow.list.buttons[3].x, narrow.list.buttons[0].x);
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
    for (int boxId : {IdMedia, IdAnswerPicture})
        EXPECT_GT(formBoxPlace(layout.question.column, boxId)->button.width, 0);
    EXPECT_EQ(formBoxPlace(layout.question.column, IdAnswer)->button.width, 0);
    EXPECT_EQ(formBoxPlace(layout.settings, IdTitle)->button.width, 0);
    EXPECT_EQ(formBoxPlace(layout.settings, IdAnswer), nullptr);
}

TEST(AtelierLayout, TheSplitterWidensTheListBetweenItsButtonsAndTheFormsRoom) {
    // At 950 pixels the form needs 607 of them: the list has at most 950 - 3 x 12 - 607 = 307, and
    // at least its three buttons of a row, 3 x 74 + 2 x 5 = 232.
    struct Case {
        int chosen, list;
    } cases[] = {
        {0, 307},     // five buttons side by side would crush the form
        {1, 232},     // dragged far left
        {250, 250},   // dragged
        {307, 307},   // as wide as the form lets it be
        {2000, 307},  // dragged far right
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
    // A wide window lets the author drag the list wider.
    EXPECT_EQ(atelierLayout(1600, 900, At96, 700).list.list.width, 700);

    // The mouse takes the gap 3 pixels into it and moves 60 to the right: the list is 60 wider.
    const LayoutRect gap = atelierLayout(1600, 900, At96, 0).splitter;
    EXPECT_TRUE(contains(gap, gap.x + 3, gap.y + 50));
    EXPECT_FALSE(contains(gap, gap.x + gap.width, gap.y + 50));
    EXPECT_EQ(listWidthAtSplitter(gap.x + 3 + 60, 3, At96), (1600 - 24) / 4 + 60);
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
    // A 297-pixel column at 950: (297 - 126 - 2 x 5) / 2.
    EXPECT_EQ(atelierLayout(950, 631, At96, 0).question.previewSide, 80);
    EXPECT_EQ(atelierLayout(1900, 900, At96, 0).question.previewSide, 104);  // 64 units of a 13-pixel font
    EXPECT_EQ(atelierLayout(300, 300, At96, 0).question.previewSide, 16);    // never smaller
}

TEST(AtelierLayout, TheSmallestWindowFollowsTheFont) {
    const LayoutSize at96 = atelierMinimumSize(At96), at144 = atelierMinimumSize(At144);
    // The list's three buttons and the form's two columns: 3 x 12 + 232 + 607 at 96 dpi, so that
    // a window 900 pixels wide, its frame included, is not too small.
    EXPECT_EQ(at96.width, 875);
    EXPECT_EQ(at96.height, 423);
    EXPECT_EQ(at144.width, 1375);
    EXPECT_EQ(at144.height, 650);
}

TEST(AtelierLayout, TheListsColumnsFillItsWidthAndTheStateKeepsItsWord) {
    const ListColumns columns = listColumns(300, 40, 60);
    EXPECT_EQ(columns.number + columns.answer + columns.question + columns.state, 300);
    EXPECT_EQ(columns.state, 60);
    EXPECT_EQ(columns.answer, 80);
    const ListColumns squeezed = listColumns(50, 40, 60);
    EXPECT_EQ(squeezed.answer, 0);
    EXPECT_EQ(squeezed.question, 0);
    EXPECT_EQ(squeezed.state, 60) << "the state's word stays whole; the list scrolls";
}
