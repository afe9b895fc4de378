#pragma once
// Menu commands and control ids of the atelier's main window, written once
// for the window, its resources and the end-to-end tests.

enum AtelierId : int {
    // Fichier
    IdFileNew = 100,
    IdFileOpen,
    IdFileSave,
    IdFileSaveAs,
    IdFileImport,
    IdFileBuild,
    IdFileQuit,
    IdFileBuildPage,
    IdFileBuildScorm,
    // Édition
    IdEditUndo = 200,
    IdEditRedo,
    IdQuestionAdd,
    IdQuestionDuplicate,
    IdQuestionDelete,
    IdQuestionUp,
    IdQuestionDown,
    // Quiz
    IdQuizTry = 300,
    IdQuizTryInBrowser,
    // Fichier > Fichiers récents: IdRecentFile + index
    IdRecentFile = 400,
    // Aide
    IdHelpGuide = 500,
    IdHelpAbout,

    // Controls
    IdQuestionList = 1000,
    IdProblems,
    IdTryBox,
    IdTryVerdict,
    IdColourButton,
    IdFillCodes,
    IdMediaChoose,
    IdAnswerPictureChoose,
    IdCancelBuild,
    IdColourSwatch,
    IdPicturePreview,
    IdAnswerPicturePreview,
    IdMediaOpen,

    // Bound form boxes (see form_fields.h)
    IdKind = 1100,
    IdTitle,
    IdSubtitle,
    IdAuthor,
    IdAnswersPerQuestion,
    IdCaption1,
    IdCaption2,
    IdHintMode,
    IdColour,
    IdCodes,
    IdAnswer,
    IdAnswer2,
    IdText,
    IdHint,
    IdHint2,
    IdMedia,
    IdAnswerPicture,
    IdAccents,
    IdTypography,
    IdLink,
    IdPassMark,
};

// The main window's timers.
enum AtelierTimer : unsigned {
    CheckTimer = 1,  // the validation, this long after the last change:
    RecoveryTimer,   // the recovery copy, while there is unsaved work
    ProgressTimer,   // the build strip, while a quiz is made
};
constexpr unsigned CheckDelayMs = 400;
