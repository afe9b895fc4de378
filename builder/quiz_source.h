#pragma once
// A quiz as its author wrote it: the content the player will read, the
// reward codes, and per question the media files to embed. Texts are
// already code page 1252.

#include <filesystem>
#include <string>
#include <vector>

#include "builder/diagnostics.h"
#include "builder/source_format.h"
#include "content/content_format.h"
#include "content/quiz_extension.h"

struct MediaReference {
    std::string path;  // as written, relative to the quiz file; empty when absent
    int line = 0;
};

struct QuestionSource {
    int line = 0;  // the [[question]] header
    int answer1Line = 0;
    int answer2Line = 0;
    int labelLine = 0;             // field::Text; 0 when absent
    int hintLine = 0;              // field::Hint; 0 when absent
    MediaReference picture;        // field::Picture: picture quiz
    MediaReference answerPicture;  // field::AnswerPicture: hint mode 1
    MediaReference clip;           // field::Sound or field::Video
};

struct QuizSource {
    std::string file;              // the quiz file as named by the author
    std::filesystem::path folder;  // media paths are relative to it
    QuizContent content;
    std::vector<std::string> rewardCodes;   // one per score, 1 to the question count
    std::vector<QuestionSource> questions;  // parallel to content.questions
    QuizExtension extension;                // further accepted answers, judging options, the link
    int passMark = -1;  // field::PassMark: the percentage a learning platform counts as passed; -1 when none
};

// The value the builder writes into byte 0 of the content, never read by the player.
constexpr uint8_t DefaultLeadByte = 0;

// Reads and checks a quiz source file. Every problem found goes into
// `diagnostics`; the result is meaningful only when it holds no error.
QuizSource readQuizSource(const std::filesystem::path& file, const std::string& displayName, Diagnostics& diagnostics);

// The same from the file's bytes in any encoding the builder reads (UTF-8,
// UTF-16 with a byte-order mark, Windows-1252), with a note when not UTF-8.
QuizSource readQuizSourceBytes(std::string_view bytes, const std::string& displayName,
                               const std::filesystem::path& folder, Diagnostics& diagnostics);

// The same from TOML text already in memory, UTF-8 (tests, and --try).
QuizSource readQuizSourceText(std::string_view text, const std::string& displayName,
                              const std::filesystem::path& folder, Diagnostics& diagnostics);
