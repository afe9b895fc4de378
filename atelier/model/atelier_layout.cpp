#include "atelier/model/atelier_layout.h"

#include <algorithm>
#include <tuple>

#include "atelier/control_ids.h"
#include "atelier/form_fields.h"
#include "atelier/model/thumbnail.h"

namespace {

// In dialog units.
constexpr int Margin = 7;
constexpr int Gap = 3;
constexpr int RowHeight = 14;
constexpr int LabelDrop = 2;  // a label's text level with its box's
constexpr int LinesRowHeight = 30;
constexpr int CodesRowHeight = 44;
constexpr int LabelWidth = 72;
constexpr int ButtonWidth = 42;
constexpr int ChooseWidth = 40;
constexpr int ProblemsHeight = 60;
constexpr int ProgressWidth = 100;
constexpr int BoxMinimumWidth = 52;  // what a box keeps beside its label and its button
constexpr int ColumnMinimumWidth = LabelWidth + Gap + BoxMinimumWidth + Gap + ChooseWidth;
constexpr int FormMinimumWidth = 2 * ColumnMinimumWidth + Margin;
constexpr int ButtonsInFirstRow = 3;  // a narrow list puts its buttons in two rows: 3, then 2
constexpr int MinimumWidth = 400;
constexpr int MinimumHeight = 260;
constexpr int ChoiceListRows = 8;  // a drop-down's open list
constexpr int NoteRows = 3;        // the sentence under a column

// As the system's MulDiv: rounded to the nearest, halves away from zero.
int scaled(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

LayoutRect rect(int x, int y, int width, int height) { return {x, y, std::max(width, 0), std::max(height, 0)}; }

struct Column {
    int left = 0;
    int top = 0;
    int width = 0;
};

// A column of the form: its title, then each box of `owner` under the other,
// its label on the left. Returns how far down it reaches.
int layColumn(ColumnPlaces& places, BoxOwner owner, const Column& column, int bottom, DialogUnits d) {
    const int gap = d.cy(Gap), row = d.cy(RowHeight), labelWidth = d.cx(LabelWidth), choose = d.cx(ChooseWidth);
    int y = column.top;
    places.title = rect(column.left, y, column.width, row);
    y += row + gap;
    for (const FormBox& box : formBoxes()) {
        if (box.owner != owner) continue;
        const int height = box.kind == BoxKind::Lines  ? d.cy(LinesRowHeight)
                           : box.kind == BoxKind::List ? d.cy(CodesRowHeight)
                                                       : row;
        FormBoxPlace place;
        place.id = box.id;
        const int boxLeft = column.left + labelWidth + gap;
        int boxWidth = column.width - labelWidth - gap;
        // What goes beside the box takes its width from the box's right.
        auto beside = [&](int width) {
            boxWidth -= width + gap;
            return rect(boxLeft + boxWidth + gap, y, width, row);
        };
        if (box.id == IdColour || box.id == IdMedia || box.id == IdAnswerPicture) place.button = beside(choose);
        if (box.id == IdColour) place.swatch = beside(row);
        // Under the label: the codes keep the column's width.
        if (box.id == IdCodes) place.button = rect(column.left, y + row + gap, std::min(labelWidth, choose), row);
        place.label = rect(column.left, y + d.cy(LabelDrop), labelWidth, row);
        place.box = rect(boxLeft, y, boxWidth, box.kind == BoxKind::Choice ? row * ChoiceListRows : height);
        places.boxes.push_back(place);
        y += height + gap;
    }
    places.note = rect(column.left, y, column.width, std::min(NoteRows * row, bottom - y));
    return y;
}

}  // namespace

int DialogUnits::cx(int units) const { return scaled(units, x, 4); }
int DialogUnits::cy(int units) const { return scaled(units, y, 8); }

bool operator==(const LayoutRect& a, const LayoutRect& b) {
    return std::tie(a.x, a.y, a.width, a.height) == std::tie(b.x, b.y, b.width, b.height);
}

const FormBoxPlace* formBoxPlace(const ColumnPlaces& column, int id) {
    for (const FormBoxPlace& place : column.boxes)
        if (place.id == id) return &place;
    return nullptr;
}

bool contains(const LayoutRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

AtelierLayout atelierLayout(int width, int height, DialogUnits d, int chosenListWidth) {
    AtelierLayout layout;
    const int margin = d.cx(Margin), gap = d.cy(Gap), row = d.cy(RowHeight);

    // Along the bottom: the problems, and the build strip over them.
    const int problemsTop = height - margin - d.cy(ProblemsHeight);
    const int stripTop = problemsTop - row - gap;
    const int third = width / 3;
    const int cancelWidth = d.cx(ButtonWidth), barWidth = d.cx(ProgressWidth);
    const int barLeft = width - margin - cancelWidth - gap - barWidth;
    layout.problems.label = rect(margin, stripTop, third, row);
    layout.problems.list = rect(margin, problemsTop, width - 2 * margin, d.cy(ProblemsHeight));
    layout.buildStrip.words = rect(third, stripTop + d.cy(LabelDrop), barLeft - gap - third, row);
    layout.buildStrip.bar = rect(barLeft, stripTop, barWidth, row);
    layout.buildStrip.cancel = rect(width - margin - cancelWidth, stripTop, cancelWidth, row);

    // Left: the list over its buttons. It gives up width before the form
    // does: from its five buttons side by side (or the author's choice) down
    // to three, the other two in a second row.
    const int top = margin;
    const int bottom = problemsTop - row - 2 * gap;
    const int buttonWidth = d.cx(ButtonWidth);
    const int oneRow = ListButtonCount * buttonWidth + (ListButtonCount - 1) * gap;
    const int twoRows = ButtonsInFirstRow * buttonWidth + (ButtonsInFirstRow - 1) * gap;
    int listWidth = chosenListWidth ? chosenListWidth : std::max((width - 2 * margin) / 4, oneRow);
    listWidth = std::max(twoRows, std::min(listWidth, width - 3 * margin - d.cx(FormMinimumWidth)));
    const int perRow = listWidth >= oneRow ? ListButtonCount : ButtonsInFirstRow;
    const int rows = (ListButtonCount + perRow - 1) / perRow;
    const int buttonsTop = bottom - rows * row - (rows - 1) * gap;
    layout.list.list = rect(margin, top, listWidth, buttonsTop - gap - top);
    const int shownWidth = (listWidth - (perRow - 1) * gap) / perRow;
    for (int i = 0; i < ListButtonCount; ++i)
        layout.list.buttons[i] =
            rect(margin + (i % perRow) * (shownWidth + gap), buttonsTop + (i / perRow) * (row + gap), shownWidth, row);

    // Then the splitter and the form's two columns.
    const int formLeft = margin + listWidth + margin;
    layout.splitter = rect(margin + listWidth, top, margin, bottom - top);
    const int columnWidth = (width - formLeft - 2 * margin) / 2;
    const int labelWidth = d.cx(LabelWidth);
    QuestionPlaces& q = layout.question;
    const int y = layColumn(q.column, BoxOwner::Question, {formLeft, top, columnWidth}, bottom, d);
    q.column.note = {};  // the try box is there: the question's choices need no sentence
    const int fieldLeft = formLeft + labelWidth + gap, fieldWidth = columnWidth - labelWidth - gap;
    q.tryLabel = rect(formLeft, y + gap + d.cy(LabelDrop), labelWidth, row);
    q.tryBox = rect(fieldLeft, y + gap, fieldWidth, row);
    q.tryVerdict = rect(fieldLeft, y + 2 * gap + row, fieldWidth, row);
    // Under the try box: the question's pictures side by side, as large as
    // the column lets two of them be, up to their size from the font.
    const int mediaTop = y + 4 * gap + 2 * row;
    q.previewSide =
        std::clamp((columnWidth - labelWidth - 2 * gap) / 2, MinThumbnailSide, thumbnailSide(PreviewUnits, d.y));
    q.picturePreview = rect(fieldLeft, mediaTop, q.previewSide, q.previewSide);
    q.answerPicturePreview = rect(fieldLeft + q.previewSide + gap, mediaTop, q.previewSide, q.previewSide);
    q.mediaOpen = rect(fieldLeft, mediaTop, d.cx(ButtonWidth), row);
    layColumn(layout.settings, BoxOwner::Settings, {formLeft + columnWidth + margin, top, columnWidth}, bottom, d);
    return layout;
}

ListColumns listColumns(int innerWidth, int numberWidth, int stateWidth) {
    const int rest = std::max(0, innerWidth - numberWidth - stateWidth);
    const int answer = rest * 2 / 5;
    return {numberWidth, answer, rest - answer, stateWidth};
}

int listWidthAtSplitter(int x, int offset, DialogUnits d) { return std::max(1, x - offset - d.cx(Margin)); }

LayoutSize atelierMinimumSize(DialogUnits d) {
    // The list's three buttons and the form's two columns, side by side.
    const int twoRows = ButtonsInFirstRow * d.cx(ButtonWidth) + (ButtonsInFirstRow - 1) * d.cy(Gap);
    return {std::max(d.cx(MinimumWidth), 3 * d.cx(Margin) + twoRows + d.cx(FormMinimumWidth)), d.cy(MinimumHeight)};
}
