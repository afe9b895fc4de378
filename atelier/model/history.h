#pragma once
// The document with its undo and redo stacks, and whether it differs from
// what was last saved.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "atelier/model/commands.h"

enum class Gesture {
    Single,  // its own undo step
    Typing,  // folded into the previous command when that one is the same box's typing
};

class History {
public:
    explicit History(Document document = newDocument()) : document_(std::move(document)) {}

    const Document& document() const { return document_; }

    // Applies the command and makes it the next undo step; false (and
    // nothing changes) for no command. Returns the question concerned.
    bool run(CommandPtr command, Gesture gesture = Gesture::Single, int* question = nullptr);
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < done_.size(); }
    bool undo(int* question = nullptr);
    bool redo(int* question = nullptr);
    // The names of the next steps, for the menu ("la saisie", ...); empty when none.
    std::string undoName() const;
    std::string redoName() const;

    bool modified() const { return !saved_ || *saved_ != position_; }
    void markSaved() {
        saved_ = position_;
        typingOpen_ = false;
    }
    // The document differs from every file (work recovered after a crash).
    void markUnsaved() { saved_.reset(); }

private:
    Document document_;
    std::vector<CommandPtr> done_;
    std::size_t position_ = 0;              // commands before it are applied
    std::optional<std::size_t> saved_ = 0;  // none once the saved state can no longer be reached
    bool typingOpen_ = false;               // the last step may take in more typing
};
