// A teacher's spreadsheet and photos, as they come: a sheet in Documents, the
// photos in Images, names typed without extension or with other accents;
// the preview says what will be found and what will change before anything
// is added, and the import is one step to undo.

#include <gtest/gtest.h>

#include "atelier/model/history.h"
#include "atelier/model/import_plan.h"
#include "builder/file_io.h"
#include "content/quiz.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The base path is set before these members, which are initialised in declaration order before the
// constructor body creates the folders.
struct Folders : ScratchFolder {
    fs::path sheet = path / "Documents";
    fs::path quiz = path / "quiz";
    fs::path images = path / "Images";
    Folders() {
        for (const fs::path& folder : {sheet, quiz, images}) fs::create_directories(folder);
        // Each file holds only its own relative name, so whatever is found is found by name. Two
        // lapin pictures make that name ambiguous, and the chien.jpg copy in Documents is found
        // before the one in quiz.
        for (const char* name : {"Images/chat.jpg", "Images/hérisson.jpg", "Images/poisson rouge.JPG",
                                 "Images/lapin.jpg", "Images/lapin.png", "Images/vache.mp3", "Images/notes.txt",
                                 "Documents/chien.jpg", "quiz/chien.jpg", "quiz/âne.png"})
            write(name, name);
    }
    // The search order is the sheet's folder, then the quiz's folder, then Images.
    std::vector<fs::path> all() const { return {sheet, quiz, images}; }
};

// A question with a placeholder answer naming one picture.
Record picture(const std::string& name) { return Record{{field::Answer, std::string("X")}, {field::Picture, name}}; }

// findMedia rewrites each found name in place as a full path. A missing name stays as written and
// is listed in missing; named counts names.
TEST(ImportPlan, FilesAreFoundByTheNamesTeachersWrite) {
    Folders f;
    struct Case {
        const char* written;
        const char* found;  // relative to the scratch folder; "" for missing
    } cases[] = {
        // clang-format off
        {"chat.jpg", "Images/chat.jpg"},
        {"chat", "Images/chat.jpg"},                        // as Explorer shows it
        {"HERISSON.jpg", "Images/hérisson.jpg"},            // case and accents
        {"poisson rouge", "Images/poisson rouge.JPG"},
        {"poisson_rouge.jpg", "Images/poisson rouge.JPG"},
        {"chien.jpg", "Documents/chien.jpg"},               // beside the sheet first
        {"ane", "quiz/âne.png"},                            // then in the quiz's folder
        {"lapin", ""},                                      // two pictures of that name: which one?
        {"notes", ""},                                      // not a medium
        {"tortue.jpg", ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::vector<Record> rows{picture(c.written)};
        MediaSearch search = findMedia(rows, f.all());
        EXPECT_EQ(search.named, 1);
        if (*c.found) {
            EXPECT_EQ(search.found, 1);
            // The stored path is UTF-8, so it is converted before comparing with the expected
            // path.
            EXPECT_EQ(pathFromUtf8(fieldText(rows[0], field::Picture)), f.path / pathFromUtf8(c.found));
        } else {
            EXPECT_EQ(search.missing, std::vector<std::string>{c.written});
            EXPECT_EQ(fieldText(rows[0], field::Picture), c.written) << "kept for the check to name";
        }
    }
}

// Without the Images folder nothing is found. Adding it finds chat and hérisson, while tortue
// stays missing.
TEST(ImportPlan, ASheetAwayFromItsPhotosFindsThemOnceTheFolderIsPicked) {
    Folders f;
    std::vector<Record> rows{picture("chat"), picture("chat"), picture("hérisson"), picture("tortue")};
    const Document quiz = newDocument();
    ImportPlan before = planImport(quiz, rows, {}, {f.sheet, f.quiz});
    // Three distinct names among four rows: chat counts once.
    EXPECT_EQ(before.media.named, 3) << "a name given twice is looked for once";
    EXPECT_EQ(before.media.found, 0);
    ImportPlan after = planImport(quiz, rows, {}, {f.sheet, f.quiz, f.images});
    EXPECT_EQ(after.media.found, 2);
    EXPECT_EQ(after.media.missing, std::vector<std::string>{"tortue"});
    // The second chat row is rewritten as well, not only the first.
    EXPECT_EQ(fieldText(after.questions[1], field::Picture), pathToUtf8(f.images / "chat.jpg"));
}

// replacesBlank holds when the quiz has only its blank question. A kind is proposed only for such
// a quiz, taken from pictures or a file column. A hint mode is proposed when rows carry hints and
// the quiz shows none: the label in a picture quiz, the message in a text quiz.
TEST(ImportPlan, WhatChangesInTheQuiz) {
    Folders f;
    Document blank = newDocument();
    Document withQuestion = newDocument();
    withQuestion.questions[0][field::Answer] = std::string("PARIS");
    Document showingHints = newDocument();
    showingHints.settings[field::HintMode] = std::string("tout-à-la-fin");
    Record hinted = picture("chat");
    hinted[field::Hint] = std::string("miaou");
    Record textOnly{{field::Answer, std::string("A")}, {field::Text, std::string("?")}};
    struct Case {
        const char* name;
        const Document& quiz;
        std::vector<Record> rows;
        std::vector<std::string> files;
        bool replacesBlank;
        std::optional<int> kind;
        std::optional<int> hintMode;
    } cases[] = {
        // clang-format off
        {"a new quiz takes the kind of the photos", blank, {picture("chat")}, {}, true, KindPicture, std::nullopt},
        {"a quiz with a question keeps its kind", withQuestion, {picture("chat")}, {}, false, std::nullopt, std::nullopt},
        {"text rows keep a text quiz", blank, {textOnly}, {}, true, std::nullopt, std::nullopt},
        {"a file column takes the file's kind", blank, {{{field::Answer, std::string("MEUH")}}}, {"vache"}, true,
         KindSound, std::nullopt},
        {"hints offered to a quiz showing none", blank, {hinted}, {}, true, KindPicture, HintShowLabel},
        {"hints in a text quiz show in the message", withQuestion, {{{field::Answer, std::string("A")}, {field::Hint, std::string("h")}}},
         {}, false, std::nullopt, HintShowMessage},
        {"a quiz already showing hints is left so", showingHints, {hinted}, {}, true, KindPicture, std::nullopt},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files argument is a column of names, given here only in the file column case.
        ImportPlan plan = planImport(c.quiz, c.rows, c.files, f.all());
        EXPECT_EQ(plan.replacesBlank, c.replacesBlank);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.hintMode, c.hintMode);
    }
}

// The whole import, replacing the blank question and setting kind and hint mode, is one history
// step.
TEST(ImportPlan, TheImportIsOneStepToUndo) {
    Folders f;
    Record hinted = picture("chat");
    hinted[field::Hint] = std::string("miaou");
    History history(newDocument());
    const Document before = history.document();
    ImportPlan plan = planImport(before, {hinted, picture("hérisson")}, {}, f.all());
    // A single gesture, so one undo restores the exact document.
    ASSERT_TRUE(history.run(importCommand(before, plan, true), Gesture::Single));
    const Document& after = history.document();
    ASSERT_EQ(after.questions.size(), 2u) << "the blank question made way";
    EXPECT_EQ(documentKind(after), KindPicture);
    EXPECT_EQ(documentHintMode(after), HintShowLabel);
    history.undo();
    EXPECT_EQ(history.document(), before);

    ImportPlan declined = planImport(before, {hinted}, {}, f.all());
    // The plan still proposes hints, but false tells the command not to apply them.
    history.run(importCommand(before, declined, false), Gesture::Single);
    EXPECT_EQ(documentHintMode(history.document()), HintNone) << "the author said no to the hints";
}

// The header row names the columns, and the separator and encoding are detected. Only chat is
// found: tortue has no file and lapin has two.
TEST(ImportPlan, PreviewCountsTheFilesNamesTheMissingAndSaysWhatChanges) {
    Folders f;
    SpreadsheetImport sheet =
        importSpreadsheet("Photo;Réponse;Indice\nchat;CHAT;miaou\ntortue;TORTUE;\nlapin;LAPIN;\n");
    ImportPlan plan = planImport(newDocument(), sheet.questions, sheet.files, f.all());
    const std::string preview = importPreview(sheet, plan, "animaux.csv");
    for (const char* said :
         {"animaux.csv : 3 questions à importer (UTF-8, séparateur point-virgule).",
          "Colonnes lues : « Photo » : image, « Réponse » : réponse et « Indice » : indice.",
          "Fichiers trouvés : 1 sur 3. Introuvables : tortue et lapin.",
          "– les questions importées remplacent la question vide du quiz.", "– le quiz devient un quiz image.",
          "montrer après une bonne réponse", "\n1. CHAT : chat.jpg\n2. TORTUE : tortue\n"})
        EXPECT_NE(preview.find(said), std::string::npos) << said << "\n" << preview;

    // One question takes the singular, and with no file column the preview has no "Fichiers" line
    // at all.
    SpreadsheetImport one = importSpreadsheet("reponse\nA\n");
    const std::string single = importPreview(one, planImport(newDocument(), one.questions, one.files, {}), "a.csv");
    EXPECT_EQ(single.rfind("a.csv : 1 question à importer", 0), 0u) << single;
    EXPECT_EQ(single.find("Fichiers"), std::string::npos) << "no files named, none counted";
}

TEST(ImportPlan, APreviewCutsLongCellsAndLongListsOfRows) {
    std::string csv = "reponse;texte\n";
    // Each text is 39 ASCII letters, then a two-byte é, then more words, across ten rows.
    for (int i = 1; i <= 10; ++i) csv += "R" + std::to_string(i) + ";" + std::string(39, 'a') + "é suite\n";
    SpreadsheetImport sheet = importSpreadsheet(csv);
    const std::string preview =
        importPreview(sheet, planImport(newDocument(), sheet.questions, sheet.files, {}), "l.csv");
    // The cut falls before the multi-byte é, not inside it, and ends with an ellipsis.
    EXPECT_NE(preview.find("\n1. R1 : " + std::string(39, 'a') + "…\n"), std::string::npos) << preview;
    // At most eight rows are listed: ten rows show eight, then a count of the two left.
    EXPECT_NE(preview.find("\n… et 2 autres."), std::string::npos) << preview;
    EXPECT_EQ(preview.find("9. R9"), std::string::npos);
}

}  // namespace
