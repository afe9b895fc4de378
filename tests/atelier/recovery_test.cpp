// The recovery copy gives back the document and the file it belongs to.

#include <gtest/gtest.h>

#include "atelier/model/history.h"
#include "atelier/model/recovery.h"
#include "builder/file_io.h"

namespace {

TEST(Recovery, TheCopyGivesBackTheDocumentAndItsFile) {
    Document d = newDocument();
    // A title whose second line starts with '#' must still come back whole from the copy.
    d.settings[field::Title] = std::string("Géographie\n# pas un commentaire");
    d.questions[0][field::Answer] = std::vector<std::string>{"PARIS", "LUTECE"};
    // An empty source, a Windows path and a POSIX path, both with non-ASCII letters, must each
    // come back as the same UTF-8 text after pathFromUtf8, the copy, and pathToUtf8.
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
    // A bare one-line setting is not accepted as a recovery copy.
    EXPECT_FALSE(readRecovery("genre = \"texte\"\n", back, reason));
    std::string text = recoveryText(newDocument(), "quiz.toml");
    // Half a copy with an unclosed '[[' added cannot be read, and the refusal must leave a reason.
    EXPECT_FALSE(readRecovery(text.substr(0, text.size() / 2) + "[[", back, reason));
    EXPECT_FALSE(reason.empty());
}

TEST(Recovery, RecoveredWorkCountsAsUnsaved) {
    History history(newDocument());
    // markUnsaved makes a history built from a fresh document report modified, and markSaved
    // clears that again.
    history.markUnsaved();
    EXPECT_TRUE(history.modified());
    history.markSaved();
    EXPECT_FALSE(history.modified());
}

}  // namespace

namespace {

// Times in milliseconds since the first change.
TEST(Recovery, TheCopyFollowsEachBurstOfEditingWithinSeconds) {
    // Each change is offset by 10000 ms, so the expected due time is 10000 plus the case's due
    // value. A single change at 0 is due 2000 later. The burst's last change at 900 gives 900 +
    // 2000 = 2900. In steady typing the last change at 4500 would give 6500, but the due time
    // stays at 5000 after the burst's first change.
    struct Case {
        const char* name;
        std::vector<int64_t> changes;
        int64_t due;
    } cases[] = {
        {"one change: after a short pause", {0}, 2000},
        {"a burst: the pause after its last change", {0, 300, 900}, 2900},
        {"steady typing: never later than the longest wait", {0, 1000, 2000, 3000, 4000, 4500}, 5000},
    };
    for (const Case& c : cases) {
        RecoverySchedule schedule;
        EXPECT_FALSE(schedule.pending());
        for (int64_t t : c.changes) schedule.changed(10000 + t);
        ASSERT_TRUE(schedule.pending()) << c.name;
        EXPECT_EQ(schedule.dueAt(), 10000 + c.due) << c.name;
    }
    RecoverySchedule schedule;
    schedule.changed(0);
    // written() ends the burst, so nothing is pending until the next change. That change, at
    // 60000, is due at 62000 and is not capped from the old start at 0.
    schedule.written();
    EXPECT_FALSE(schedule.pending());
    schedule.changed(60000);
    EXPECT_EQ(schedule.dueAt(), 62000) << "the next burst is timed from its own start";
}

}  // namespace
