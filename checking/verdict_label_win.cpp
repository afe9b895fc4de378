/*
 * Writes a verdict's word into a dialog label and gets the verdict back by reading the label's
 * text and mapping the word back to a verdict.
 */
#include "checking/verdict_label_win.h"

#include "content/resource_contract.h"
#include "content/text260.h"

void writeVerdictLabel(HWND panel, int boxId, Verdict verdict) {
    SetDlgItemTextA(panel, boxId + VerdictOffset, verdictWord(verdict));
}

std::optional<Verdict> readVerdictLabel(HWND label) {
    // A null handle, as from a missing slot label, gives no verdict.
    if (!label) return std::nullopt;
    char text[Text260Size] = {};
    GetWindowTextA(label, text, Text260Size);
    return verdictFromWord(text);
}

std::optional<Verdict> readSlotVerdict(HWND panel, int slot) {
    return readVerdictLabel(GetDlgItem(panel, VerdictLabelBaseId + slot));
}

bool slotIsRight(HWND panel, int slot) { return readSlotVerdict(panel, slot) == Verdict::Right; }
