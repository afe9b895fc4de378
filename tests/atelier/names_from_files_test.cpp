// Answers proposed from dropped file names, and the order of the questions.

#include <gtest/gtest.h>

#include "atelier/model/names_from_files.h"
#include "checking/verdict.h"
#include "builder/cp1252.h"

namespace {

TEST(NamesFromFiles, AnswerFromFileName) {
    struct Case {
        const char* file;
        const char* answer;
    } cases[] = {
        {"tour_eiffel.jpg", "TOUR EIFFEL"},
        {"03 - arc-de-triomphe.JPG", "ARC DE TRIOMPHE"},
        {"12) notre dame.png", "NOTRE DAME"},
        {"1.lion.jpeg", "LION"},
        {"photos/éléphant.jpg", "éLéPHANT"},
        {"C:\\Images\\zèbre__rayé.jpg", "ZèBRE RAYé"},
        {"2024.jpg", "2024"},
        {"sans extension", "SANS EXTENSION"},
        {".cache", ".CACHE"},
        {"r2d2.mp3", "R2D2"},
    };
    for (const Case& c : cases) EXPECT_EQ(answerFromFileName(c.file), c.answer) << c.file;
}

TEST(NamesFromFiles, TheProposedAnswerIsRightForWhatAPlayerTypes) {
    // The player upper-cases a to z only: an answer upper-cased further
    // ("ÉLÉPHANT") would never match a typed "éléphant".
    for (const char* typed : {"éléphant", "Éléphant"}) {
        std::string answer = utf8ToCp1252(answerFromFileName("éléphant.jpg")).bytes;
        std::string t = utf8ToCp1252(typed).bytes;
        EXPECT_EQ(boxIsRight(answer.c_str(), t.c_str()), std::string(typed) == "éléphant") << typed;
    }
}

TEST(NamesFromFiles, OneQuestionPerFileInNaturalNameOrder) {
    std::vector<Record> questions =
        questionsFromFiles({"medias/photo10.jpg", "medias/Photo2.jpg", "medias/photo1.jpg", "medias/abeille.jpg"},
                           field::Picture);
    std::vector<std::string> order;
    for (const Record& q : questions) order.push_back(fieldText(q, field::Picture));
    EXPECT_EQ(order, (std::vector<std::string>{"medias/abeille.jpg", "medias/photo1.jpg", "medias/Photo2.jpg",
                                               "medias/photo10.jpg"}));
    EXPECT_EQ(fieldText(questions[2], field::Answer), "PHOTO2");
    EXPECT_EQ(questions[0].size(), 2u) << "an answer and the media, nothing else";
}

TEST(NamesFromFiles, NaturalOrder) {
    EXPECT_TRUE(fileNameBefore("a2", "a10"));
    EXPECT_FALSE(fileNameBefore("a10", "a2"));
    EXPECT_TRUE(fileNameBefore("a02", "a3"));
    EXPECT_TRUE(fileNameBefore("B", "c"));
    EXPECT_TRUE(fileNameBefore("abc", "abcd"));
    EXPECT_FALSE(fileNameBefore("x", "x"));
}

}  // namespace
