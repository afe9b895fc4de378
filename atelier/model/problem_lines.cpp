/*
 * Builds the problems pane's lines from the builder's diagnostics. In each question diagnostic,
 * the field's own value is cut out of the message and replaced by Hole. Diagnostics that differ
 * only by that value then share one Cause and join one Group. oneLine writes a group either with
 * the value put back, or with the value removed and the questions and first values listed.
 * firstStepMissing comes first and hides the diagnostics it already covers, and errors are moved
 * ahead of warnings.
 */
#include "atelier/model/problem_lines.h"

#include <algorithm>

#include "atelier/model/import_plan.h"

namespace {

constexpr std::size_t NamesShown = 3;
constexpr char Hole[] = "\x01";  // where a question's own value stood in a message

// A cause, the same for every question it concerns: the field, and the
// message with the field's own value (a file name, an answer) taken out.
struct Cause {
    Severity severity;
    std::string field;
    int item;
    std::string message;  // with Hole where the value was
    bool operator==(const Cause& other) const {
        return severity == other.severity && field == other.field && item == other.item && message == other.message;
    }
};

struct Group {
    Cause cause;
    std::vector<int> questions;
    // One value per diagnostic whose message held it, in the order found, so the values follow the
    // group's questions.
    std::vector<std::string> values;
    SourcePlace first;
};

std::string valueOf(const Document& d, const SourcePlace& place) {
    // question is 1-based; 0 or a number past the end gives an empty value, which leaves the
    // message untouched when grouping.
    if (place.question < 1 || place.question > static_cast<int>(d.questions.size())) return {};
    return fieldText(d.questions[static_cast<std::size_t>(place.question - 1)], place.field);
}

std::string severityWord(Severity severity) { return severity == Severity::Error ? "Erreur" : "Attention"; }

// The remedy the atelier offers for a cause, after the builder's words.
std::string remedyFor(const Cause& cause) {
    // Only the Codes field as a whole (item 0) has a remedy; every other cause gets nothing
    // appended.
    if (cause.field == field::Codes && cause.item == 0)
        return " — Remplir (à droite) complète les codes ; une case Codes vide fait un quiz sans codes.";
    return {};
}

std::string oneLine(const Group& group) {
    const Cause& cause = group.cause;
    std::string text = severityWord(cause.severity) + " : ";
    // With one question, or a settings diagnostic with none, the hole is filled with the first
    // value, so the builder's message reads as it was, after its place.
    if (group.questions.size() <= 1) {
        const std::string where = placeText(group.first);
        std::string message = cause.message;
        if (const std::size_t at = message.find(Hole); at != std::string::npos && !group.values.empty())
            message.replace(at, 1, group.values.front());
        return text + (where.empty() ? "" : visibleText(where) + " : ") + visibleText(message) + remedyFor(cause);
    }
    // Several questions: the message without the value, then the questions and their values.
    std::string message = cause.message;
    // The placeholder forms are tried in this order and only the first one found is cut, so a
    // message ending in " : " plus the hole loses the colon with it.
    for (const char* placeholder : {" : \x01", " « \x01 »", Hole})
        if (const std::size_t at = message.find(placeholder); at != std::string::npos) {
            message.erase(at, std::string(placeholder).size());
            break;
        }
    text += cause.field.empty() ? "" : visibleText(cause.field) + " : ";
    text += visibleText(message) + " : " + questionList(group.questions);
    if (!group.values.empty()) {
        std::string names;
        // At most NamesShown values are listed, with an ellipsis marking more: five files give the
        // first three and "…".
        for (std::size_t i = 0; i < group.values.size() && i < NamesShown; ++i)
            names += (i ? ", " : "") + group.values[i];
        if (group.values.size() > NamesShown) names += "…";
        text += " (" + visibleText(names) + ")";
    }
    return text + remedyFor(cause);
}

}  // namespace

std::string questionList(const std::vector<int>& numbers) {
    std::string text = numbers.size() == 1 ? "question " : "questions ";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? " et " : ", ") + std::to_string(numbers[i]);
    return text;
}

std::optional<ProblemLine> firstStepMissing(const Document& d) {
    // all_of is true on an empty list, so a quiz with no question row at all counts as having
    // none, and its place then points at question 0.
    const bool noQuestion = std::all_of(d.questions.begin(), d.questions.end(), isBlankQuestion);
    if (noQuestion)
        return ProblemLine{Severity::Error,
                           "À faire d'abord : des questions. Déposez des photos sur la liste, importez un tableau "
                           "(Fichier > Importer) ou écrivez une réponse.",
                           SourcePlace(d.questions.empty() ? 0 : 1, field::Answer)};
    if (fieldText(d.settings, field::Title).empty())
        return ProblemLine{Severity::Error, "À faire d'abord : un titre. Écrivez-le dans la case Titre, à droite.",
                           SourcePlace(field::Title)};
    return std::nullopt;
}

std::vector<ProblemLine> problemLines(const Diagnostics& found, const Document& d) {
    std::vector<ProblemLine> lines;
    const std::optional<ProblemLine> first = firstStepMissing(d);
    if (first) lines.push_back(*first);
    std::vector<Group> groups;
    for (const Diagnostic& diagnostic : found.items) {
        const SourcePlace& place = diagnostic.place;
        // What the first step says already: the missing title, or the blank question's own problems.
        if (first && (first->place.question == 0 ? place.question == 0 && place.field == first->place.field
                                                 : place.question > 0))
            continue;
        const std::string value = valueOf(d, place);
        std::string message = diagnostic.message;
        // Only the first occurrence of the value is replaced, and an empty value never is, since
        // finding an empty string would match at position 0.
        if (const std::size_t at = value.empty() ? std::string::npos : message.find(value); at != std::string::npos)
            message.replace(at, value.size(), Hole);
        Cause cause{diagnostic.severity, place.field, place.item, message};
        // Only question diagnostics merge, and only into a group that already has questions; each
        // settings diagnostic keeps a group of its own.
        auto same = place.question > 0
                        ? std::find_if(groups.begin(), groups.end(),
                                       [&](const Group& g) { return g.cause == cause && !g.questions.empty(); })
                        : groups.end();
        if (same == groups.end()) {
            groups.push_back(Group{cause, {}, {}, place});
            same = std::prev(groups.end());
        }
        if (place.question > 0) same->questions.push_back(place.question);
        if (message.find(Hole) != std::string::npos) same->values.push_back(value);
    }
    // Errors first, then warnings, each in the order found.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        // Anything that is not an error sorts as a warning; stable_sort keeps the order within
        // each kind.
        return a.cause.severity == Severity::Error && b.cause.severity != Severity::Error;
    });
    for (const Group& group : groups) lines.push_back(ProblemLine{group.cause.severity, oneLine(group), group.first});
    return lines;
}
