/*
 * Makes the undoable edits of a quiz document: apply changes it, revert takes the change back, and
 * both return the question index to select, or -1 for none. The public factories check their
 * indices against the document as it is when called and return nullptr for an edit that cannot or
 * need not be made. Commands hold indices, not pointers, so each must be applied or reverted
 * against the document in the state it was made for.
 */
#include "atelier/model/commands.h"

#include <algorithm>

namespace {

bool validIndex(const Document& d, int index) { return index >= 0 && index < static_cast<int>(d.questions.size()); }

class InsertQuestions : public Command {
public:
    InsertQuestions(int index, std::vector<Record> questions, std::string name)
        : index_(index), questions_(std::move(questions)), name_(std::move(name)) {}
    int apply(Document& d) override {
        d.questions.insert(d.questions.begin() + index_, questions_.begin(), questions_.end());
        return index_;
    }
    // Removes exactly as many questions as were inserted; the selection is clamped to the last
    // remaining: reverting 3 imported at index 4 leaves 4 questions and selects min(4, 3) = 3, or
    // -1 if none remain.
    int revert(Document& d) override {
        auto first = d.questions.begin() + index_;
        d.questions.erase(first, first + static_cast<std::ptrdiff_t>(questions_.size()));
        return std::min(index_, static_cast<int>(d.questions.size()) - 1);
    }
    std::string name() const override { return name_; }

private:
    int index_;
    std::vector<Record> questions_;
    std::string name_;
};

class DeleteQuestion : public Command {
public:
    explicit DeleteQuestion(int index) : index_(index) {}
    // Keeps a copy of the removed record so revert can restore it at the same index; deleting the
    // last question selects the new last, and deleting the only one gives -1.
    int apply(Document& d) override {
        removed_ = d.questions[index_];
        d.questions.erase(d.questions.begin() + index_);
        return std::min(index_, static_cast<int>(d.questions.size()) - 1);
    }
    int revert(Document& d) override {
        d.questions.insert(d.questions.begin() + index_, removed_);
        return index_;
    }
    std::string name() const override { return "la suppression"; }

private:
    int index_;
    Record removed_;
};

class MoveQuestion : public Command {
public:
    MoveQuestion(int from, int to) : from_(from), to_(to) {}
    int apply(Document& d) override { return move(d, from_, to_); }
    int revert(Document& d) override { return move(d, to_, from_); }
    std::string name() const override { return "le déplacement"; }

private:
    // `to` is a position after the removal: moving 1 to 3 in a, b, c, d, e gives a, c, d, b, e,
    // and move(3, 1) restores the order.
    static int move(Document& d, int from, int to) {
        Record moving = std::move(d.questions[from]);
        d.questions.erase(d.questions.begin() + from);
        d.questions.insert(d.questions.begin() + to, std::move(moving));
        return to;
    }
    int from_;
    int to_;
};

class SetField : public Command {
public:
    SetField(FieldTarget target, std::string field, std::optional<FieldValue> before, std::optional<FieldValue> after,
             std::string name)
        : target_(target),
          field_(std::move(field)),
          before_(std::move(before)),
          after_(std::move(after)),
          name_(std::move(name)) {}
    int apply(Document& d) override { return put(d, after_); }
    int revert(Document& d) override { return put(d, before_); }
    // When a later edit of the same field of the same target is offered, this command keeps its
    // own before_ and takes the later after_, so one revert returns to the value before the first.
    bool absorb(const Command& next) override {
        const auto* other = dynamic_cast<const SetField*>(&next);
        if (!other || !(other->target_ == target_) || other->field_ != field_) return false;
        after_ = other->after_;
        return true;
    }
    std::string name() const override { return name_; }

private:
    // An empty value means the field is absent, so reverting to a missing before_ erases the
    // field.
    int put(Document& d, const std::optional<FieldValue>& value) {
        Record& record = target_.question == FieldTarget::Settings ? d.settings : d.questions[target_.question];
        if (value)
            record[field_] = *value;
        else
            record.erase(field_);
        return target_.question;
    }
    FieldTarget target_;
    std::string field_;
    std::optional<FieldValue> before_;
    std::optional<FieldValue> after_;
    std::string name_;
};

// Steps taken as one: applied in order, taken back in reverse. They concern
// several questions, so none is selected for them.
class Steps : public Command {
public:
    Steps(std::vector<CommandPtr> steps, std::string name) : steps_(std::move(steps)), name_(std::move(name)) {}
    int apply(Document& d) override {
        for (CommandPtr& step : steps_) step->apply(d);
        return -1;
    }
    int revert(Document& d) override {
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) (*step)->revert(d);
        return -1;
    }
    std::string name() const override { return name_; }

private:
    std::vector<CommandPtr> steps_;
    std::string name_;
};

const Record* recordOf(const Document& d, FieldTarget target) {
    if (target.question == FieldTarget::Settings) return &d.settings;
    return validIndex(d, target.question) ? &d.questions[target.question] : nullptr;
}

// An unknown target, an empty field name or a value equal to the current one gives no command.
CommandPtr makeSetField(const Document& d, FieldTarget target, const std::string& name, std::optional<FieldValue> value,
                        const char* commandName) {
    const Record* record = recordOf(d, target);
    if (!record || name.empty()) return nullptr;
    std::optional<FieldValue> before = fieldValue(*record, name);
    if (before == value) return nullptr;
    return std::make_unique<SetField>(target, name, std::move(before), std::move(value), commandName);
}

}  // namespace

// `index` may equal the count, which appends after the last question.
CommandPtr addQuestion(const Document& d, int index, Record question) {
    if (index < 0 || index > static_cast<int>(d.questions.size())) return nullptr;
    return std::make_unique<InsertQuestions>(index, std::vector<Record>{std::move(question)}, "l'ajout");
}

CommandPtr duplicateQuestion(const Document& d, int index) {
    if (!validIndex(d, index)) return nullptr;
    return std::make_unique<InsertQuestions>(index + 1, std::vector<Record>{d.questions[index]}, "la copie");
}

CommandPtr deleteQuestion(const Document& d, int index) {
    if (!validIndex(d, index)) return nullptr;
    return std::make_unique<DeleteQuestion>(index);
}

CommandPtr moveQuestion(const Document& d, int from, int to) {
    if (!validIndex(d, from) || !validIndex(d, to) || from == to) return nullptr;
    return std::make_unique<MoveQuestion>(from, to);
}

CommandPtr setField(const Document& d, FieldTarget target, const std::string& name, std::optional<FieldValue> value) {
    return makeSetField(d, target, name, std::move(value), "la saisie");
}

// Only names in MediaFields are accepted; a path like media\a.png is stored as media/a.png, and an
// empty path clears the field.
CommandPtr setMedia(const Document& d, int question, const std::string& name, const std::string& relativePath) {
    if (std::find(MediaFields.begin(), MediaFields.end(), name) == MediaFields.end()) return nullptr;
    std::string path = relativePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::optional<FieldValue> value;
    if (!path.empty()) value = FieldValue(path);
    return makeSetField(d, FieldTarget{question}, name, std::move(value), "le choix du média");
}

CommandPtr renameMedia(const Document& d, const std::vector<MediaName>& names) {
    std::vector<CommandPtr> steps;
    Document after = d;  // each step is made against the document as the earlier ones leave it
    for (const MediaName& name : names) {
        // Empty paths and renames that change nothing are skipped; if no step remains there is no
        // command. Steps change only the copy here.
        if (name.path.empty()) continue;
        CommandPtr step = setMedia(after, name.question, name.field, name.path);
        if (!step) continue;
        step->apply(after);
        steps.push_back(std::move(step));
    }
    if (steps.empty()) return nullptr;
    return std::make_unique<Steps>(std::move(steps), "le rassemblement des médias");
}

CommandPtr importQuestions(const Document& d, int index, std::vector<Record> questions) {
    // An empty batch gives no command.
    if (index < 0 || index > static_cast<int>(d.questions.size()) || questions.empty()) return nullptr;
    return std::make_unique<InsertQuestions>(index, std::move(questions), "l'importation");
}
