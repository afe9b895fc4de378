#pragma once
// Every change to the document is a command that knows how to take itself
// back. The factories check their indices against the document and give no
// command (nullptr) for one that does not apply.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atelier/model/document.h"

// Which record a field belongs to: the quiz's settings, or one question.
struct FieldTarget {
    static constexpr int Settings = -1;
    int question = Settings;
    bool operator==(const FieldTarget& other) const { return question == other.question; }
};

class Command {
public:
    virtual ~Command() = default;
    // Both return the question the change concerns, for the window to select
    // (-1: the settings or none).
    virtual int apply(Document& document) = 0;
    virtual int revert(Document& document) = 0;
    // Folds a later command into this one when both are one gesture (typing
    // in one box); true when `next` was taken in.
    virtual bool absorb(const Command& /*next*/) { return false; }
    // What the Édition menu says: "Annuler la saisie", ...
    virtual std::string name() const = 0;
};

using CommandPtr = std::unique_ptr<Command>;

CommandPtr addQuestion(const Document& document, int index, Record question);
CommandPtr duplicateQuestion(const Document& document, int index);
CommandPtr deleteQuestion(const Document& document, int index);
// The question at `from` ends up at `to`.
CommandPtr moveQuestion(const Document& document, int from, int to);
// An absent value removes the field. No command when nothing would change.
CommandPtr setField(const Document& document, FieldTarget target, const std::string& name,
                    std::optional<FieldValue> value);
// A media file name relative to the quiz's folder; '\' becomes '/' so the
// source reads the same on every system. An empty name removes the field.
CommandPtr setMedia(const Document& document, int question, const std::string& name, const std::string& relativePath);
// A media field's new file name, as gathering the media into the quiz's folder gives it.
struct MediaName {
    int question = 0;
    std::string field;
    std::string path;  // relative to the quiz's folder, '/' between folders
};
// Several media names changed as one step; no command when none changes.
CommandPtr renameMedia(const Document& document, const std::vector<MediaName>& names);
// Questions brought in from a spreadsheet or from files, inserted at `index`.
CommandPtr importQuestions(const Document& document, int index, std::vector<Record> questions);
