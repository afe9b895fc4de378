/*
 * Works out, from the document's kind, its hint mode and its answers-per-question setting, which
 * form parts and list buttons apply to the selected question. An index outside the question list
 * turns off everything tied to a question, but keeps the settings-level items such as the second
 * answer caption and the media field name.
 */
#include "atelier/model/form_state.h"

#include <tuple>

#include "content/quiz.h"

namespace {

// Every member must be listed here: a member left out would be ignored by operator==.
auto tied(const FormState& s) {
    return std::tie(s.answer, s.secondAnswer, s.text, s.hint, s.secondHint, s.media, s.answerPicture, s.mediaField,
                    s.picturePreview, s.answerPicturePreview, s.playButton, s.playIsVideo, s.duplicate, s.remove,
                    s.moveUp, s.moveDown);
}

}  // namespace

bool operator==(const FormState& a, const FormState& b) { return tied(a) == tied(b); }

FormState formState(const Document& document, int selected) {
    const int kind = documentKind(document);
    const FieldsInUse use = fieldsInUse(kind, documentHintMode(document));
    const int count = static_cast<int>(document.questions.size());
    const bool question = selected >= 0 && selected < count;
    FormState state;
    state.answer = question;
    state.secondAnswer = twoAnswers(fieldText(document.settings, field::AnswersPerQuestion));
    state.text = use.text && question;
    state.hint = use.hint && question;
    state.secondHint = use.secondHint && question;
    state.mediaField = use.media;
    state.media = *use.media && question;
    state.answerPicture = use.answerPicture && question;
    state.picturePreview = kind == KindPicture && question;
    state.answerPicturePreview = state.answerPicture;
    state.playButton = (kind == KindSound || kind == KindVideo) && question;
    state.playIsVideo = kind == KindVideo;
    state.duplicate = question;
    state.remove = question;
    // With 3 questions and selected 2, moveUp is true and moveDown is false, since 2 + 1 < 3
    // fails.
    state.moveUp = question && selected > 0;
    state.moveDown = question && selected + 1 < count;
    return state;
}
