// The page's judge: the player's own verdict rules, compiled to WebAssembly.
// The page writes code page 1252 bytes into the buffers below and calls the
// entry points; nothing here knows about the page, and no text is converted.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checking/score.h"
#include "checking/verdict.h"
#include "content/quiz.h"
#include "content/text260.h"

#define ZELTO_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

char typedText[Text260Size];
char acceptedAnswers[MaxAcceptedAnswers][Text260Size];
uint8_t verdicts[MaxQuestions * 2];  // one per AnswerSlot, for the score

// The same bits as the quiz's stored options.
constexpr int FoldAccentsFlag = 1;
constexpr int LooseTypographyFlag = 2;

MatchOptions optionsOf(int flags) {
    MatchOptions options;
    options.foldAccents = (flags & FoldAccentsFlag) != 0;
    options.looseTypography = (flags & LooseTypographyFlag) != 0;
    return options;
}

// The buffers hold whatever the page wrote: each is read up to its last byte at most.
std::vector<std::string> acceptedList(int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count && i < MaxAcceptedAnswers; ++i) {
        acceptedAnswers[i][TextMaxLength] = '\0';
        list.emplace_back(acceptedAnswers[i]);
    }
    return list;
}

const char* typed() {
    typedText[TextMaxLength] = '\0';
    return typedText;
}

}  // namespace

ZELTO_EXPORT("typedText") char* typedTextBuffer() { return typedText; }
ZELTO_EXPORT("acceptedAnswer") char* acceptedAnswerBuffer(int index) {
    return acceptedAnswers[index >= 0 && index < MaxAcceptedAnswers ? index : 0];
}
ZELTO_EXPORT("verdicts") uint8_t* verdictBuffer() { return verdicts; }

// The best verdict over the first `count` accepted answers, times 16, plus
// the index of the answer behind it.
ZELTO_EXPORT("judge") int judge(int count, int flags) {
    const BestVerdict best = bestVerdict(acceptedList(count), typed(), optionsOf(flags));
    return static_cast<int>(best.verdict) * 16 + best.accepted;
}

// Whether the typed text equals one of the accepted answers: what completes a question.
ZELTO_EXPORT("isRight") int isRight(int count, int flags) {
    return anyAcceptedIsRight(acceptedList(count), typed(), optionsOf(flags)) ? 1 : 0;
}

// The word of a verdict, NUL-terminated, code page 1252; and its colour group.
ZELTO_EXPORT("verdictWord") const char* wordOf(int verdict) { return verdictWord(static_cast<Verdict>(verdict)); }
ZELTO_EXPORT("verdictShade") int shadeOf(int verdict) {
    return static_cast<int>(verdictShade(static_cast<Verdict>(verdict)));
}
ZELTO_EXPORT("rightVerdict") int rightVerdict() { return static_cast<int>(Verdict::Right); }

// The score from the verdicts the page wrote, one byte per AnswerSlot.
ZELTO_EXPORT("score") int score(int questionCount, int answersPerQuestion) {
    const int slots = questionCount * answersPerQuestion;
    if (questionCount < 0 || questionCount > MaxQuestions || slots > MaxQuestions * 2) return 0;
    return countScore(questionCount, answersPerQuestion,
                      [](int slot) -> std::optional<Verdict> { return static_cast<Verdict>(verdicts[slot - 1]); });
}
