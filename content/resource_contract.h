#pragma once
// What the player, the builder and the tests agree on about a quiz
// executable: the resource types and ids, the player's own resource ids, the
// control identifiers of both panels, and the version. Written once, here.
//
// The resource script includes this file too: it sees only the macros.

#define ZELTO_VERSION_MAJOR 2
#define ZELTO_VERSION_MINOR 1
#define ZELTO_VERSION_PATCH 4
#define ZELTO_VERSION_TEXT "2.1.4"

// The player's own resources.
#define IDD_QUESTION_PANEL 1001
#define IDD_HEADER_PANEL 1002
#define IDC_HAND_CURSOR 1003
#define IDI_PLAY 1004
#define IDI_STOP 1005

#ifndef RC_INVOKED

#include <cstdint>

// The quiz's resources, added to a copy of the player by the builder.
constexpr char PatchType[] = "PATCH";
constexpr char ImgType[] = "IMG";
constexpr int QuizContentId = 104;          // "PATCH": the content, LZW-coded
constexpr int RewardCodesId = 105;          // "PATCH": the reward codes, LZW-coded
constexpr int QuizExtensionId = 106;        // "PATCH": optional judging options, answers, link (quiz_extension.h)
constexpr int QuestionMediaBaseId = 400;    // "IMG" + q: picture or clip of question q
constexpr int AnswerPictureBaseId = 10400;  // "IMG" + q: answer picture of question q

// Question panel controls. Controls are found by this arithmetic, never by
// stored handles.
constexpr int NumberLabelId = 153;        // shared by every number label
constexpr int CaptionLabelId = 156;       // shared by the answer-column captions
constexpr int QuestionLabelId = 3000;     // shared by the question labels of a text quiz
constexpr int AnswerBoxBaseId = 4000;     // + AnswerSlot
constexpr int VerdictLabelBaseId = 5000;  // + AnswerSlot: always the box identifier + 1000
constexpr int VerdictOffset = VerdictLabelBaseId - AnswerBoxBaseId;
constexpr int PlayButtonBaseId = 6000;    // + question
constexpr int StopButtonBaseId = 7000;    // + question
constexpr int HintLabelBaseId = 8000;     // + question
constexpr int PlayerHostId = 9900;        // the media player's host window
constexpr int PictureLabelBaseId = 9900;  // + question (never beside the player host)

// Header panel controls; judging writes the score and the reward code.
enum HeaderControl : int {
    HeaderLinkId = 24,
    HeaderById = 25,
    HeaderAuthorId = 26,
    HeaderSaveId = 27,
    HeaderSubtitleId = 28,
    HeaderTitleId = 29,
    HeaderCodeId = 30,
    HeaderCodeCaptionId = 31,
    HeaderScoreId = 32,
    HeaderScoreLineId = 120,
    HeaderLeftLineId = 121,
    HeaderRightLineId = 122,
};

// AnswerSlot of box j (1-based) of question q.
inline int answerSlot(int question, int box, int answersPerQuestion) {
    return (question - 1) * answersPerQuestion + box;
}

// The question (0-based) and the box (1 or 2) an answer box identifier
// stands for. With two boxes per question odd slots are first boxes; any
// count other than 2 is taken as one box per question.
struct BoxPlace {
    int questionIndex;
    int box;
};
inline BoxPlace boxPlace(int editId, int answersPerQuestion) {
    if (answersPerQuestion == 2) return {(editId - 3999) / 2 - 1, editId % 2 == 0 ? 2 : 1};
    return {editId - 4001, 1};
}

#endif  // RC_INVOKED
