// Which boxes of the form apply, by kind, hint mode and answer count, read
// as the builder reads them (any spelling it takes).

#include <gtest/gtest.h>

#include "atelier/model/form_state.h"

namespace {

// Kind and hint mode are stored as the given text, so the builder's spellings reach formState
// unchanged. The quiz gets that many copies of one question answered "R", three by default.
Document quiz(const char* kind, const char* hints, int questions = 3) {
    Document d = newDocument();
    d.settings[field::Kind] = std::string(kind);
    d.settings[field::HintMode] = std::string(hints);
    d.questions.assign(static_cast<std::size_t>(questions), Record{{field::Answer, std::string("R")}});
    return d;
}

TEST(FormState, BoxesFollowTheKindAndTheHintMode) {
    struct Case {
        const char* kind;
        const char* hints;
        bool text, hint, secondHint, answerPicture;
        const char* media;
        bool picturePreview, playButton;
    } cases[] = {
        {"texte", "aucun", true, false, false, false, "", false, false},
        {"texte", "indice", true, false, false, false, "", false, false},  // no hint label in a text quiz
        {"texte", "indice-et-message", true, true, true, false, "", false, false},
        {"Image", "Image_Réponse", false, false, false, true, "image", true, false},
        {"image", "1", false, false, false, true, "image", true, false},
        {"image", "tout-à-la-fin", false, true, false, false, "image", true, false},
        {"son", "2", false, true, false, false, "son", false, true},
        {"Vidéo", "indice-et-message", false, true, true, false, "video", false, true},
        {"video", "image-reponse", false, false, false, false, "video", false, true},  // no picture to swap
        {"roman", "beaucoup", true, false, false, false, "", false, false},            // unknown: as a new text quiz
    };
    for (const Case& c : cases) {
        // formState takes the document and the selected question's index; the second question is
        // selected here.
        const FormState s = formState(quiz(c.kind, c.hints), 1);
        const std::string name = std::string(c.kind) + " / " + c.hints;
        EXPECT_EQ(s.text, c.text) << name;
        EXPECT_EQ(s.hint, c.hint) << name;
        EXPECT_EQ(s.secondHint, c.secondHint) << name;
        EXPECT_EQ(s.answerPicture, c.answerPicture) << name;
        // The answer picture's preview goes with the answer picture box in every case.
        EXPECT_EQ(s.answerPicturePreview, c.answerPicture) << name;
        EXPECT_EQ(s.mediaField, c.media) << name;
        // The media box shows exactly when a media field name is given.
        EXPECT_EQ(s.media, *c.media != '\0') << name;
        EXPECT_EQ(s.picturePreview, c.picturePreview) << name;
        EXPECT_EQ(s.playButton, c.playButton) << name;
    }
    // Selecting question 0 of a video quiz makes the play button play video.
    EXPECT_TRUE(formState(quiz("vidéo", "aucun"), 0).playIsVideo);
}

TEST(FormState, TheListButtonsAndTheQuestionBoxesFollowTheSelection) {
    Document d = quiz("image", "image-réponse");
    d.settings[field::AnswersPerQuestion] = int64_t{2};
    // Of three questions, the first cannot move up and the last cannot move down. Two answers per
    // question enables the second answer box.
    const FormState first = formState(d, 0), last = formState(d, 2);
    EXPECT_TRUE(first.secondAnswer);
    EXPECT_FALSE(first.moveUp);
    EXPECT_TRUE(first.moveDown);
    EXPECT_TRUE(last.moveUp);
    EXPECT_FALSE(last.moveDown);
    // With no questions, index 0 selects nothing, so every per-question control is off.
    const FormState none = formState(quiz("image", "image-réponse", 0), 0);
    EXPECT_FALSE(none.answer || none.media || none.answerPicture || none.picturePreview || none.duplicate ||
                 none.remove || none.moveUp || none.moveDown);
}

}  // namespace
