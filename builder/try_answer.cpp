/*
 * Runs the player's verdict rules on one question of a quiz source against a typed answer, then
 * turns each box's verdict into French words. tryAnswer checks the question number and converts
 * the typed text to code page 1252 before it clears `boxes`, so on failure the caller's boxes are
 * left as they were. triedBoxText only reads a box that tryAnswer filled.
 */
#include "builder/try_answer.h"

#include "builder/cp1252.h"

bool tryAnswer(const QuizSource& source, int number, const std::string& typedUtf8, std::vector<TriedBox>& boxes,
               std::string& reason) {
    const QuizContent& c = source.content;
    int count = static_cast<int>(c.questions.size());
    if (number < 1 || number > count) {
        reason = "pas de question " + std::to_string(number) + " (le quiz en a " + std::to_string(count) + ")";
        return false;
    }
    Cp1252Result typed = utf8ToCp1252(typedUtf8);
    if (!typed.ok) {
        reason = "le texte tapé contient « " + typed.firstBad + " », que le lecteur ne peut pas afficher";
        return false;
    }
    const ContentQuestion& q = c.questions[number - 1];
    boxes.clear();
    // Two boxes only when the quiz asks for exactly two answers. Any other count judges box 1
    // alone.
    for (int box = 1; box <= (c.answersPerQuestion == 2 ? 2 : 1); ++box) {
        // The stored answer is put first, so accepted index 0 is always it. Alternatives are
        // appended only when the extension has an entry for this question.
        std::vector<std::string> accepted{box == 1 ? q.answer1 : q.answer2};
        const auto& alternatives = source.extension.alternatives;
        if (static_cast<std::size_t>(number - 1) < alternatives.size()) {
            const std::vector<std::string>& more = alternatives[number - 1][box - 1];
            accepted.insert(accepted.end(), more.begin(), more.end());
        }
        const BestVerdict best = bestVerdict(accepted, typed.bytes.c_str(), source.extension.match);
        // The index that bestVerdict returns picks the answer text that is kept, so the words can
        // name the closest accepted answer.
        boxes.push_back({best.verdict, best.accepted, static_cast<int>(accepted.size()),
                         accepted[static_cast<std::size_t>(best.accepted)]});
    }
    return true;
}

std::string triedBoxText(const TriedBox& box) {
    std::string said = cp1252ToUtf8(verdictWord(box.verdict));
    // With several accepted answers, the author wants to know which one the typed text came closest to.
    if (box.acceptedCount > 1 && box.verdict != Verdict::Empty)
        said +=
            " (réponse acceptée n° " + std::to_string(box.accepted + 1) + " : « " + cp1252ToUtf8(box.answer) + " »)";
    return said;
}
