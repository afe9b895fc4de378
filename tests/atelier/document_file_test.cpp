// A document to and from its source text: nothing the author wrote is lost,
// the builder reads what the atelier writes exactly as it reads the author's
// own file, and saving is all or nothing.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "atelier/model/document_file.h"
#include "builder/quiz_source.h"
#include "builder/toml_writer.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Opens in binary mode so CR LF pairs and non-UTF-8 bytes come back exactly as stored. A file that
// cannot be opened gives an empty string, which the example tests guard against before using the
// text.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// If documentFromText refuses the text, the test records a failure with the reason but does not
// stop. It still returns whatever document the OpenedSource holds, so the caller's later checks
// also run.
Document opened(const std::string& text) {
    OpenedSource source;
    std::string reason;
    EXPECT_TRUE(documentFromText(text, "quiz.toml", source, reason)) << reason;
    return source.document;
}

// Reads the text with the builder's own parser rather than the atelier's. Only Error diagnostics
// fail the test. The returned content lets two source texts be compared by what the builder would
// make of them.
QuizContent builderContent(const std::string& text) {
    Diagnostics diagnostics;
    QuizSource source = readQuizSourceText(text, "quiz.toml", {}, diagnostics);
    // Warnings about what the player will not show are the builder's business here.
    for (const Diagnostic& d : diagnostics.items)
        if (d.severity == Severity::Error) ADD_FAILURE() << formatDiagnostic(d);
    return source.content;
}

// Runs once for each of the four example quizzes shipped with the sources. The atelier's rewrite
// must mean the same to the builder as the author's file, and rewriting that rewrite must change
// nothing.
TEST(DocumentFile, TheBuilderReadsTheAtelierTextAsItReadsTheExamples) {
    for (const char* kind : {"texte", "image", "son", "video"}) {
        SCOPED_TRACE(kind);
        std::string original = readText(fs::path(ZELTO_SOURCE_DIR) / "examples" / kind / "quiz.toml");
        ASSERT_FALSE(original.empty());
        std::string rewritten = documentText(opened(original));
        // The comparison is of builder content, not text, because the atelier is free to lay out
        // the file in its own way.
        EXPECT_EQ(builderContent(rewritten), builderContent(original));
        // Opening and writing again must give back the very same bytes: the written form is a
        // fixed point.
        EXPECT_EQ(documentText(opened(rewritten)), rewritten) << "writing is stable";
    }
}

// Content built in code is written by the builder's writer, then opened and rewritten by the
// atelier. The builder must read both texts alike.
TEST(DocumentFile, AnExtractedSourceComesBackToTheSameContent) {
    QuizContent content;
    content.kind = KindPicture;
    content.answersPerQuestion = 2;
    content.title = "Formes \x93g\xE9om\xE9triques\x94";  // code page 1252 quotes and accents
    content.author = "M. Dupont";
    content.answerCaption1 = "Nom";
    content.answerCaption2 = "C\xF4t\xE9s";
    content.hintMode = HintShowMessage;
    content.red = 1;
    content.green = 2;
    content.blue = 3;
    // The single question's text holds an escaped double quote and a CR LF break. These test
    // quoting and line endings across both writers.
    content.questions = {{"CARRE", "4", "Un \"carr\xE9\"\r\nsur deux lignes", "indice", "second"}};
    std::string text = quizSourceText(content, {"code | un"}, {{"carre.jpg", ""}});
    // Here too the builder's reading of each text is compared, not the texts.
    EXPECT_EQ(builderContent(documentText(opened(text))), builderContent(text));
}

TEST(DocumentFile, KeepsWhatTheBuilderRefusesAndFieldsItDoesNotKnow) {
    // An arrow has no code page 1252 form, "accents" is not a field of this
    // builder: both survive, and the builder's check names the arrow.
    std::string text =
        "genre = \"texte\"\ntitre = \"A → B\"\naccents = false\ncodes = [\"x\"]\n"
        "[[question]]\nreponse = [\"PARIS\", \"LUTECE\"]\ntexte = \"France\"\nniveau = 3\n";
    // Opening must accept a title the builder rejects, and a field unknown to the builder.
    Document d = opened(text);
    EXPECT_EQ(fieldText(d.settings, field::Title), "A → B");
    // Each unknown field keeps the type it was written with: a bool here, an int64_t for "niveau",
    // and a list of strings for two accepted answers.
    EXPECT_EQ(fieldValue(d.settings, "accents"), FieldValue(false));
    EXPECT_EQ(fieldValue(d.questions[0], field::Answer), FieldValue(std::vector<std::string>{"PARIS", "LUTECE"}));
    EXPECT_EQ(fieldValue(d.questions[0], "niveau"), FieldValue(int64_t{3}));
    // Writing and reopening yields a Document equal to the first one, unknown fields included.
    EXPECT_EQ(opened(documentText(d)), d);

    // The check runs with an empty media folder. It passes as long as any one diagnostic is placed
    // on the title and quotes the arrow.
    Diagnostics problems = checkDocument(d, "quiz.toml", {});
    bool namesTitle = false;
    for (const Diagnostic& p : problems.items)
        namesTitle |= p.place.field == field::Title && p.message.find("→") != std::string::npos;
    EXPECT_TRUE(namesTitle);
}

TEST(DocumentFile, TextsWithEveryKindOfCharacterRoundTrip) {
    // newDocument must hold at least one question, since questions[0] is written without a size
    // check.
    Document d = newDocument();
    const std::string texts[] = {
        "guillemets \" et \\ barre", "deux\nlignes", "tab\there", "'apostrophe'''", "€ œ «»", "",
        "#pas un commentaire",       "\x01 contrôle"};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        // One document is reused, and each case overwrites the first question's text. Every string
        // is therefore tried alone, the empty one included.
        d.questions[0][field::Text] = t;
        // Whole-document equality shows that each escape written decodes back to the same string.
        // It also shows the empty text stays present rather than being dropped.
        EXPECT_EQ(opened(documentText(d)), d);
    }
}

// Each text must be refused. The reason must name the file and line, and, where one applies, the
// key in the form shown.
TEST(DocumentFile, RefusesWhatItCannotEditNamingTheLine) {
    struct Case {
        const char* text;
        const char* inReason;
    } cases[] = {
        {"genre = \"texte\"\ntitre = \"x\n", "quiz.toml:2"},
        {"genre = \"texte\"\nquand = 1979-05-27\n", "quiz.toml:2 : quand"},
        {"genre = \"texte\"\n[[question]]\nreponse = \"A\"\n[[question]]\nreponse = 1.5\n",
         "quiz.toml:5 : question 2, reponse"},
        {"genre = \"texte\"\ncodes = [\"a\", 2]\n", "quiz.toml:2 : codes"},
        {"question = 3\n", "quiz.toml:1 : question"},
    };
    // The cases cover an unterminated string, a date, a float answer in the second question, a
    // list mixing text and a number, and "question" given as a plain value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OpenedSource source;
        std::string reason;
        // The same source and reason are fresh for each case, so no earlier message can satisfy
        // the search.
        EXPECT_FALSE(documentFromText(c.text, "quiz.toml", source, reason));
        EXPECT_NE(reason.find(c.inReason), std::string::npos) << reason;
    }
}

// tomlHasComments must count a # only outside every string form: basic, literal, both multi-line
// forms, and a basic string with an escaped quote. A comment inside a multi-line array does count.
TEST(DocumentFile, CommentsAreFoundOnlyOutsideStrings) {
    struct Case {
        const char* text;
        bool comments;
    } cases[] = {
        {"titre = \"x\"\n", false},
        {"# mon quiz\ntitre = \"x\"\n", true},
        {"titre = \"x\" # le titre\n", true},
        {"couleur = \"#5A5F96\"\n", false},
        {"titre = 'un # dans un littéral'\n", false},
        {"titre = \"\"\"sur\n# deux lignes\"\"\"\n", false},
        {"titre = '''sur\n# deux lignes'''\n", false},
        {"titre = \"échappé \\\" # toujours dans le texte\"\n", false},
        {"codes = [\n  \"a\", # premier\n]\n", true},
    };
    for (const Case& c : cases) EXPECT_EQ(tomlHasComments(c.text), c.comments) << c.text;
}

// hasComments tells the author that saving will lose hand-written comments.
TEST(DocumentFile, OpeningSaysWhetherSavingDropsComments) {
    OpenedSource source;
    std::string reason;
    ASSERT_TRUE(documentFromText("# à la main\ngenre = \"texte\"\n", "quiz.toml", source, reason));
    EXPECT_TRUE(source.hasComments);
    // The same OpenedSource is reused for the second call. The flag must therefore be reset by
    // documentFromText, not left over from the first open.
    ASSERT_TRUE(documentFromText(documentText(source.document), "quiz.toml", source, reason));
    EXPECT_FALSE(source.hasComments) << "what the atelier writes has none";
}

TEST(DocumentFile, SavesAndOpensAFileWithAnAccentedName) {
    ScratchFolder scratch;
    // u8path builds the accented name from UTF-8 bytes whatever the narrow code page is.
    fs::path file = scratch.path / fs::u8path("géographie.toml");
    Document d = newDocument();
    d.settings[field::Title] = std::string("Géographie");
    std::string reason;
    ASSERT_TRUE(saveDocument(file, d, reason)) << reason;
    OpenedSource source;
    ASSERT_TRUE(openDocument(file, source, reason)) << reason;
    // The reopened document equals the saved one, so the accented title survived the file round
    // trip.
    EXPECT_EQ(source.document, d);
    // Exactly one entry is left in the folder: whatever the save used along the way is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path), fs::directory_iterator()), 1) << "no temporary left";
}

TEST(DocumentFile, AFailedSaveLeavesTheOldFileWhole) {
    ScratchFolder scratch;
    fs::path file = scratch.path / "quiz.toml";
    // The real quiz.toml holds known content that the failed saves below must not touch.
    std::ofstream(file) << "ancien";
    fs::create_directory(scratch.path / "quiz.toml.dir");
    std::string reason;
    // A folder where the file should go cannot be replaced.
    EXPECT_FALSE(saveDocument(scratch.path / "quiz.toml.dir", newDocument(), reason));
    // A failed save always reports a reason.
    EXPECT_FALSE(reason.empty());
    // The neighbouring file keeps its old content after the refused save.
    EXPECT_EQ(readText(file), "ancien");
    // Saving into a folder that does not exist fails, and the folder must not be created on the
    // way.
    EXPECT_FALSE(saveDocument(scratch.path / "absent" / "quiz.toml", newDocument(), reason));
    EXPECT_FALSE(fs::exists(scratch.path / "absent"));
}

// openDocument must accept UTF-16 with a byte order mark and Windows-1252 bytes, turning both into
// UTF-8. It fills encodingNote for both, but leaves it empty for a UTF-8 example.
TEST(DocumentFile, OpensEverySourceTheBuilderReads) {
    ScratchFolder folder;
    // "titre = "Été"" in UTF-16 with its mark, and in Windows-1252.
    std::string utf16 = "\xFF\xFE";
    // Each character is written as two bytes, low byte first. Only 16 bits are kept, which is
    // enough because every character here is below U+10000.
    for (char32_t c : std::u32string(U"genre = \"texte\"\ntitre = \"\u00C9t\u00E9\"\n")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    folder.write("utf16.toml", utf16);
    // The same title as single Windows-1252 bytes, with no mark to announce the encoding.
    folder.write("ansi.toml", "genre = \"texte\"\ntitre = \"\xC9t\xE9\"\n");
    for (const char* name : {"utf16.toml", "ansi.toml"}) {
        OpenedSource source;
        std::string reason;
        ASSERT_TRUE(openDocument(folder.path / name, source, reason)) << name << ": " << reason;
        // Both files must decode to the same UTF-8 title.
        EXPECT_EQ(fieldText(source.document.settings, field::Title), "\xC3\x89t\xC3\xA9") << name;
        EXPECT_FALSE(source.encodingNote.empty()) << name << ": the author is told it will be saved as UTF-8";
    }
    OpenedSource plain;
    std::string reason;
    ASSERT_TRUE(openDocument(fs::path(ZELTO_SOURCE_DIR) / "examples" / "texte" / "quiz.toml", plain, reason));
    EXPECT_TRUE(plain.encodingNote.empty());
}

// The atelier's documentKind and documentHintMode must agree with the builder. The cases include
// capitals, accents, underscores, a number and loose wording, as well as every example quiz.
TEST(DocumentFile, TheBuilderAndTheAtelierReadAQuizAlike) {
    std::vector<std::string> sources = {
        "genre = \"Image\"\nindices = \"Indice_et_message\"\n",
        "genre = \"VIDÉO\"\nindices = 1\n",
        "genre = \"son\"\nindices = \"tout a la fin\"\n",
    };
    for (const char* kind : {"texte", "image", "son", "video"})
        sources.push_back(readText(fs::path(ZELTO_SOURCE_DIR) / "examples" / kind / "quiz.toml"));
    for (const std::string& text : sources) {
        Diagnostics ignored;
        // Diagnostics are ignored because only the derived kind and hint mode are compared.
        const QuizSource read = readQuizSourceText(text, "quiz.toml", {}, ignored);
        const Document document = opened(text);
        EXPECT_EQ(documentKind(document), read.content.kind) << text;
        EXPECT_EQ(documentHintMode(document), read.content.hintMode) << text;
    }
}

// checkDocument, given the media folder, must report what a build reports. That means an error
// each for a missing picture, a HEIC photo and a text file posing as an image, plus the build's
// answer warnings.
TEST(DocumentFile, TheCheckSaysWhatTheBuildWouldSayOfMediaAndAnswers) {
    ScratchFolder folder;
    const char heic[] = "\0\0\0\030ftypheic\0\0\0\0mif1heic";
    // The literal has embedded NULs, so it is copied by explicit length. The sizeof minus one
    // drops the terminating NUL, and 64 zero bytes are appended after it.
    folder.write("photo.heic", std::string(heic, sizeof heic - 1) + std::string(64, '\0'));
    folder.write("note.txt", "pas une image");
    // A real JPEG from the examples, so the fourth question has no media error.
    folder.write("bon.jpg", readText(fs::path(ZELTO_SOURCE_DIR) / "examples" / "image" / "carre.jpg"));
    Document d = newDocument();
    d.settings[field::Kind] = std::string("image");
    d.settings[field::Title] = std::string("Photos");
    d.settings[field::Codes] = std::vector<std::string>{"a", "b", "c", "d"};
    d.settings[field::Accents] = std::string(AccentsExact);
    // Diagnostics number questions from 1. The error checks below rely on errors coming in
    // question order.
    d.questions = {
        Record{{field::Answer, std::string("CHAT")}, {field::Picture, std::string("absente.jpg")}},
        Record{{field::Answer, std::string("CHIEN")}, {field::Picture, std::string("photo.heic")}},
        Record{{field::Answer, std::string("LAPIN")}, {field::Picture, std::string("note.txt")}},
        Record{{field::Answer, std::string("\xC3\xA9l\xC3\xA9phant")}, {field::Picture, std::string("bon.jpg")}}};
    const Diagnostics found = checkDocument(d, "quiz.toml", folder.path);
    std::vector<std::pair<int, std::string>> errors, warnings;
    for (const Diagnostic& p : found.items)
        (p.severity == Severity::Error ? errors : warnings).push_back({p.place.question, p.message});
    ASSERT_EQ(errors.size(), 3u) << formatDiagnostic(found.items.front());
    EXPECT_EQ(errors[0].first, 1);
    EXPECT_NE(errors[0].second.find("absente.jpg"), std::string::npos);
    EXPECT_EQ(errors[1].first, 2);
    EXPECT_NE(errors[1].second.find("photo HEIC"), std::string::npos);
    EXPECT_EQ(errors[2].first, 3);
    EXPECT_NE(errors[2].second.find("n'est pas une image"), std::string::npos);
    // The answer warnings of a build come too: a lower-case accented letter the player never matches typed upper-case.
    ASSERT_FALSE(warnings.empty());
    // The first warning falls on the fourth question, whose answer starts with a lower-case
    // accented letter.
    EXPECT_EQ(warnings.front().first, 4);
}

}  // namespace
