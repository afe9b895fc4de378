/*
 * Warns about quiz answers a player may never match. For each question and answer box, checkAnswer
 * looks at the main answer and then at each alternative. It reports an empty answer, leading or
 * trailing spaces, accented capitals and accented lower-case letters (unless accents are folded),
 * and characters a keyboard does not type. warnAboutAnswers also reports main answers repeated
 * within the same box once upper-cased. Texts are stored as code page 1252 and converted to UTF-8
 * only when quoted in messages, and accentedCapital is the case table every accent check shares.
 */
#include "builder/answer_warnings.h"

#include <map>

#include "builder/char_names.h"
#include "builder/cp1252.h"
#include "checking/answer_folding.h"
#include "checking/measures.h"
#include "checking/verdict.h"

namespace {

// The player's own upper-casing, on a copy.
std::string upperAsciiCopy(std::string text) {
    // Works in place through data() on the by-value copy, so the caller's answer is left
    // untouched.
    upperAscii(text.data());
    return text;
}

// The word the player sees for a right answer, quoted in the messages so they use the player's own
// wording.
std::string rightWord() { return verdictWord(Verdict::Right); }

// Converts to UTF-8 first, because messages are UTF-8 while answers are stored as code page 1252.
std::string quoted(const std::string& cp1252) { return "« " + cp1252ToUtf8(cp1252) + " »"; }

// The lower-case letter of a code page 1252 accented capital, or 0.
uint8_t accentedLower(uint8_t byte) {
    // Inverts accentedCapital by scanning every high byte. For example, 0xC9 gives 0xE9 because
    // accentedCapital(0xE9) is 0xE9 - 0x20. The scan starts at 0x80, so 0 can only mean "not an
    // accented capital".
    for (int lower = 0x80; lower <= 0xFF; ++lower)
        if (accentedCapital(static_cast<uint8_t>(lower)) == byte) return static_cast<uint8_t>(lower);
    return 0;
}

// Accented capitals take their lower-case byte and ASCII A to Z gain 32. Every other byte,
// lower-case accented ones included, stays as it is.
std::string lowerAccentedCopy(std::string text) {
    for (char& c : text) {
        if (uint8_t lower = accentedLower(static_cast<uint8_t>(c)))
            c = static_cast<char>(lower);
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return text;
}

// What a player typing capitals without accents enters.
std::string withoutAccents(const std::string& cp1252) {
    // Base is indexed by byte - 0xC0. Bytes 0xD7 and 0xC6 are excluded and the range stops at
    // 0xDE, so those keep their own byte. Bytes outside 0xC0..0xDE, lower-case accented ones
    // included, are copied unchanged.
    static const char Base[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs";  // 0xC0 to 0xDF
    std::string out;
    for (char c : cp1252) {
        uint8_t byte = static_cast<uint8_t>(c);
        out += byte >= 0xC0 && byte <= 0xDE && byte != 0xD7 && byte != 0xC6 ? Base[byte - 0xC0] : c;
    }
    return out;
}

void checkAnswer(const QuizSource& source, const std::string& answer, int line, const SourcePlace& field,
                 Diagnostics& d) {
    // When line is 0 or less, the answer has no source line and the error is reported elsewhere,
    // so nothing is added here.
    if (answer.empty()) {
        // An answer not written at all is already an error of its own.
        if (line > 0)
            d.warning(source.file, line, field, "réponse vide : le joueur ne pourra jamais avoir " + rightWord());
        return;
    }
    // Only the first and last bytes are checked; inner double spaces pass without a warning.
    if (answer.front() == ' ' || answer.back() == ' ')
        d.warning(source.file, line, field,
                  "la réponse " + quoted(answer) +
                      " commence ou finit par une espace : le joueur devra la taper aussi, car les réponses "
                      "attendues ne sont pas rognées");
    for (char c : answer) {
        // With foldAccents set, the loop stops on its first byte, so neither accent check can
        // warn.
        if (source.extension.match.foldAccents) break;  // accents count for nothing then
        uint8_t byte = static_cast<uint8_t>(c);
        // Only the first accented capital is reported. The message offers both the lower-case form
        // and the form typed without accents.
        if (!accentedLower(byte)) continue;
        std::string lower = cp1252ToUtf8(lowerAccentedCopy(answer));
        d.warning(source.file, line, field,
                  "la réponse " + quoted(answer) + " contient la capitale accentuée " + quoted(std::string(1, c)) +
                      " : seule " + quoted(answer) + " tapée exactement donne " + rightWord() +
                      " (au clavier, on tape souvent " + quoted(withoutAccents(answer)) + ", ou en minuscules « " +
                      lower + " ») ; écrivez plutôt « " + lower +
                      " », ou ajoutez accents = \"tolérés\" en tête du quiz");
        break;
    }
    for (char c : answer) {
        if (source.extension.match.foldAccents) break;
        // A non-zero capital means this is a lower-case accented byte with an upper-case form.
        // Since the player upper-cases input, typing that capital does not match it.
        uint8_t capital = accentedCapital(static_cast<uint8_t>(c));
        if (!capital) continue;
        d.warning(source.file, line, field,
                  "la réponse " + quoted(answer) + " contient la minuscule accentuée " + quoted(std::string(1, c)) +
                      " : un joueur qui tape en capitales (" + quoted(std::string(1, static_cast<char>(capital))) +
                      ") n'aura pas " + rightWord());
        break;
    }
    for (char c : answer) {
        // Forgiven typography makes these the keyboard's own characters.
        const bool forgiven = typographyMaps(static_cast<unsigned char>(c));
        if (forgiven && source.extension.match.looseTypography) continue;
        // Each byte is judged by its Unicode code point. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
        // come out as C1 controls and are caught by the control test.
        char32_t cp = cp1252CodePoint(static_cast<uint8_t>(c));
        std::string typed = keyboardReplacement(cp);
        bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        // A byte is skipped only when no replacement is known, it is not a control and it is not a
        // soft hyphen. The soft hyphen must be tested by itself, because its replacement is the
        // empty string, which keyboardReplacement also returns for unknown characters.
        if (typed.empty() && !control && cp != 0x00AD) continue;
        d.warning(
            source.file, line, field,
            "la réponse " + quoted(answer) + " contient " + describeCharacter(cp) +
                ", qu'un clavier ne tape pas : le joueur n'aura jamais " + rightWord() +
                (typed.empty() ? std::string(" ; retirez-le") : " ; écrivez « " + typed + " » à la place") +
                (forgiven ? std::string(", ou ajoutez typographie = \"souple\" en tête du quiz") : std::string()));
        break;
    }
}

}  // namespace

// Four pairs in the 0x80..0x9F range are listed one by one. 0xFF is also special, because its
// capital is not 0xDF. The rest of 0xE0..0xFE, except 0xF7, maps to the byte 0x20 lower (0xE9
// gives 0xC9). Any other byte gives 0.
uint8_t accentedCapital(uint8_t byte) {
    switch (byte) {
    case 0x9A: return 0x8A;  // š Š
    case 0x9C: return 0x8C;  // œ Œ
    case 0x9E: return 0x8E;  // ž Ž
    case 0xFF: return 0x9F;  // ÿ Ÿ
    default: break;
    }
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<uint8_t>(byte - 0x20);
    return 0;
}

// Only indexes present in both content.questions and source.questions are checked. Box 0 reads
// answer1 and answer1Line; every later box reads answer2 and answer2Line.
void warnAboutAnswers(const QuizSource& source, Diagnostics& diagnostics) {
    const QuizContent& content = source.content;
    // One map per answer column: the player compares upper-cased texts.
    std::map<std::string, int> seen[2];
    for (std::size_t i = 0; i < content.questions.size() && i < source.questions.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        const ContentQuestion& q = content.questions[i];
        const QuestionSource& place = source.questions[i];
        for (int box = 0; box < content.answersPerQuestion; ++box) {
            const std::string& answer = box == 0 ? q.answer1 : q.answer2;
            int line = box == 0 ? place.answer1Line : place.answer2Line;
            const SourcePlace field(number, box == 0 ? field::Answer : field::Answer2);
            checkAnswer(source, answer, line, field, diagnostics);
            if (i < source.extension.alternatives.size()) {
                int index = 1;
                // Alternatives are numbered from 2, leaving item 1 for the main answer. They are
                // reported at the main answer's line, and they are not compared for duplicates.
                for (const std::string& more : source.extension.alternatives[i][box])
                    checkAnswer(source, more, line, SourcePlace(number, field.field, ++index), diagnostics);
            }
            if (answer.empty()) continue;
            // emplace keeps the first question's number, so every later copy names the earliest
            // question that had the answer.
            auto [it, inserted] = seen[box].emplace(upperAsciiCopy(answer), number);
            if (!inserted)
                diagnostics.warning(
                    source.file, line, field,
                    "même réponse que la question " + std::to_string(it->second) + " (" + quoted(answer) + ")");
        }
    }
}
