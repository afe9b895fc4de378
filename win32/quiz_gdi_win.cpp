/*
 * Builds the quiz's fonts and brushes from fixed specs and colours, storing each handle in a
 * QuizGdi member whose reset releases any handle it held; createQuizGdi makes all but the answer
 * font, which createAnswerFont adds later.
 */
#include "win32/quiz_gdi_win.h"

namespace {

struct FontSpec {
    LONG height;
    LONG weight;
    BYTE italic;
};

constexpr FontSpec ScoreFontSpec{25, FW_NORMAL, FALSE};
// A negative LOGFONT height asks for the character height in logical units, not the cell height.
constexpr FontSpec TitleFontSpec{-15, FW_BOLD, TRUE};
constexpr FontSpec AnswerFontSpec{15, FW_THIN, FALSE};

// Every other LOGFONT field stays 0 and the face name empty: the system's
// default face for the ANSI character set.
HFONT createFont(const FontSpec& item) {
    LOGFONTA font{};
    font.lfHeight = item.height;
    font.lfWeight = item.weight;
    font.lfItalic = item.italic;
    return CreateFontIndirectA(&font);
}

}  // namespace

void createQuizGdi(QuizGdi& gdi) {
    gdi.scoreFont.reset(createFont(ScoreFontSpec));
    gdi.titleFont.reset(createFont(TitleFontSpec));
    // Starts at the default colour until setBackgroundBrush swaps in the quiz's own colour.
    gdi.backgroundBrush.reset(CreateSolidBrush(colorRef(DefaultBackgroundColour)));
    gdi.wrongBrush.reset(CreateSolidBrush(colorRef(WrongColour)));
    gdi.rightBrush.reset(CreateSolidBrush(colorRef(RightColour)));
    gdi.anagramBrush.reset(CreateSolidBrush(colorRef(AnagramColour)));
    gdi.hintBrush.reset(CreateSolidBrush(colorRef(GradedColour)));
    gdi.questionBrush.reset(CreateSolidBrush(colorRef(QuestionColour)));
}

void createAnswerFont(QuizGdi& gdi) { gdi.answerFont.reset(createFont(AnswerFontSpec)); }

void setBackgroundBrush(QuizGdi& gdi, const Quiz& quiz) {
    gdi.backgroundBrush.reset(CreateSolidBrush(RGB(quiz.backgroundRed, quiz.backgroundGreen, quiz.backgroundBlue)));
}
