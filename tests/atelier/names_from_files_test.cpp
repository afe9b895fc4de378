// Answers proposed from dropped file names, and the order of the questions.

#include <gtest/gtest.h>

#include "atelier/model/names_from_files.h"
#include "builder/cp1252.h"
#include "checking/verdict.h"

namespace {

// The cases trace how answerFromFileName forms an answer. It drops the folders, with either kind
// of slash, and the extension. It drops a leading number with its separator ("03 - ", "12) ",
// "1."). It turns underscores and hyphens into single spaces, so "zèbre__rayé" gives "ZÈBRE RAYÉ".
// It uppercases the rest, accented letters and œ included. A name that is only digits ("2024")
// keeps them. A name with no dot, or one that starts with a dot, is kept whole. Digits inside a
// word ("r2d2") stay.
TEST(NamesFromFiles, AnswerFromFileName) {
    struct Case {
        const char* file;
        const char* answer;
    } cases[] = {
        {"tour_eiffel.jpg", "TOUR EIFFEL"},
        {"03 - arc-de-triomphe.JPG", "ARC DE TRIOMPHE"},
        {"12) notre dame.png", "NOTRE DAME"},
        {"1.lion.jpeg", "LION"},
        {"photos/éléphant.jpg", "ÉLÉPHANT"},
        {"C:\\Images\\zèbre__rayé.jpg", "ZÈBRE RAYÉ"},
        {"hérisson.jpg", "HÉRISSON"},
        {"Poisson rouge.png", "POISSON ROUGE"},
        {"œuf à la coque.jpg", "ŒUF À LA COQUE"},
        {"2024.jpg", "2024"},
        {"sans extension", "SANS EXTENSION"},
        {".cache", ".CACHE"},
        {"r2d2.mp3", "R2D2"},
    };
    for (const Case& c : cases) EXPECT_EQ(answerFromFileName(c.file), c.answer) << c.file;
}

TEST(NamesFromFiles, TheProposedAnswerIsRightForWhatAPupilTypesInANewQuiz) {
    // A new quiz tolerates accents: whatever a pupil types of the word, with or without them, is right.
    const Document d = newDocument();
    MatchOptions options;
    // The options come from the new document's own settings. value_or(false) leaves an option off
    // when its setting cannot be read.
    options.foldAccents = accentsTolerated(fieldText(d.settings, field::Accents)).value_or(false);
    options.looseTypography = typographyLoose(fieldText(d.settings, field::Typography)).value_or(false);
    // boxIsRight takes NUL-terminated strings, so the answer and each typed text go through the
    // same utf8ToCp1252 conversion before c_str() is passed.
    const std::string answer = utf8ToCp1252(answerFromFileName("éléphant.jpg")).bytes;
    for (const char* typed : {"éléphant", "Éléphant", "elephant", "ELEPHANT"}) {
        const std::string t = utf8ToCp1252(typed).bytes;
        EXPECT_TRUE(boxIsRight(answer.c_str(), t.c_str(), options)) << typed;
    }
}

TEST(NamesFromFiles, OneQuestionPerFileInNaturalNameOrder) {
    std::vector<std::string> files{"medias/photo10.jpg", "medias/Photo2.jpg", "medias/photo1.jpg",
                                   "medias/abeille.jpg"};
    // questionsFromFiles sorts the vector it is given in place, which is why files is compared
    // afterwards. It then makes one Record per file that holds only the answer, in the sorted
    // order.
    std::vector<Record> questions = questionsFromFiles(files);
    EXPECT_EQ(files, (std::vector<std::string>{"medias/abeille.jpg", "medias/photo1.jpg", "medias/Photo2.jpg",
                                               "medias/photo10.jpg"}));
    ASSERT_EQ(questions.size(), 4u);
    // questions[2] is the third file after sorting, "Photo2", uppercased.
    EXPECT_EQ(questions[2], (Record{{field::Answer, std::string("PHOTO2")}}));
}

TEST(NamesFromFiles, NaturalOrder) {
    // fileNameBefore compares runs of digits as numbers, so 2 < 10. "a02" vs "a3" compares 2 with
    // 3.
    EXPECT_TRUE(fileNameBefore("a2", "a10"));
    EXPECT_FALSE(fileNameBefore("a10", "a2"));
    EXPECT_TRUE(fileNameBefore("a02", "a3"));
    // Case is ignored, so "B" comes before "c". A name that is a prefix of another comes first.
    EXPECT_TRUE(fileNameBefore("B", "c"));
    EXPECT_TRUE(fileNameBefore("abc", "abcd"));
    // The order is strict: a name is never before itself.
    EXPECT_FALSE(fileNameBefore("x", "x"));
    // French order: an accented letter sorts with its plain one.
    EXPECT_TRUE(fileNameBefore("éléphant.jpg", "escargot.jpg"));
    EXPECT_TRUE(fileNameBefore("élan.jpg", "éléphant.jpg"));
    EXPECT_TRUE(fileNameBefore("Zèbre.jpg", "zoo.jpg"));
    EXPECT_FALSE(fileNameBefore("vache.jpg", "éléphant.jpg"));
}

}  // namespace
