#include "win32/quiz_gdi_win.h"

namespace {

constexpr COLORREF DefaultBackgroundColour = RGB(90, 95, 150);
constexpr COLORREF WrongColour = RGB(255, 0, 0);
constexpr COLORREF RightColour = RGB(0, 255, 0);
constexpr COLORREF AnagramColour = RGB(255, 100, 0);
constexpr COLORREF HintColour = RGB(255, 203, 38);
constexpr COLORREF QuestionColour = RGB(255, 255, 192);

struct FontSpec {
    LONG height;
    LONG weight;
    BYTE italic;
};

constexpr FontSpec ScoreFontSpec{25, FW_NORMAL, FALSE};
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
    gdi.backgroundBrush.reset(CreateSolidBrush(DefaultBackgroundColour));
    gdi.wrongBrush.reset(CreateSolidBrush(WrongColour));
    gdi.rightBrush.reset(CreateSolidBrush(RightColour));
    gdi.anagramBrush.reset(CreateSolidBrush(AnagramColour));
    gdi.hintBrush.reset(CreateSolidBrush(HintColour));
    gdi.questionBrush.reset(CreateSolidBrush(QuestionColour));
}

void createAnswerFont(QuizGdi& gdi) { gdi.answerFont.reset(createFont(AnswerFontSpec)); }

void setBackgroundBrush(QuizGdi& gdi, const Quiz& quiz) {
    gdi.backgroundBrush.reset(CreateSolidBrush(RGB(quiz.backgroundRed, quiz.backgroundGreen, quiz.backgroundBlue)));
}
