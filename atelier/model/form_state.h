#pragma once
// Which parts of the atelier's form apply to the document as it stands: the
// boxes a question of this kind and hint mode uses, its media field, the
// previews and the play button, and what the list's buttons may do. The
// window applies it; the rules live here, read as the builder reads them.

#include <string>

#include "atelier/model/document.h"

struct FormState {
    bool answer = false;
    bool secondAnswer = false;  // the second answer box, and its caption among the settings
    bool text = false;
    bool hint = false;
    bool secondHint = false;
    bool media = false;
    bool answerPicture = false;
    std::string mediaField;  // the kind's media field, "" for a text quiz
    bool picturePreview = false;
    bool answerPicturePreview = false;
    bool playButton = false;   // a sound or a video to open
    bool playIsVideo = false;  // "Regarder" rather than "Écouter"
    bool duplicate = false;
    bool remove = false;
    bool moveUp = false;
    bool moveDown = false;
};

bool operator==(const FormState& a, const FormState& b);

// For the question at index `selected` (0-based) of the document.
FormState formState(const Document& document, int selected);
