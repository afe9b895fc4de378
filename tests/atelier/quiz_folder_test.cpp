// Media copied beside the quiz: names kept, clashes numbered, accented names,
// files already in place left alone; the folder a quiz executable opens into.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "atelier/model/quiz_folder.h"
#include "builder/file_io.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with the quiz's folder and a folder of the author's photos.
struct Scratch : ScratchFolder {
    Scratch() {
        fs::create_directories(path / "quiz");
        fs::create_directories(path / "photos");
    }
};

std::string contents(const fs::path& file) {
    std::vector<uint8_t> bytes;
    readFileBytes(file, bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST(QuizFolder, CopiesKeepNamesAndNumberClashes) {
    Scratch s;
    fs::path quiz = s.path / "quiz";
    std::string reason;
    EXPECT_EQ(copyIntoQuizFolder(s.write("photos/été à Paris.jpg", "un"), quiz, reason), "medias/été à Paris.jpg");
    EXPECT_EQ(copyIntoQuizFolder(s.write("été à Paris.jpg", "deux"), quiz, reason), "medias/été à Paris (2).jpg");
    EXPECT_EQ(copyIntoQuizFolder(s.write("photos/sans extension", "trois"), quiz, reason), "medias/sans extension");
    EXPECT_EQ(contents(quiz / pathFromUtf8("medias/été à Paris.jpg")), "un");
    EXPECT_EQ(contents(quiz / pathFromUtf8("medias/été à Paris (2).jpg")), "deux");
    EXPECT_EQ(contents(s.path / "photos" / pathFromUtf8("été à Paris.jpg")), "un") << "the original stays";
}

TEST(QuizFolder, FilesAlreadyBesideTheQuizAreNotCopied) {
    Scratch s;
    fs::path quiz = s.path / "quiz";
    std::string reason;
    EXPECT_EQ(copyIntoQuizFolder(s.write("quiz/chat.jpg", "x"), quiz, reason), "chat.jpg");
    fs::create_directories(quiz / "medias");
    EXPECT_EQ(copyIntoQuizFolder(s.write("quiz/medias/chien.jpg", "y"), quiz, reason), "medias/chien.jpg");
    EXPECT_FALSE(fs::exists(quiz / "medias" / "chat.jpg"));
    EXPECT_FALSE(fs::exists(quiz / "medias" / "chien (2).jpg"));
}

TEST(QuizFolder, AFailedCopySaysWhy) {
    Scratch s;
    std::string reason;
    EXPECT_EQ(copyIntoQuizFolder(s.path / "absent.jpg", s.path / "quiz", reason), "");
    EXPECT_NE(reason.find("absent.jpg"), std::string::npos) << reason;
}

TEST(QuizFolder, ExtractionFolderIsTheChosenEmptyOneOrANumberedOneInside) {
    Scratch s;
    fs::path exe = s.path / pathFromUtf8("Géo.exe");
    EXPECT_EQ(extractionFolderFor(exe, s.path), s.path / pathFromUtf8("Géo (source)"));
    fs::create_directories(s.path / pathFromUtf8("Géo (source)"));
    EXPECT_EQ(extractionFolderFor(exe, s.path), s.path / pathFromUtf8("Géo (source 2)"));
    // An empty folder the author made for it is used as it is.
    fs::path empty = s.path / pathFromUtf8("Géo (source)");
    EXPECT_EQ(extractionFolderFor(exe, empty), empty);
    s.write("quiz/quiz.toml", "titre = \"x\"\n");
    EXPECT_EQ(extractionFolderFor(exe, s.path / "quiz"), s.path / "quiz" / pathFromUtf8("Géo (source)"))
        << "a folder with files in it gets a folder of its own";
}

}  // namespace
