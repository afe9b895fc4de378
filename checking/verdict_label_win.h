#pragma once
// The verdict labels of the question panel: the only record of the verdicts.
// Every verdict is written and read back here, never by comparing label
// texts elsewhere.

#include <windows.h>

#include <optional>

#include "checking/verdict.h"
#include "win32/quiz_gdi_win.h"

// Shows the verdict in the label of the answer box `boxId`.
void writeVerdictLabel(HWND panel, int boxId, Verdict verdict);
// What a verdict label shows; none for a missing label or any other text.
std::optional<Verdict> readVerdictLabel(HWND label);
// The verdict label of AnswerSlot `slot` (1-based).
std::optional<Verdict> readSlotVerdict(HWND panel, int slot);
// Whether the label of AnswerSlot `slot` shows a right answer.
bool slotIsRight(HWND panel, int slot);
// The brush a verdict of this shade is shown on, in the player's labels and
// the atelier's try box; none for a plain one (the system's colours).
inline HBRUSH verdictBrush(const QuizGdi& gdi, VerdictShade shade) {
    switch (shade) {
    case VerdictShade::Anagram: return gdi.anagramBrush.get();
    case VerdictShade::Right: return gdi.rightBrush.get();
    case VerdictShade::Wrong: return gdi.wrongBrush.get();
    case VerdictShade::Plain: return nullptr;
    case VerdictShade::Graded: break;
    }
    return gdi.hintBrush.get();
}
