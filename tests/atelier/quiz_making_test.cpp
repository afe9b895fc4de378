// A quiz made from the document reads back, through the builder's extractor,
// as the document's content; a document with errors makes nothing; progress
// counts the media and a cancelled making stops; fitted pictures kept from
// one making to the next give the same quiz.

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

namespace fs = std::filesystem;

// The picture example, opened as the atelier opens it, and the player to make it with.
class PictureExample : public testing::Test {
protected:
    // The player's path is fixed at build time. If it cannot be read, the test is skipped rather
    // than failed. The example quiz must open the way the atelier opens it.
    void SetUp() override {
        readFileBytes(ZELTO_TEST_PLAYER, player);
        if (player.empty()) GTEST_SKIP() << "no player at " << ZELTO_TEST_PLAYER;
        std::string reason;
        ASSERT_TRUE(openDocument(folder / "quiz.toml", opened, reason)) << reason;
    }
    // The materials point at the fixture's own player bytes, so they stay valid for the whole
    // call. The example folder is where relative media names are looked up.
    MadeQuiz make(const BuildAids& aids = {}) const {
        OutputMaterials materials;
        materials.player = &player;
        return makeQuizOutput(opened.document, "quiz.toml", folder, QuizOutput::Executable, materials, aids);
    }

    const fs::path folder = fs::path(ZELTO_SOURCE_DIR) / "examples" / "image";
    std::vector<uint8_t> player;
    OpenedSource opened;
};

TEST_F(PictureExample, TheImageHoldsTheEditedContent) {
    // Only the document in memory is edited. The file on disk keeps its old title.
    opened.document.settings[field::Title] = std::string("Formes modifiées");
    MadeQuiz made = make();
    // Only errors fail the test. Warnings from the example are allowed.
    for (const Diagnostic& p : made.diagnostics.items)
        if (p.severity == Severity::Error) ADD_FAILURE() << formatDiagnostic(p);
    ASSERT_FALSE(made.bytes.empty()) << made.failure;
    ExtractedQuiz back;
    std::string reason;
    ASSERT_TRUE(extractQuiz(made.bytes, back, reason)) << reason;
    Diagnostics ignored;
    // The expected content is what the builder reads from the same document's text, so the made
    // quiz must hold the edited document, not the file on disk.
    QuizSource expected = readQuizSourceText(documentText(opened.document), "quiz.toml", folder, ignored);
    EXPECT_EQ(back.content, expected.content);
    // The title is compared as the bytes the quiz stores, written with an escape, not as the UTF-8
    // literal set above.
    EXPECT_EQ(back.content.title, "Formes modifi\351es");
    // One stored source plus a picture and an answer picture per question: with four questions, 1
    // + 4 × 2 = 9 files.
    EXPECT_EQ(back.files.size(), 1 + opened.document.questions.size() * 2) << "the source, pictures, answer pictures";
}

TEST_F(PictureExample, ProgressCountsEveryMediaFileAndACancelledMakingMakesNothing) {
    // With the example's four questions, 4 × 2 = 8 media files are counted.
    const int files = static_cast<int>(opened.document.questions.size()) * 2;  // pictures and answer pictures
    BuildProgress progress;
    // The first member of BuildAids is the progress record. After a full making, total and done
    // are equal and percentDone reports 100.
    MadeQuiz made = make(BuildAids{&progress});
    EXPECT_FALSE(made.bytes.empty());
    EXPECT_EQ(progress.total, files);
    EXPECT_EQ(progress.done, files);
    EXPECT_EQ(percentDone(progress), 100);

    BuildProgress stopped;
    // The stop is asked for before making starts. It is reported only through made.cancelled, with
    // no bytes, no diagnostics and no failure text.
    stopped.cancelled = true;
    made = make(BuildAids{&stopped});
    EXPECT_TRUE(made.cancelled);
    EXPECT_TRUE(made.bytes.empty());
    EXPECT_TRUE(made.diagnostics.items.empty()) << "a stop is not a problem of the quiz";
    EXPECT_TRUE(made.failure.empty());
}

TEST_F(PictureExample, AQuizMadeAgainWithItsFittedPicturesIsTheSame) {
    // A making without the cache gives the reference bytes.
    MadeQuiz without = make();
    FittedPictureCache pictures;
    // The second member of BuildAids is the picture cache. The first making fills it.
    MadeQuiz first = make(BuildAids{nullptr, &pictures});
    std::size_t fitted = pictures.entries();
    EXPECT_GT(fitted, 0u);
    MadeQuiz again = make(BuildAids{nullptr, &pictures});
    // The second making finds every fitted picture already there, so the entry count stays the
    // same. All three outputs must be byte-identical.
    EXPECT_EQ(pictures.entries(), fitted) << "nothing fitted the second time";
    EXPECT_EQ(first.bytes, without.bytes);
    EXPECT_EQ(again.bytes, without.bytes);
}

TEST_F(PictureExample, NeverReplacesItsSourceOrItsMediaAsZeltoBuildDoesNot) {
    MadeQuiz made = make();
    ASSERT_FALSE(made.bytes.empty()) << made.failure;
    const fs::path source = folder / "quiz.toml";
    // refuseMadeOutput returns a reason when the chosen output path is the quiz's source or one of
    // made.media, and an empty string when the path may be written. Each reason is found by
    // substring.
    EXPECT_NE(refuseMadeOutput(made, source, source, QuizOutput::Executable)
                  .find("quiz.toml est la source du quiz : il ne sera pas remplac"),
              std::string::npos);
    EXPECT_NE(refuseMadeOutput(made, source, folder / "carre-reponse.jpg", QuizOutput::Executable)
                  .find("carre-reponse.jpg est un m\u00e9dia du quiz (question 2)"),
              std::string::npos);
    EXPECT_EQ(refuseMadeOutput(made, source, folder / "formes-nouveau.exe", QuizOutput::Executable), "");
    // With no source path, only the media are protected, and a new file name is still allowed.
    EXPECT_EQ(refuseMadeOutput(made, {}, folder / "formes-nouveau.exe", QuizOutput::Executable), "")
        << "a quiz never saved has no source to protect";
}

TEST(QuizMaking, ADocumentWithErrorsMakesNothing) {
    // Erasing the title leaves a readable source that checking rejects.
    Document d = newDocument();  // no title text, an empty answer: still a readable source
    d.settings.erase(field::Title);
    const std::vector<uint8_t> notAPlayer{1, 2, 3};
    OutputMaterials materials;
    materials.player = &notAPlayer;
    // The three bytes could never be a player, yet the result is empty because the errors stop the
    // making first.
    MadeQuiz made = makeQuizOutput(d, "quiz.toml", {}, QuizOutput::Executable, materials);
    EXPECT_TRUE(made.diagnostics.hasErrors());
    EXPECT_TRUE(made.bytes.empty());
}

TEST(QuizMaking, TheSameDocumentMakesAPageAndAPackageAndNamesItsMedia) {
    const fs::path folder = fs::path(ZELTO_SOURCE_DIR) / "examples" / "image";
    OpenedSource opened;
    std::string reason;
    ASSERT_TRUE(openDocument(folder / "quiz.toml", opened, reason)) << reason;
    // A web page and a SCORM package take no player. Each output is checked by its own recognizer.
    for (QuizOutput output : {QuizOutput::WebPage, QuizOutput::ScormPackage}) {
        OutputMaterials materials;
        materials.answersName = "formes";
        MadeQuiz made = makeQuizOutput(opened.document, "quiz.toml", folder, output, materials);
        EXPECT_FALSE(made.diagnostics.hasErrors());
        EXPECT_EQ(output == QuizOutput::WebPage ? isZeltoWebPage(made.bytes) : isZeltoScormPackage(made.bytes), true);
        EXPECT_EQ(made.questionCount, 4);
        // made.media lists every medium with its path. sameFile compares the files themselves, not
        // how their paths are spelt.
        ASSERT_EQ(made.media.size(), 8u) << "four pictures and four answer pictures";
        EXPECT_TRUE(sameFile(made.media[0].path, folder / "cercle.jpg"));
    }
}

TEST(QuizMaking, TheInputsKeyFollowsTheDocumentAndItsMediaFiles) {
    ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    scratch.write("a.jpg", "one");
    Document d = newDocument();
    d.settings[field::Kind] = std::string("image");
    d.questions[0][field::Picture] = std::string("a.jpg");
    std::string first = quizInputsKey(d, folder);
    // The key is stable while nothing changes.
    EXPECT_EQ(quizInputsKey(d, folder), first);
    // Rewriting a.jpg with other bytes changes the key even though the document is untouched.
    // Changing a setting changes it as well.
    scratch.write("a.jpg", "other bytes");
    EXPECT_NE(quizInputsKey(d, folder), first) << "a changed picture";
    std::string second = quizInputsKey(d, folder);
    d.settings[field::Title] = std::string("x");
    EXPECT_NE(quizInputsKey(d, folder), second) << "a changed field";
}

}  // namespace
