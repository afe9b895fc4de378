/*
 * Runs commands on the document it owns and keeps them in one list, with position_ splitting the
 * applied steps from the redoable ones. modified() compares position_ with the position saved_
 * recorded at the last save, rather than comparing documents.
 */
#include "atelier/model/history.h"

bool History::run(CommandPtr command, Gesture gesture, int* question) {
    if (!command) return false;
    int concerned = command->apply(document_);
    if (question) *question = concerned;
    // A keystroke folds only while typing is still open, nothing waits to be redone, and the last
    // command takes it in. Undo, redo and markSaved close typing, so the next keystroke starts its
    // own step.
    bool folded = gesture == Gesture::Typing && typingOpen_ && position_ > 0 && position_ == done_.size() &&
                  done_[position_ - 1]->absorb(*command);
    if (!folded) {
        // A new step drops the redo branch. If the save point lay in that branch, it can no longer
        // be reached, so the document stays modified from then on.
        if (saved_ && *saved_ > position_) saved_.reset();
        done_.resize(position_);
        done_.push_back(std::move(command));
        ++position_;
    }
    typingOpen_ = gesture == Gesture::Typing;
    return true;
}

bool History::undo(int* question) {
    if (!canUndo()) return false;
    int concerned = done_[--position_]->revert(document_);
    if (question) *question = concerned;
    typingOpen_ = false;
    return true;
}

bool History::redo(int* question) {
    if (!canRedo()) return false;
    int concerned = done_[position_++]->apply(document_);
    if (question) *question = concerned;
    typingOpen_ = false;
    return true;
}

std::string History::undoName() const { return canUndo() ? done_[position_ - 1]->name() : std::string(); }
std::string History::redoName() const { return canRedo() ? done_[position_]->name() : std::string(); }
