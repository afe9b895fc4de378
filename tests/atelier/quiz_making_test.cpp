// A quiz made from the document reads back, through the builder's extractor,
// as the document's content; a document with errors makes nothing.

#include <filesystem>

#include <gtest/gtest.h>

#include "atelier/model/document_file.h"
#include "atelier/model/quiz_making.h"
#include "builder/file_io.h"
#include "builder/picture_cache.h"
#include "builder/quiz_extract.h"
#include "builder/quiz_source.h"
#include "tests/support/scratch_folder.h"

namespace {

std::vector<uint8_t> player() {
    std::vector<uint8_t> bytes;
    readFileBytes(ZELTO_TEST_PLAYER, bytes);
    return bytes;
}

TEST(QuizMaking, TheImageHoldsTheEditedContent) {
    std::vector<uint8_t> template_ = player();
    if (template_.empty()) GTEST_SKIP() << "no player at " << ZELTO_TEST_PLAYER;
    std::filesystem::path folder = std::filesystem::path(ZELTO_SOURCE_DIR) / "examples" / "image";
    OpenedSource opened;
    std::string reason;
    ASSERT_TRUE(openDocument(folder / "quiz.toml", opened, reason)) << reason;
    opened.document.settings[field::Title] = std::string("Formes modifiées");

    MadeQuiz made = makeQuizImage(opened.document, "quiz.toml", folder, template_);
    for (const Diagnostic& p : made.diagnostics.items)
        if (p.severity == Severity::Error) ADD_FAILURE() << formatDiagnostic(p);
    ASSERT_FALSE(made.image.empty()) << made.failure;
    ExtractedQuiz back;
    ASSERT_TRUE(extractQuiz(made.image, back, reason)) << reason;
    Diagnostics ignored;
    QuizSource expected = readQuizSourceText(documentText(opened.document), "quiz.toml", folder, ignored);
    EXPECT_EQ(back.content, expected.content);
    EXPECT_EQ(back.content.title, "Formes modifi\xE9" "es");
    EXPECT_EQ(back.files.size(), 1 + opened.document.questions.size() * 2) << "the source, pictures, answer pictures";
}

TEST(QuizMaking, ADocumentWithErrorsMakesNothing) {
    Document d = newDocument();  // no title text, an empty answer: still a readable source
    d.settings.erase(field::Title);
    MadeQuiz made = makeQuizImage(d, "quiz.toml", {}, {1, 2, 3});
    EXPECT_TRUE(made.diagnostics.hasErrors());
    EXPECT_TRUE(made.image.empty());
}

}  // namespace

namespace {

TEST(QuizMaking, TheInputsKeyFollowsTheDocumentAndItsMediaFiles) {
    namespace fs = std::filesystem;
    ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    scratch.write("a.jpg", "one");
    Document d = newDocument();
    d.settings[field::Kind] = std::string("image");
    d.questions[0][field::Picture] = std::string("a.jpg");
    std::string first = quizInputsKey(d, folder);
    EXPECT_EQ(quizInputsKey(d, folder), first);
    scratch.write("a.jpg", "other bytes");
    EXPECT_NE(quizInputsKey(d, folder), first) << "a changed picture";
    std::string second = quizInputsKey(d, folder);
    d.settings[field::Title] = std::string("x");
    EXPECT_NE(quizInputsKey(d, folder), second) << "a changed field";
}

}  // namespace

namespace {

TEST(QuizMaking, ProgressCountsEveryMediaFileAndACancelledBuildMakesNothing) {
    std::vector<uint8_t> template_ = player();
    if (template_.empty()) GTEST_SKIP() << "no player at " << ZELTO_TEST_PLAYER;
    std::filesystem::path folder = std::filesystem::path(ZELTO_SOURCE_DIR) / "examples" / "image";
    OpenedSource opened;
    std::string reason;
    ASSERT_TRUE(openDocument(folder / "quiz.toml", opened, reason)) << reason;
    const int files = static_cast<int>(opened.document.questions.size()) * 2;  // pictures and answer pictures

    BuildProgress progress;
    MadeQuiz made = makeQuizImage(opened.document, "quiz.toml", folder, template_, BuildAids{&progress});
    EXPECT_FALSE(made.image.empty());
    EXPECT_EQ(progress.total, files);
    EXPECT_EQ(progress.done, files);
    EXPECT_EQ(percentDone(progress), 100);

    BuildProgress stopped;
    stopped.cancelled = true;
    made = makeQuizImage(opened.document, "quiz.toml", folder, template_, BuildAids{&stopped});
    EXPECT_TRUE(made.cancelled);
    EXPECT_TRUE(made.image.empty());
    EXPECT_TRUE(made.diagnostics.items.empty()) << "a stop is not a problem of the quiz";
    EXPECT_TRUE(made.failure.empty());
}

}  // namespace

namespace {

TEST(QuizMaking, AQuizMadeAgainWithItsFittedPicturesIsTheSame) {
    std::vector<uint8_t> template_ = player();
    if (template_.empty()) GTEST_SKIP() << "no player at " << ZELTO_TEST_PLAYER;
    std::filesystem::path folder = std::filesystem::path(ZELTO_SOURCE_DIR) / "examples" / "image";
    OpenedSource opened;
    std::string reason;
    ASSERT_TRUE(openDocument(folder / "quiz.toml", opened, reason)) << reason;
    MadeQuiz without = makeQuizImage(opened.document, "quiz.toml", folder, template_);

    FittedPictureCache pictures;
    MadeQuiz first = makeQuizImage(opened.document, "quiz.toml", folder, template_, BuildAids{nullptr, &pictures});
    std::size_t fitted = pictures.entries();
    EXPECT_GT(fitted, 0u);
    MadeQuiz again = makeQuizImage(opened.document, "quiz.toml", folder, template_, BuildAids{nullptr, &pictures});
    EXPECT_EQ(pictures.entries(), fitted);
    EXPECT_EQ(first.image, without.image);
    EXPECT_EQ(again.image, without.image);
}

}  // namespace
