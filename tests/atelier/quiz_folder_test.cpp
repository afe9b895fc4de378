// Media copied beside the quiz: names kept, clashes numbered, accented names,
// files already in place left alone; the folder a quiz executable opens into.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "atelier/model/document.h"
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

// A new quiz names the dropped photos where they are; saved, its folder must
// carry them. So must a quiz saved elsewhere ("Enregistrer sous").
TEST(QuizFolder, SavingGathersTheMediaIntoTheQuizFolderAsOneUndoableStep) {
    Scratch s;
    fs::path quiz = s.path / "quiz";
    fs::create_directories(quiz / "photos");
    fs::create_directories(s.path / "ancien");  // where the source was
    fs::path outside = s.write("photos/été.jpg", "un");
    Document d = newDocument();
    d.settings[field::Kind] = std::string("image");
    d.questions.resize(5);
    d.questions[0][field::Picture] = pathToUtf8(outside);        // a dropped photo, by its full path
    d.questions[1][field::Picture] = pathToUtf8(outside);        // the same one again
    d.questions[1][field::AnswerPicture] = "../photos/été.jpg";  // the same, relative to the old folder
    d.questions[2][field::Picture] = pathToUtf8(s.write("quiz/photos/chat.jpg", "deux"));  // already inside
    d.questions[3][field::Picture] = "absent.jpg";
    d.questions[4][field::Picture] = "photos/chat.jpg";  // inside, and already written so

    GatheredMedia gathered;
    std::string problem;
    ASSERT_TRUE(gatherMedia(d, s.path / "ancien", quiz, gathered, problem)) << problem;
    EXPECT_EQ(gathered.copies, std::vector<fs::path>{quiz / "medias" / pathFromUtf8("été.jpg")});
    CommandPtr gather = renameMedia(d, gathered.names);
    ASSERT_TRUE(gather);
    Document after = d;
    gather->apply(after);
    EXPECT_EQ(fieldText(after.questions[0], field::Picture), "medias/été.jpg");
    EXPECT_EQ(fieldText(after.questions[1], field::Picture), "medias/été.jpg");
    EXPECT_EQ(fieldText(after.questions[1], field::AnswerPicture), "medias/été.jpg");
    EXPECT_EQ(fieldText(after.questions[2], field::Picture), "photos/chat.jpg");
    EXPECT_EQ(fieldText(after.questions[3], field::Picture), "absent.jpg") << "a missing file keeps its name";
    EXPECT_EQ(contents(quiz / pathFromUtf8("medias/été.jpg")), "un");
    EXPECT_FALSE(fs::exists(quiz / pathFromUtf8("medias/été (2).jpg"))) << "one copy of a file named twice";
    EXPECT_FALSE(fs::exists(quiz / "medias" / "chat.jpg"));
    ASSERT_TRUE(gatherMedia(after, quiz, quiz, gathered, problem)) << problem;
    for (const MediaName& left : gathered.names)
        ADD_FAILURE() << "left to gather: question " << left.question << " " << left.field << " " << left.path;
    gather->revert(after);
    EXPECT_EQ(after, d);
    EXPECT_EQ(renameMedia(d, {}), nullptr);
}

// A save that cannot copy every medium copies none: what was copied before
// the failure goes again, the media folder with it, and nothing is renamed.
TEST(QuizFolder, AGatheringThatFailsHalfWayTakesItsCopiesBack) {
    Scratch s;
    fs::path quiz = s.path / "quiz";
    Document d = newDocument();
    d.settings[field::Kind] = std::string("image");
    d.questions.resize(2);
    d.questions[0][field::Picture] = pathToUtf8(s.write("photos/chat.jpg", "chat"));
    // A name the media folder cannot take with the mark of a copy under way.
    const fs::path longName = s.write("photos/" + std::string(250, 'c') + ".jpg", "long");
    d.questions[1][field::Picture] = pathToUtf8(longName);
    GatheredMedia gathered;
    std::string problem;
    EXPECT_FALSE(gatherMedia(d, s.path, quiz, gathered, problem));
    EXPECT_EQ(problem.rfind("impossible de copier " + displayPath(longName), 0), 0u) << problem;
    EXPECT_NE(problem.find("nom trop long"), std::string::npos) << problem;
    EXPECT_TRUE(gathered.names.empty());
    EXPECT_TRUE(fs::is_empty(quiz)) << "no copy and no media folder left";

    // What a save that failed afterwards gathered goes the same way.
    d.questions.pop_back();
    ASSERT_TRUE(gatherMedia(d, s.path, quiz, gathered, problem)) << problem;
    EXPECT_TRUE(fs::exists(quiz / "medias" / "chat.jpg"));
    undoGathering(gathered);
    EXPECT_TRUE(fs::is_empty(quiz));
    EXPECT_EQ(contents(s.path / "photos" / "chat.jpg"), "chat") << "the original stays";
}

// Imported rows name the files found for them by full paths: a saved quiz
// copies each once into its media folder, an unsaved one keeps the paths.
TEST(QuizFolder, ImportedRowsBringTheFilesFoundForThem) {
    Scratch s;
    fs::path quiz = s.path / "quiz";
    s.write("photos/chat.jpg", "chat");
    s.write("quiz/déjà.jpg", "ici");
    auto rows = [&] {
        std::vector<Record> r(4);
        r[0][field::Picture] = pathToUtf8(s.path / "photos" / "chat.jpg");
        r[1][field::Picture] = pathToUtf8(s.path / "photos" / "chat.jpg");         // the same photo in two rows
        r[1][field::AnswerPicture] = pathToUtf8(quiz / pathFromUtf8("déjà.jpg"));  // already in the quiz's folder
        r[2][field::Picture] = std::string("absent.jpg");                          // found nowhere
        return r;
    };
    std::vector<std::string> problems;
    std::vector<Record> saved = rows();
    bringImportedMedia(saved, quiz, problems);
    EXPECT_EQ(fieldText(saved[0], field::Picture), "medias/chat.jpg");
    EXPECT_EQ(fieldText(saved[1], field::Picture), "medias/chat.jpg");
    EXPECT_EQ(fieldText(saved[1], field::AnswerPicture), "déjà.jpg");
    EXPECT_EQ(fieldText(saved[2], field::Picture), "absent.jpg");
    EXPECT_TRUE(saved[3].empty());
    EXPECT_EQ(contents(quiz / "medias" / "chat.jpg"), "chat");
    EXPECT_FALSE(fs::exists(quiz / "medias" / "chat (2).jpg"));

    std::vector<Record> unsaved = rows();  // no folder yet: the full paths, gathered on saving
    bringImportedMedia(unsaved, std::nullopt, problems);
    EXPECT_EQ(unsaved, rows());
    EXPECT_TRUE(problems.empty());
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

namespace {

TEST(QuizFolder, TitlesBecomeNamesWindowsTakes) {
    struct Case {
        const char* title;
        const char* name;
    } cases[] = {
        {"Les animaux", "Les animaux"},
        {"Géographie : capitales / pays ?", "Géographie capitales pays"},
        {"  ...Quiz n°1...  ", "Quiz n°1"},
        {"a\tb\nc", "a b c"},
        {"", "Mon quiz"},
        {"???", "Mon quiz"},
        {"nul", "Quiz nul"},
        {"COM1", "Quiz COM1"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileSafeName(c.title), c.name) << c.title;
    const std::string longTitle = std::string(59, 'a') + "éé";
    EXPECT_EQ(fileSafeName(longTitle), std::string(59, 'a')) << "cut whole characters only";
}

TEST(QuizFolder, ANewQuizGetsAFolderOfItsOwnInDocuments) {
    ScratchFolder documents;
    const fs::path first = newQuizPath(documents.path, "Les animaux");
    EXPECT_EQ(first, documents.path / "Zelto" / "Les animaux" / "Les animaux.toml");
    fs::create_directories(first.parent_path());
    EXPECT_EQ(newQuizPath(documents.path, "Les animaux"), first) << "an empty folder is taken as it is";
    std::ofstream(first) << "titre = \"x\"\n";
    EXPECT_EQ(newQuizPath(documents.path, "Les animaux"),
              documents.path / "Zelto" / "Les animaux (2)" / "Les animaux.toml");
}

}  // namespace
