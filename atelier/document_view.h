#pragma once
// What the window's parts show, handed down to them on every refresh: the
// document, the selected question and where the quiz's media names lead.
// Portable: no window in it.

#include <filesystem>
#include <string>

#include "atelier/model/document.h"
#include "builder/file_io.h"

struct DocumentView {
    const Document& document;
    int selected = 0;              // the question shown in the form (0-based)
    std::filesystem::path folder;  // the quiz's, where its media names lead
    std::string mediaField;        // the kind's media field; "" for a text quiz

    int count() const { return static_cast<int>(document.questions.size()); }
    // The selected question; none when the quiz has none.
    const Record* question() const {
        return selected >= 0 && selected < count() ? &document.questions[selected] : nullptr;
    }
    std::filesystem::path mediaPath(const std::string& name) const { return folder / pathFromUtf8(name); }
};
