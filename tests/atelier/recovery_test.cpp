// The recovery copy gives back the document and the file it belongs to.

#include <gtest/gtest.h>

#include "atelier/model/history.h"
#include "atelier/model/recovery.h"
#include "builder/file_io.h"

namespace {

TEST(Recovery, TheCopyGivesBackTheDocumentAndItsFile) {
    Document d = newDocument();
    d.settings[field::Title] = std::string("Géographie\n# pas un commentaire");
    d.questions[0][field::Answer] = std::vector<std::string>{"PARIS", "LUTECE"};
    for (const char* source : {"", "C:\\Users\\Zoé\\quiz.toml", "/home/zoé/quiz.toml"}) {
        Recovered back;
        std::string reason;
        ASSERT_TRUE(readRecovery(recoveryText(d, pathFromUtf8(source)), back, reason)) << reason;
        EXPECT_EQ(back.document, d);
        EXPECT_EQ(pathToUtf8(back.source), source);
    }
}

TEST(Recovery, ADamagedCopyIsRefused) {
    Recovered back;
    std::string reason;
    EXPECT_FALSE(readRecovery("genre = \"texte\"\n", back, reason));
    std::string text = recoveryText(newDocument(), "quiz.toml");
    EXPECT_FALSE(readRecovery(text.substr(0, text.size() / 2) + "[[", back, reason));
    EXPECT_FALSE(reason.empty());
}

TEST(Recovery, RecoveredWorkCountsAsUnsaved) {
    History history(newDocument());
    history.markUnsaved();
    EXPECT_TRUE(history.modified());
    history.markSaved();
    EXPECT_FALSE(history.modified());
}

}  // namespace
