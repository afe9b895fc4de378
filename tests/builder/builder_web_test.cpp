// The web outputs: the page carries the bytes the player judges and shows
// author texts as text, the quiz's identity, what the web outputs check, the
// SCORM package, and which existing files a web build may replace.

#include <gtest/gtest.h>

#include "builder/markup_text.h"
#include "builder/output_safety.h"
#include "builder/quiz_identity.h"
#include "builder/scorm_package.h"
#include "builder/sha256.h"
#include "builder/web_checks.h"
#include "builder/web_page.h"
#include "builder/zip_writer.h"
#include "builder_test_support.h"

namespace {

// Feeds the whole text to `Sha256` in a single `add` call and writes the 32-byte digest as hex
// with `hexText`.
std::string sha256Hex(const std::string& text) {
    Sha256 hash;
    hash.add(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const std::array<uint8_t, 32> digest = hash.finish();
    return hexText(digest.data(), digest.size());
}

// Covers empty input, a one-block message, a 56-byte message whose padding spills into a second
// block, and a million bytes passed at once.
TEST(Sha256, GivesTheStandardDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(MarkupText, AuthorTextsCannotBecomeMarkup) {
    EXPECT_EQ(escapeMarkup("<img src=x onerror=\"a('1')\"> & co"),
              "&lt;img src=x onerror=&quot;a(&#39;1&#39;)&quot;&gt; &amp; co");
    EXPECT_EQ(jsonString("</script><!-- \"é\"\\\n\xE2\x80\xA8"),
              "\"\\u003c/script\\u003e\\u003c!-- \\u0022é\\u0022\\u005c\\u000a\\u2028\"");
    // Bytes as characters of the same number, in ASCII only.
    EXPECT_EQ(jsonBytes("\xC9T\xC9 \x80<\x01"), "\"\\u00c9T\\u00c9 \\u0080\\u003c\\u0001\"");
}

// A UTF-8 quiz with markup in its title, a pass mark of 80, two codes, a question with two
// accepted answers and one whose answer is the euro sign.
const char* const Accented =
    "genre = \"texte\"\ntitre = \"L'\xC3\xA9t\xC3\xA9 <b>\"\naccents = \"tol\xC3\xA9r\xC3\xA9s\"\n"
    "seuil = 80\ncodes = [\"UN\", \"DEUX\"]\n"
    "[[question]]\ntexte = \"Saison ?\"\nreponse = [\"\xC3\x89T\xC3\x89\", \"ETE\"]\n"
    "[[question]]\ntexte = \"Monnaie ?\"\nreponse = \"\xE2\x82\xAC\"\n";

// Reads the text as if it came from `quiz.toml` in the current folder and prepares it with empty
// options, collecting diagnostics into d.
PreparedQuiz prepared(const std::string& toml, Diagnostics& d) {
    return prepareQuiz(readQuizSourceText(toml, "quiz.toml", ".", d), {}, d);
}

TEST(WebPage, CarriesTheBytesThePlayerJudgesAndTheTextsAsText) {
    Diagnostics d;
    const PreparedQuiz quiz = prepared(Accented, d);
    ASSERT_FALSE(d.hasErrors());
    const std::vector<uint8_t> bytes = makeWebPage(quiz, {"saisons", false});
    const std::string page(bytes.begin(), bytes.end());
    EXPECT_NE(page.find("\"accepted\":[[\"\\u00c9T\\u00c9\",\"ETE\"]]"), std::string::npos);
    EXPECT_NE(page.find("\"accepted\":[[\"\\u0080\"]]"), std::string::npos);
    EXPECT_NE(page.find("\"matchFlags\":1"), std::string::npos);
    EXPECT_NE(page.find("\"passMark\":80"), std::string::npos);
    EXPECT_NE(page.find("\"answersName\":\"saisons\""), std::string::npos);
    EXPECT_NE(page.find("<title>L&#39;\xC3\xA9t\xC3\xA9 &lt;b&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("\"title\":\"L'\xC3\xA9t\xC3\xA9 \\u003cb\\u003e\""), std::string::npos);
    EXPECT_EQ(page.find("<!--zelto:"), std::string::npos);
    // Only the page's own script and styles may run, by their digests.
    EXPECT_NE(page.find("script-src 'sha256-"), std::string::npos);
    // With no `unsafe-inline`, the inline script can run only if its digest matches the one in the
    // policy.
    EXPECT_EQ(page.find("unsafe-inline"), std::string::npos);
    EXPECT_TRUE(isZeltoWebPage(bytes));
    // The same quiz makes the same page.
    EXPECT_EQ(makeWebPage(prepared(Accented, d), {"saisons", false}), bytes);
}

// The identity is 32 characters derived from the prepared resources alone. The same text read as
// another file name in another folder gives the same identity, while changing one accepted answer
// gives a different one.
TEST(QuizIdentity, FollowsTheQuizNotItsFile) {
    Diagnostics d;
    const std::string identity = quizIdentity(prepared(Accented, d).resources);
    EXPECT_EQ(identity.size(), 32u);
    PreparedQuiz elsewhere = prepareQuiz(readQuizSourceText(Accented, "autre.toml", "/tmp", d), {}, d);
    EXPECT_EQ(quizIdentity(elsewhere.resources), identity);
    std::string other = Accented;
    other.replace(other.find("ETE"), 3, "ETA");
    EXPECT_NE(quizIdentity(prepared(other, d).resources), identity);
}

// One row of the table: the media summaries passed to `checkForWeb`, the output kind, the expected
// number of errors, and text expected in the last diagnostic.
struct WebCheckCase {
    const char* name;
    std::vector<MediaSummary> media;
    QuizOutput output;
    int errors;
    const char* message;  // of the last diagnostic
};

TEST(WebChecks, ClipsBrowsersCannotPlayTooMuchMediaAndAnswersTooLongToKeep) {
    Diagnostics d;
    QuizSource video = readQuizSourceText(
        "genre = \"vid\xC3\xA9o\"\ntitre = \"V\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nvideo = "
        "\"film.avi\"\n",
        "quiz.toml", ".", d);
    const MediaSummary avi{401, ClipFormat::Avi, 1000};
    // 60,000,000 bytes are reported as 60 Mo, above the 50 Mo limit, as a diagnostic that counts
    // as no error.
    const MediaSummary mp4{401, ClipFormat::Mp4, 60'000'000};
    const WebCheckCase cases[] = {
        {"AVI for a page", {avi}, QuizOutput::WebPage, 1, "film.avi est une vidéo AVI, qu'aucun navigateur ne lit"},
        {"AVI for a package", {avi}, QuizOutput::ScormPackage, 1, "convertissez-la en MP4 (H.264)"},
        {"60 MB of media", {mp4}, QuizOutput::WebPage, 0, "60 Mo de médias (plus de 50 Mo)"},
    };
    for (const WebCheckCase& c : cases) {
        Diagnostics found;
        checkForWeb(video, c.media, c.output, found);
        EXPECT_EQ(found.errorCount(), c.errors) << c.name;
        ASSERT_FALSE(found.items.empty()) << c.name;
        EXPECT_NE(found.items.back().message.find(c.message), std::string::npos) << found.items.back().message;
    }
    Diagnostics live;
    warnForWeb(video, {avi}, live);
    EXPECT_EQ(live.errorCount(), 0);
    EXPECT_EQ(live.items.size(), 1u);
    EXPECT_EQ(live.items[0].line, 6);

    // 20 answers of 250 characters cannot all be kept by a learning platform.
    std::string toml = "genre = \"texte\"\ntitre = \"T\"\ncodes = [";
    for (int q = 0; q < 20; ++q) toml += std::string(q ? ", " : "") + "\"C\"";
    toml += "]\n";
    for (int q = 0; q < 20; ++q) toml += "[[question]]\ntexte = \"Q\"\nreponse = \"" + std::string(250, 'A') + "\"\n";
    QuizSource longAnswers = readQuizSourceText(toml, "quiz.toml", ".", d);
    // Each answer counts 251, its 250 characters and one more, plus one overall: 1 + 20 × 251 =
    // 5021, above the 4096 named in the message.
    EXPECT_EQ(savedAnswersLength(longAnswers), 1 + 20 * 251u);
    Diagnostics forPage, forPackage;
    checkForWeb(longAnswers, {}, QuizOutput::WebPage, forPage);
    checkForWeb(longAnswers, {}, QuizOutput::ScormPackage, forPackage);
    // Only the SCORM package has a limit on the length of saved answers; the page reports nothing.
    EXPECT_TRUE(forPage.items.empty());
    ASSERT_EQ(forPackage.items.size(), 1u);
    EXPECT_NE(forPackage.items[0].message.find("5021 caractères, plus que les 4096"), std::string::npos);
}

TEST(ScormPackage, IsAZipThatSaysWhoWroteItWithTheManifestAndThePage) {
    Diagnostics d;
    const PreparedQuiz quiz = prepared(Accented, d);
    const std::vector<uint8_t> zip = makeScormPackage(scormManifest(quiz), bytesOf("<p>page</p>"));
    EXPECT_EQ(zipComment(zip), ScormPackageComment);
    EXPECT_TRUE(isZeltoScormPackage(zip));
    // Dropping the last byte is enough to break recognition, so the check depends on the archive's
    // final bytes, where the zip comment is stored.
    EXPECT_FALSE(isZeltoScormPackage(std::vector<uint8_t>(zip.begin(), zip.end() - 1)));
    const std::string manifest = scormManifest(quiz);
    // The mastery score is the quiz's `seuil` of 80.
    EXPECT_NE(manifest.find("<adlcp:masteryscore>80</adlcp:masteryscore>"), std::string::npos);
    EXPECT_NE(manifest.find("<title>L&#39;\xC3\xA9t\xC3\xA9 &lt;b&gt;</title>"), std::string::npos);
    EXPECT_NE(manifest.find("identifier=\"zelto-" + quizIdentity(quiz.resources) + "\""), std::string::npos);
}

// `archive.zip` is an empty zip: only the 22-byte end record, with no comment.
TEST(OutputSafety, AWebBuildReplacesOnlyWhatZeltoWroteOfTheSameKind) {
    ScratchFolder folder;
    folder.write("page.html", "<!DOCTYPE html><html><head>\n<meta name=\"generator\" content=\"Zelto 2.1.4\">");
    folder.write("notes.html", "<html><body>Mes notes</body></html>");
    folder.write("archive.zip", "PK\x05\x06" + std::string(18, '\0'));
    const auto refusal = [&](const char* name, QuizOutput kind) {
        return refuseBuildOutput(folder.path / name, kind, {});
    };
    // An empty refusal means the file may be written. A file that does not exist is accepted, and
    // a Zelto page is still refused when an executable is being built.
    EXPECT_EQ(refusal("page.html", QuizOutput::WebPage), "");
    EXPECT_EQ(refusal("new.html", QuizOutput::WebPage), "");
    EXPECT_NE(refusal("notes.html", QuizOutput::WebPage).find("n'est pas une page de quiz Zelto"), std::string::npos);
    EXPECT_NE(refusal("archive.zip", QuizOutput::ScormPackage).find("n'est pas un paquet SCORM de Zelto"),
              std::string::npos);
    EXPECT_NE(refusal("page.html", QuizOutput::Executable).find("n'est pas un quiz Zelto"), std::string::npos);
}

}  // namespace
