// The quiz source: reading, checking, the content layout it produces, the
// answer warnings, --try, and the TOML that --extract writes.

#include <gtest/gtest.h>

#include "builder/answer_warnings.h"
#include "builder/media_files.h"
#include "builder/quiz_build.h"
#include "builder/toml_writer.h"
#include "builder/try_answer.h"
#include "builder_test_support.h"
#include "content/quiz_extension.h"

namespace {

// Reads a source and encodes it, as a build does before media and player.
struct Checked {
    QuizSource source;
    Diagnostics diagnostics;
    QuizResources resources;
};

// Fills one Checked by reading the TOML, then, only when at least one question was read, adds the
// answer warnings and encodes the resources. A source that fails to parse therefore carries only
// the reader's diagnostics, and its resources stay empty.
Checked check(const std::string& toml) {
    Checked c;
    c.source = readQuizSourceText(toml, "quiz.toml", ".", c.diagnostics);
    if (!c.source.content.questions.empty()) {
        warnAboutAnswers(c.source, c.diagnostics);
        encodeQuizResources(c.source, c.diagnostics, c.resources);
    }
    return c;
}

// Joins every diagnostic as formatted for the author, one per line, so a failing assertion prints
// the whole report.
std::string allMessages(const Diagnostics& d) {
    std::string text;
    for (const Diagnostic& item : d.items) text += formatDiagnostic(item) + "\n";
    return text;
}

// A two-question text quiz whose encoded bytes are spelled out in full by the next test. It is
// reused later as the quiz that has no extension options.
const char* const Capitales = R"(genre = "texte"
titre = "Capitales"
auteur = "Moi"
sous_titre = "Europe"
indices = "indice"
couleur = "#5A5F96"
codes = ["BIEN", "PARFAIT"]

[[question]]
texte = "Capitale de la France ?"
reponse = "PARIS"
indice = "Tour Eiffel"

[[question]]
texte = "Capitale du Japon ?"
reponse = "TOKYO"
indice = "Mont Fuji"
)";

// Checks the encoded content byte for byte, then checks that the same bytes survive being written
// into an executable and parsed back.
TEST(QuizSourceLayout, WorkedTextQuizGivesTheExactContentAndCodes) {
    Checked c = check(Capitales);
    ASSERT_FALSE(c.diagnostics.hasErrors()) << allMessages(c.diagnostics);
    // The layout after the four header bytes: title|author|subtitle|, two empty caption fields
    // (||), then answer|text| for each question. Then comes hint mode byte 2 for "indice" followed
    // by one hint per question, and last the colour #5A5F96 as three raw bytes (0x5A, 0x5F, 0x96
    // written in octal as 132, 137, 226).
    std::string expected = std::string("\x00\x01\x02\x01", 4) +
                           "Capitales|Moi|Europe|||PARIS|Capitale de la France ?|TOKYO|Capitale du Japon ?|" +
                           "\002Tour Eiffel|Mont Fuji|"
                           "\132\137\226";
    // Both resources are stored encoded, so they are decoded before the comparison. The reward
    // codes become one CRLF-terminated line each.
    EXPECT_EQ(decodeResource(c.resources.content), bytesOf(expected));
    EXPECT_EQ(decodeResource(c.resources.rewardCodes), bytesOf("BIEN\r\nPARFAIT\r\n"));

    // The same bytes come back out of an executable built from it.
    if (std::string pe = tinyPe(); !pe.empty()) {
        std::vector<uint8_t> player, image;
        std::string reason;
        ASSERT_TRUE(readFileBytes(pe, player));
        ASSERT_TRUE(buildQuizImage(player, c.resources, image, reason)) << reason;
        PeImage read;
        ResourceList resources;
        ASSERT_TRUE(readPeImage(image.data(), image.size(), read, reason));
        ASSERT_TRUE(readResources(image.data(), image.size(), read, resources, reason));
        // The content must be findable under the resource name and number shown, and hold the same
        // decoded bytes that check() produced.
        const ResourceEntry* stored = findResource(resources, ResourceName::fromText("PATCH"), 104);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(decodeResource(stored->data), bytesOf(expected));
    }

    // The content parser reads the bytes back into fields, which shows that the layout above is
    // one it accepts.
    QuizContent parsed;
    std::vector<uint8_t> content = decodeResource(c.resources.content);
    ASSERT_EQ(parseQuizContent(content.data(), content.size(), parsed), ContentError::None);
    EXPECT_EQ(parsed.title, "Capitales");
    ASSERT_EQ(parsed.questions.size(), 2u);
    EXPECT_EQ(parsed.questions[1].hint, "Mont Fuji");
}

// One hint setting as written in TOML, paired with the bytes it must produce.
struct HintCase {
    const char* setting;
    std::string section;  // the bytes from the hint mode byte to the colour
};

// Runs a two-answer picture quiz once per hint mode. Only the hint section of the content changes
// between runs.
TEST(QuizSourceLayout, EachHintModeLaysOutItsHintSection) {
    // Each setting maps to a mode byte of 0 to 4. Modes 0 and 1 store no hint text. Modes 2 and 4
    // store the first hint of each question. Mode 3 interleaves each question's hint and second
    // hint (H1|S1|H2|S2|). The integer 2 selects the same layout as a named mode, and the accented
    // name is given in UTF-8.
    const HintCase cases[] = {
        {"\"aucun\"", std::string("\x00", 1)},         {"\"image-r\xC3\xA9ponse\"", "\x01"}, {"2", "\002H1|H2|"},
        {"\"indice-et-message\"", "\003H1|S1|H2|S2|"}, {"\"tout-a-la-fin\"", "\004H1|H2|"},
    };
    for (const HintCase& hc : cases) {
        // The hint setting is spliced in after "indices = ". Question 1 has no texte, and only
        // question 2 has one ("L2").
        std::string toml = std::string(
                               "genre = \"image\"\ntitre = \"T\"\nreponses_par_question = 2\n"
                               "legende_1 = \"Qui\"\nlegende_2 = \"Quand\"\ncouleur = [255, 0, 7]\n"
                               "codes = [\"a\", \"b|c\"]\nindices = ") +
                           hc.setting +
                           "\n[[question]]\nimage = \"1.jpg\"\nreponse = \"A1\"\nreponse_2 = \"B1\"\n"
                           "indice = \"H1\"\nindice_2 = \"S1\"\n"
                           "[[question]]\nimage = \"2.jpg\"\nreponse = \"A2\"\nreponse_2 = \"B2\"\ntexte = \"L2\"\n"
                           "indice = \"H2\"\nindice_2 = \"S2\"\n";
        Checked c = check(toml);
        ASSERT_FALSE(c.diagnostics.hasErrors()) << hc.setting << "\n" << allMessages(c.diagnostics);
        // Title, empty author and subtitle, the captions; question 1 has no text.
        std::string expected = std::string("\x00\x02\x02\x02", 4) +
                               "T|||Qui|Quand|"
                               "A1|B1||A2|B2|L2|" +
                               hc.section + std::string("\xFF\x00\x07", 3);
        // The colour given as the array [255, 0, 7] ends the content as the bytes FF 00 07. Code
        // "b|c" shows that a pipe is allowed in a reward code, unlike in the content fields.
        EXPECT_EQ(decodeResource(c.resources.content), bytesOf(expected)) << hc.setting;
        EXPECT_EQ(decodeResource(c.resources.rewardCodes), bytesOf("a\r\nb|c\r\n"));
    }
}

// The UTF-8 source is converted to Windows code page 1252 while it is read. For example É becomes
// 0xC9, the en dash 0x96, € 0x80 and œ 0x9C.
TEST(QuizSourceLayout, TextsAreStoredInCodePage1252WithCrLfLineBreaks) {
    Checked c = check(R"(genre = "texte"
titre = "Été à Noël – 5 €"
codes = ["œuvre"]
[[question]]
texte = """Deux
lignes"""
reponse = "A"
)");
    ASSERT_FALSE(c.diagnostics.hasErrors()) << allMessages(c.diagnostics);
    EXPECT_EQ(c.source.content.title, "\xC9t\xE9 \xE0 No\xEBl \x96 5 \x80");
    // The newline inside the TOML multi-line string comes out as CR LF.
    EXPECT_EQ(c.source.content.questions[0].label, "Deux\r\nlignes");
    EXPECT_EQ(c.source.rewardCodes[0], "\x9Cuvre");
}

// One expected error. A line of 0 means a diagnostic not tied to a source line, and field is the
// text that Diagnostic::where() must return.
struct ErrorCase {
    const char* name;
    std::string toml;
    int line;
    const char* field;
    const char* message;
};

std::string textQuiz(const std::string& header, const std::string& first = "reponse = \"R1\"",
                     const std::string& codes = "codes = [\"A\", \"B\"]") {
    return "genre = \"texte\"\n" + header + "\n" + codes + "\n\n[[question]]\ntexte = \"Q1\"\n" + first +
           "\n\n[[question]]\ntexte = \"Q2\"\nreponse = \"R2\"\n";
}

// A text quiz of `count` questions whose four texts each come from `text`.
template <typename TextMaker>
std::string manyQuestions(int count, const std::string& hintMode, TextMaker text) {
    // Four header lines, then one code per question. The trailing comma left in the array is valid
    // TOML.
    std::string toml = "genre = \"texte\"\ntitre = \"T\"\nindices = " + hintMode + "\ncodes = [";
    for (int i = 0; i < count; ++i) toml += "\"c\",";
    toml += "]\n";
    for (int i = 0; i < count; ++i)
        toml += "[[question]]\ntexte = \"" + text() + "\"\nreponse = \"" + text() + std::to_string(i) +
                "\"\nindice = \"" + text() + "\"\nindice_2 = \"" + text() + "\"\n";
    return toml;
}

// Text that LZW cannot shrink much: pseudo-random letters, accented ones included.
std::string noise(std::size_t length, unsigned seed) {
    // Every entry is one letter that exists in code page 1252, so `length` letters become exactly
    // `length` bytes once converted, even though the accented ones take two bytes in UTF-8.
    static const char* const letters[] = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
        "u", "v", "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
        "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7",
        "8", "9", "é", "è", "à", "ù", "ç", "ô", "î", "ï", "ë", "â", "É", "À", "œ", "æ", "ß", "ñ"};
    // A fixed seed makes the text the same on every run.
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += letters[random() % (sizeof letters / sizeof letters[0])];
    return text;
}

// Each case must produce an error that matches line, field and message at once; other diagnostics
// may come with it.
TEST(QuizSourceChecks, EachErrorNamesItsLineFieldAndCause) {
    // At 260 bytes, this is one byte over the 259-byte limit for a single text.
    std::string longText(260, 'x');
    auto shortText = [] { return std::string("q"); };
    // 96 questions times four fields of 250 bytes is over 96000 bytes, past the 65535-byte limit
    // before encoding. No single field goes over 259 bytes.
    auto longFields = [] { return std::string(250, 'x'); };
    unsigned seed = 1;
    // 60 questions times four fields of 250 bytes is about 60000 bytes, under the limit before
    // encoding. The noise still does not encode below 32768 bytes. The seed is captured by
    // reference and bumped on every call, so no two fields repeat.
    auto noisyFields = [&seed] { return noise(250, seed++); };
    const ErrorCase cases[] = {
        {"no code page 1252 form", textQuiz("titre = \"T\xE2\x98\x85\""), 2, "titre",
         "« \xE2\x98\x85 » n'existe pas en code page 1252"},
        {"pipe in a field", textQuiz("titre = \"T\"", "reponse = \"R|1\""), 7, "question 1, reponse",
         "« | » est interdit"},
        {"line break in a title", textQuiz("titre = \"T\\nU\""), 2, "titre", "retour à la ligne interdit"},
        {"text over 259 bytes", textQuiz("titre = \"" + longText + "\""), 2, "titre", "260 octets (au plus 259)"},
        {"more than 96 questions", manyQuestions(97, "0", shortText), 485, "question",
         "97 questions : un quiz en a au plus 96"},
        {"wrong number of codes", textQuiz("titre = \"T\"", "reponse = \"R1\"", "codes = [\"A\"]"), 3, "codes",
         "1 code pour 2 questions"},
        {"line break in a code", textQuiz("titre = \"T\"", "reponse = \"R1\"", "codes = [\"A\\r\\nB\", \"C\"]"), 3,
         "code 1", "retour à la ligne interdit"},
        {"TOML syntax", textQuiz("titre = \"T"), 2, "", "guillemet fermant manquant"},
        {"unknown field", textQuiz("titre = \"T\"\ntitr = \"U\""), 3, "titr", "champ inconnu"},
        {"missing title", textQuiz(""), 0, "titre", "champ obligatoire manquant"},
        {"missing answer", textQuiz("titre = \"T\"", "indice = \"I\""), 5, "question 1, reponse",
         "champ obligatoire manquant"},
        {"bad kind", "genre = \"roman\"\n" + textQuiz("titre = \"T\"").substr(16), 1, "genre", "doit valoir"},
        {"bad hint mode", textQuiz("titre = \"T\"\nindices = \"beaucoup\""), 3, "indices", "doit valoir \"aucun\""},
        {"bad colour", textQuiz("titre = \"T\"\ncouleur = \"#12345\""), 3, "couleur", "#5A5F96"},
        {"colour out of range", textQuiz("titre = \"T\"\ncouleur = [1, 2, 300]"), 3, "couleur", "de 0 à 255"},
        {"two answers in a text quiz",
         textQuiz("titre = \"T\"\nreponses_par_question = 2", "reponse = \"R\"\nreponse_2 = \"S\""), 3,
         "reponses_par_question", "un quiz texte n'a qu'une réponse"},
        {"second answer in a one-answer quiz", textQuiz("titre = \"T\"", "reponse = \"R\"\nreponse_2 = \"S\""), 8,
         "question 1, reponse_2", "quiz à une réponse"},
        {"second answer missing",
         "genre = \"image\"\ntitre = \"T\"\nreponses_par_question = 2\ncodes = [\"A\"]\n[[question]]\nimage = "
         "\"a.jpg\"\nreponse = \"R\"\n",
         5, "question 1, reponse_2", "seconde réponse manquante"},
        {"picture missing in a picture quiz",
         "genre = \"image\"\ntitre = \"T\"\ncodes = [\"A\"]\n[[question]]\nreponse = \"R\"\n", 4, "question 1, image",
         "champ obligatoire manquant"},
        {"clip in a text quiz", textQuiz("titre = \"T\"", "reponse = \"R\"\nson = \"a.mp3\""), 8, "question 1, son",
         "ne sert que dans un quiz son"},
        {"content over 65535 bytes before encoding", manyQuestions(96, "3", longFields), 0, "contenu du quiz",
         "avant codage (au plus 65535)"},
        {"content over 32768 bytes once encoded", manyQuestions(60, "3", noisyFields), 0, "contenu du quiz",
         "une fois codé (au plus 32768"},
    };
    // Runs every case through the same path as a build, so the size errors raised during encoding
    // are covered too.
    for (const ErrorCase& ec : cases) {
        Checked c = check(ec.toml);
        ASSERT_TRUE(c.diagnostics.hasErrors()) << ec.name;
        bool found = false;
        for (const Diagnostic& d : c.diagnostics.items)
            found = found || (d.severity == Severity::Error && d.line == ec.line && d.where() == ec.field &&
                              d.message.find(ec.message) != std::string::npos);
        EXPECT_TRUE(found) << ec.name << ": wanted line " << ec.line << ", field '" << ec.field << "', '" << ec.message
                           << "'; got:\n"
                           << allMessages(c.diagnostics);
    }
}

TEST(QuizSourceChecks, SeveralErrorsAreAllReportedInOneRun) {
    Checked c = check(R"(genre = "texte"
titre = "A|B"
indices = "plein"
codes = ["un"]

[[question]]
texte = "Q1 ☺"
reponse = "R1"

[[question]]
texte = "Q2"
)");
    std::string messages = allMessages(c.diagnostics);
    // Exactly five errors; no fault may be counted twice.
    EXPECT_EQ(c.diagnostics.errorCount(), 5) << messages;
    for (const char* part :
         {"quiz.toml:2: erreur : titre", "quiz.toml:3: erreur : indices", "quiz.toml:4: erreur : codes",
          "quiz.toml:7: erreur : question 1, texte", "quiz.toml:10: erreur : question 2, reponse"})
        EXPECT_NE(messages.find(part), std::string::npos) << part << "\n" << messages;
}

// Every question is valid, but four answers draw warnings. "ROME" repeats "Rome" because the
// player compares ASCII letters without regard to case.
TEST(AnswerWarnings, AnswersAPlayerCanHardlyFindAreWarnedAbout) {
    Checked c = check(R"(genre = "texte"
titre = "T"
codes = ["1", "2", "3", "4", "5"]
[[question]]
texte = "a"
reponse = "PARIS "
[[question]]
texte = "b"
reponse = "été"
[[question]]
texte = "c"
reponse = ""
[[question]]
texte = "d"
reponse = "Rome"
[[question]]
texte = "e"
reponse = "ROME"
)");
    EXPECT_FALSE(c.diagnostics.hasErrors()) << allMessages(c.diagnostics);
    struct Expected {
        int line;
        const char* message;
    };
    const Expected expected[] = {
        {6, "commence ou finit par une espace"},
        {9, "minuscule accentuée « é »"},
        {12, "réponse vide"},
        {18, "même réponse que la question 4"},
    };
    for (const Expected& e : expected) {
        bool found = false;
        for (const Diagnostic& d : c.diagnostics.items)
            found = found || (d.severity == Severity::Warning && d.line == e.line &&
                              d.message.find(e.message) != std::string::npos);
        EXPECT_TRUE(found) << e.message << "\n" << allMessages(c.diagnostics);
    }
    // Four items in all: each answer warns at most once, and the other answers add nothing.
    EXPECT_EQ(c.diagnostics.items.size(), 4u) << allMessages(c.diagnostics);
}

// Each warning about something the player will not show as written: it
// fires on its case, once, and the quiz still builds.
TEST(ShownAsWritten, EachWarningFiresOnItsCase) {
    // One case that must produce exactly one diagnostic, a warning, at the given line and field.
    struct Case {
        const char* name;
        std::string toml;
        int line;
        const char* field;
        const char* message;
    };
    auto text = [](const std::string& header, const std::string& question, const std::string& code = "UN",
                   const std::string& title = "T") {
        return "genre = \"texte\"\ntitre = \"" + title + "\"\ncodes = [\"" + code + "\"]\n" + header +
               "\n[[question]]\n" + question + "\n";
    };
    auto picture = [](const std::string& header, const std::string& question = "") {
        return "genre = \"image\"\ntitre = \"T\"\ncodes = [\"UN\"]\n" + header +
               "\n[[question]]\nimage = \"a.jpg\"\nreponse = \"a\"\n" + question;
    };
    const std::string ok = "texte = \"Q ?\"\nreponse = \"r\"";
    // Produces "mot1 mot2 ... motN", so a cut-off warning can name the words that still fit.
    auto words = [](int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += (i > 1 ? " mot" : "mot") + std::to_string(i);
        return text;
    };
    // Mode names are matched loosely here: "Tout-à-la-fin" and "image-reponse" are recognised
    // without any error being reported.
    const Case cases[] = {
        {"hint labels in a text quiz", text("indices = \"indice\"", ok), 4, "indices",
         "un quiz texte n'a pas de place pour les indices : en mode \"indice\", ils ne s'affichent jamais"},
        {"all hints at the end in a text quiz", text("indices = \"Tout-à-la-fin\"", ok), 4, "indices",
         "en mode \"tout-à-la-fin\", ils ne s'affichent jamais"},
        {"answer pictures in a text quiz", text("indices = 1", ok), 4, "indices",
         "le mode \"image-réponse\" ne sert que dans un quiz image : dans un quiz texte, rien ne s'affiche"},
        {"answer-picture mode without answer pictures", picture("indices = \"image-reponse\""), 4, "indices",
         "mode \"image-réponse\" sans aucune image_reponse : rien ne s'affichera"},
        {"line break in a text question", text("", "texte = \"Deux\\nlignes\"\nreponse = \"r\""), 6,
         "question 1, texte", "retour à la ligne dans la question d'un quiz texte"},
        {"question wider than its label", text("", "texte = \"" + std::string(110, 'M') + "\"\nreponse = \"r\""), 6,
         "question 1, texte", "question trop longue pour sa ligne"},
        {"reward code wider than its display", text("", ok, "PREMIER-CODE"), 3, "code 1",
         "code trop large pour son affichage : le lecteur montre « PREMIER » au lieu de « PREMIER-CODE »"},
        {"title wider than its line", text("", ok, "UN", "Un titre vraiment beaucoup trop long"), 2, "titre",
         "trop long pour sa place (1 ligne de 260 pixels) : le lecteur n'en montre que « Un titre vraiment "
         "beaucoup trop »"},
        {"question text in a picture quiz", picture("", "texte = \"Q\"\n"), 8, "question 1, texte",
         "ignoré : le lecteur n'affiche le texte d'une question que dans un quiz texte"},
        {"hint longer than its label", picture("indices = \"indice\"", "indice = \"" + words(44) + "\"\n"), 8,
         "question 1, indice",
         "trop long pour sa place (5 lignes de 260 pixels) : le lecteur n'en montre que « mot1 mot2 "},
        {"author wider than its label", text("auteur = \"Jean-Christophe de la Fontaine\"", ok), 4, "auteur",
         "trop long pour sa place (1 ligne de 85 pixels) : le lecteur n'en montre que « Jean-Christophe »"},
        {"subtitle longer than two lines", text("sous_titre = \"" + words(40) + "\"", ok), 4, "sous_titre",
         "trop long pour sa place (2 lignes de 490 pixels)"},
        {"capital accent in an answer", text("", "texte = \"Q\"\nreponse = \"CARRÉ\""), 7, "question 1, reponse",
         "la réponse « CARRÉ » contient la capitale accentuée « É » : seule « CARRÉ » tapée exactement donne BRAVO "
         "(au clavier, on tape souvent « CARRE », ou en minuscules « carré ») ; écrivez plutôt « carré »"},
        {"curly apostrophe in an answer", text("", "texte = \"Q\"\nreponse = \"aujourd’hui\""), 7,
         "question 1, reponse",
         "la réponse « aujourd’hui » contient « ’ » (U+2019, apostrophe courbe), qu'un clavier ne tape pas : le "
         "joueur n'aura jamais BRAVO ; écrivez « ' » à la place"},
        {"no-break space in an answer", text("", "texte = \"Q\"\nreponse = \"10\u00A0€\""), 7, "question 1, reponse",
         "contient U+00A0 (espace insécable), qu'un clavier ne tape pas : le joueur n'aura jamais BRAVO ; écrivez "
         "«   » à la place"},
    };
    // Only the reader and the answer warnings run here, with no encoding, and each case must end
    // with no error and exactly one diagnostic.
    for (const Case& c : cases) {
        Diagnostics d;
        QuizSource source = readQuizSourceText(c.toml, "quiz.toml", ".", d);
        warnAboutAnswers(source, d);
        ASSERT_FALSE(d.hasErrors()) << c.name << "\n" << allMessages(d);
        ASSERT_EQ(d.items.size(), 1u) << c.name << "\n" << allMessages(d);
        EXPECT_EQ(d.items[0].line, c.line) << c.name;
        EXPECT_EQ(d.items[0].where(), c.field) << c.name;
        EXPECT_NE(d.items[0].message.find(c.message), std::string::npos) << c.name << "\n" << allMessages(d);
    }
}

// Our own examples show everything they say: not one warning.
TEST(ShownAsWritten, TheExamplesBuildWithoutAWarning) {
    // The shipped examples for all four kinds must read, warn and load their media with no
    // diagnostic of any severity.
    for (const char* kind : {"texte", "image", "son", "video"}) {
        std::filesystem::path file = std::filesystem::path(ZELTO_TEST_EXAMPLES) / kind / "quiz.toml";
        Diagnostics d;
        QuizSource source = readQuizSource(file, kind, d);
        warnAboutAnswers(source, d);
        // The media are loaded from the paths named in the source, so a missing or unusable file
        // there also fails the test.
        loadQuizMedia(source, {}, d);
        EXPECT_TRUE(d.items.empty()) << kind << "\n" << allMessages(d);
    }
}

// Whatever breaks the syntax, the author reads French: a byte deleted or a
// troublesome character inserted anywhere in the examples.
TEST(FrenchMessages, NoParserErrorReachesTheAuthorInEnglish) {
    // Pieces that tend to break TOML: quotes, brackets, escapes, control bytes, a lone UTF-8 lead
    // byte (0xC3), curly quotes, a date and a hex prefix.
    const char* const inserted[] = {"\"", "'",    "=", "[",  "]",  ",",          "\\", "é", "«",    "\xE2\x80\x9C",
                                    "\t", "\x01", "#", "\n", "0x", "1979-05-27", "{",  "}", "\xC3", "\r"};
    // Whole English words that would betray a parser message passed through untranslated.
    const char* const english[] = {"expected", "Error",   "while",     "saw",  "encountered", "value",
                                   "table",    "invalid", "character", "must", "cannot"};
    int errors = 0;
    for (const char* kind : {"texte", "image"}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readFileBytes(std::filesystem::path(ZELTO_TEST_EXAMPLES) / kind / "quiz.toml", bytes));
        const std::string original(bytes.begin(), bytes.end());
        // Every fifth offset gets one variant with a byte deleted plus one variant per inserted
        // piece, which keeps the run short while still covering the file.
        for (std::size_t at = 0; at < original.size(); at += 5) {
            std::vector<std::string> variants = {original.substr(0, at) + original.substr(at + 1)};
            for (const char* piece : inserted) variants.push_back(original.substr(0, at) + piece + original.substr(at));
            for (const std::string& variant : variants) {
                Diagnostics d;
                // The variants are fed as raw bytes, so invalid UTF-8 goes through the byte
                // reader's own checks.
                readQuizSourceBytes(variant, "quiz.toml", ".", d);
                for (const Diagnostic& item : d.items) {
                    errors += item.severity == Severity::Error;
                    // Padding with spaces lets a word at the very start or end of a message match
                    // as a whole word.
                    std::string words = " " + item.message + " ";
                    for (const char* word : english)
                        ASSERT_EQ(words.find(std::string(" ") + word + " "), std::string::npos)
                            << word << " in: " << item.message << "\n--- source:\n"
                            << variant;
                }
            }
        }
    }
    // This guards against mutations that never actually break the syntax; otherwise the word check
    // would pass without testing anything.
    EXPECT_GT(errors, 1000);  // the mutations did break the syntax
}

// accentedCapital works on code page 1252 bytes. It returns the capital for an accented lower-case
// letter and 0 for every other byte.
TEST(AnswerWarnings, AccentedCapitalsPairWithTheirLowerCase) {
    EXPECT_EQ(accentedCapital(0xE9), 0xC9);  // é É
    EXPECT_EQ(accentedCapital(0x9C), 0x8C);  // œ Œ
    EXPECT_EQ(accentedCapital(0xFF), 0x9F);  // ÿ Ÿ
    EXPECT_EQ(accentedCapital(0xF7), 0);     // ÷ is no letter
    EXPECT_EQ(accentedCapital(0xC9), 0);     // É is a capital already
    EXPECT_EQ(accentedCapital('e'), 0);      // ASCII letters are upper-cased by the player
}

// tryAnswer returns one verdict per answer box for a typed text, as the player would judge it.
TEST(TryAnswer, GivesThePlayersVerdictForEachBox) {
    Checked one = check(R"(genre = "texte"
titre = "T"
codes = ["1", "2"]
[[question]]
texte = "a"
reponse = "Paris"
[[question]]
texte = "b"
reponse = "Le Penseur de Rodin"
)");
    ASSERT_FALSE(one.diagnostics.hasErrors());
    struct Case {
        int question;
        const char* typed;
        const char* verdict;
    };
    // Surrounding spaces and case are ignored, so " paris " scores BRAVO. A missing letter, a
    // reversal, an empty entry and a near phrase each have their own verdict.
    const Case cases[] = {
        {1, " paris ", "BRAVO"},
        {1, "pari", "Quasiment"},
        {1, "sirap", "Anagramme"},
        {1, "", "?"},
        {2, "La Penseuse de Rodin", "y a de l'idée"},
    };
    for (const Case& tc : cases) {
        std::vector<TriedBox> verdicts;
        std::string reason;
        ASSERT_TRUE(tryAnswer(one.source, tc.question, tc.typed, verdicts, reason)) << reason;
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_EQ(triedBoxText(verdicts[0]), tc.verdict) << tc.typed;
    }
    std::vector<TriedBox> verdicts;
    std::string reason;
    // A question number beyond the quiz fails with a reason rather than a verdict.
    EXPECT_FALSE(tryAnswer(one.source, 3, "x", verdicts, reason));
    EXPECT_NE(reason.find("pas de question 3"), std::string::npos);
    // A typed character that has no code page 1252 form also fails.
    EXPECT_FALSE(tryAnswer(one.source, 1, "\xE2\x98\x85", verdicts, reason));

    // One typed answer is judged against both boxes: "do" matches DO exactly and is one letter
    // short of DOS.
    Checked two = check(
        "genre = \"son\"\ntitre = \"T\"\nreponses_par_question = 2\ncodes = [\"1\"]\n"
        "[[question]]\nson = \"a.mp3\"\nreponse = \"DO\"\nreponse_2 = \"DOS\"\n");
    ASSERT_FALSE(two.diagnostics.hasErrors()) << allMessages(two.diagnostics);
    ASSERT_TRUE(tryAnswer(two.source, 1, "do", verdicts, reason));
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].verdict, Verdict::Right);
    EXPECT_EQ(verdicts[1].verdict, Verdict::OneOff);
}

// A teacher who wants no reward codes leaves the list empty, or as empty as the atelier's first
// blank code: every score then shows none, and an extracted quiz says so the same way.
TEST(QuizSourceChecks, AQuizMayHaveNoRewardCodes) {
    // An empty list, one empty code and three empty codes are all read as one empty code per
    // question; here that is two.
    for (const char* codes : {"codes = []", "codes = [\"\"]", "codes = [\"\", \"\", \"\"]"}) {
        Checked c = check(textQuiz("titre = \"T\"", "reponse = \"R1\"", codes));
        EXPECT_FALSE(c.diagnostics.hasErrors()) << codes << "\n" << allMessages(c.diagnostics);
        EXPECT_EQ(c.source.rewardCodes, (std::vector<std::string>{"", ""})) << codes;
    }
    QuizContent content;
    content.questions.push_back({"A", "", "Q", "", ""});
    // Writing it back, a list made only of empty codes comes out as an empty array.
    const std::string toml = quizSourceText(content, {""}, {{"", ""}});
    EXPECT_NE(toml.find("\ncodes = []\n"), std::string::npos) << toml;
}

// The content is built with characters the TOML writer has to handle: quotes, a backslash, a
// leading space, code page 1252 bytes, CR LF, a tab and a pipe in a code.
TEST(ExtractedSource, WrittenTomlReadsBackToTheSameContent) {
    QuizContent content;
    content.kind = KindPicture;
    content.answersPerQuestion = 2;
    content.title = "Quiz \"cit\xE9\" \\ ici";
    content.author = " createur";
    content.answerCaption1 = "Qui";
    content.hintMode = HintShowMessage;
    content.red = 1;
    content.green = 2;
    content.blue = 3;
    content.leadByte = 9;
    content.questions.push_back({"A\xC9", "B", "Deux\r\nlignes\ttab", "H\xE9", "S"});
    std::vector<std::string> codes = {"code | avec \x80"};
    std::vector<ExtractedMediaNames> media = {{"question-01.jpg", ""}};
    // The media names give the picture file for question 1, which becomes its image path.
    std::string toml = quizSourceText(content, codes, media);

    Diagnostics d;
    QuizSource back = readQuizSourceText(toml, "quiz.toml", ".", d);
    ASSERT_FALSE(d.hasErrors()) << allMessages(d) << toml;
    // Comparing the serialised content checks every stored field at once, including the colour and
    // hint mode.
    EXPECT_EQ(writeQuizContent(back.content), writeQuizContent(content));
    EXPECT_EQ(back.rewardCodes, codes);
    EXPECT_EQ(back.questions[0].picture.path, "question-01.jpg");
}

// A two-answer picture quiz using the options that go beyond the content resource. The option
// values are given in capitals, showing that they are matched without regard to case.
const char* const Souple = R"(genre = "image"
titre = "Souple"
reponses_par_question = 2
accents = "Tolérés"
typographie = "SOUPLE"
lien = "https://ecole.example/classe"
codes = ["UN"]

[[question]]
image = "a.jpg"
reponse = ["PARIS", "VILLE DE PARIS", "À PARIS"]
reponse_2 = "L’ÉTÉ"
)";

// The first answer of a list stays in the content. The rest go to the extension, indexed by
// question and then by box.
TEST(AcceptedAnswers, ListsAndOptionsGoToTheExtensionAndTheFirstAnswerToTheContent) {
    Checked c = check(Souple);
    // The picture file is not read here: only the source and the encoding.
    ASSERT_FALSE(c.diagnostics.hasErrors()) << allMessages(c.diagnostics);
    EXPECT_EQ(c.source.content.questions[0].answer1, "PARIS");
    // "L’ÉTÉ" is kept as written, so the curly apostrophe becomes 0x92 and each É becomes 0xC9.
    EXPECT_EQ(c.source.content.questions[0].answer2, "L\x92\xC9T\xC9");
    const QuizExtension& e = c.source.extension;
    EXPECT_TRUE(e.match.foldAccents);
    EXPECT_TRUE(e.match.looseTypography);
    EXPECT_EQ(e.link, "https://ecole.example/classe");
    ASSERT_EQ(e.alternatives.size(), 1u);
    EXPECT_EQ(e.alternatives[0][0], (std::vector<std::string>{"VILLE DE PARIS", "\xC0 PARIS"}));
    // reponse_2 is a plain string, so the second box has no alternatives.
    EXPECT_TRUE(e.alternatives[0][1].empty());
    // The extension is encoded; a quiz without any keeps only its two resources.
    QuizExtension decoded;
    std::vector<uint8_t> bytes = decodeResource(c.resources.extension);
    // The encoded extension must parse back into a value equal to the one read from the source.
    ASSERT_TRUE(parseQuizExtension(bytes.data(), bytes.size(), 1, 2, decoded));
    EXPECT_EQ(decoded, e);
    // A quiz with no lists or options produces no extension resource at all.
    EXPECT_TRUE(check(Capitales).resources.extension.empty());
    // With typography forgiven, the curly apostrophe is not worth a warning.
    EXPECT_EQ(allMessages(c.diagnostics).find("qu'un clavier ne tape pas"), std::string::npos)
        << allMessages(c.diagnostics);
}

// List and option errors; an alternative's position in its list is shown 1-based, e.g. "reponse
// (2)".
TEST(AcceptedAnswers, MistakesInListsAndOptionsNameTheirField) {
    const ErrorCase cases[] = {
        {"empty list", textQuiz("titre = \"T\"", "reponse = []"), 7, "question 1, reponse", "une liste de 1 à 8"},
        {"nine answers", textQuiz("titre = \"T\"", "reponse = [\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\"]"),
         7, "question 1, reponse", "une liste de 1 à 8"},
        {"empty alternative", textQuiz("titre = \"T\"", "reponse = [\"a\", \"\"]"), 7, "question 1, reponse (2)",
         "réponse acceptée vide"},
        {"number in a list", textQuiz("titre = \"T\"", "reponse = [\"a\", 2]"), 7, "question 1, reponse (2)",
         "doit être un texte"},
        {"bad accents", textQuiz("titre = \"T\"\naccents = \"oui\""), 3, "accents", "\"tolérés\""},
        {"bad typography", textQuiz("titre = \"T\"\ntypographie = true"), 3, "typographie", "\"souple\""},
        {"link to a program", textQuiz("titre = \"T\"\nlien = \"file:///C:/Windows/notepad.exe\""), 3, "lien",
         "https://, http:// ou mailto:"},
        {"link not a text", textQuiz("titre = \"T\"\nlien = 3"), 3, "lien", "entre guillemets"},
        {"pass mark over 100", textQuiz("titre = \"T\"\nseuil = 120"), 3, "seuil", "de 0 à 100"},
        {"pass mark as a text", textQuiz("titre = \"T\"\nseuil = \"80 %\""), 3, "seuil", "sans guillemets"},
    };
    for (const ErrorCase& ec : cases) {
        Checked c = check(ec.toml);
        bool found = false;
        for (const Diagnostic& d : c.diagnostics.items)
            found = found || (d.severity == Severity::Error && d.line == ec.line && d.where() == ec.field &&
                              d.message.find(ec.message) != std::string::npos);
        EXPECT_TRUE(found) << ec.name << ": got\n" << allMessages(c.diagnostics);
    }
}

// A typographic warning depends on the quiz options. The same answer warns under strict typography
// and is silent once typographie is "souple", and the same holds for accents.
TEST(AcceptedAnswers, TypographicCharactersAreWarnedAboutUnlessForgiven) {
    const std::string curly = "reponse = \"L’ÉTÉ\"";
    Checked strict = check(textQuiz("titre = \"T\"", curly));
    EXPECT_NE(allMessages(strict.diagnostics).find("qu'un clavier ne tape pas"), std::string::npos)
        << allMessages(strict.diagnostics);
    Checked loose = check(textQuiz("titre = \"T\"\ntypographie = \"souple\"", curly));
    EXPECT_EQ(allMessages(loose.diagnostics).find("qu'un clavier ne tape pas"), std::string::npos)
        << allMessages(loose.diagnostics);
    // The lower-case accent warning is pointless once accents are tolerated.
    const std::string lower = "reponse = \"été\"";
    EXPECT_NE(allMessages(check(textQuiz("titre = \"T\"", lower)).diagnostics).find("minuscule accentuée"),
              std::string::npos);
    EXPECT_EQ(allMessages(check(textQuiz("titre = \"T\"\naccents = \"tolérés\"", lower)).diagnostics)
                  .find("minuscule accentuée"),
              std::string::npos);
}

// With accents tolerated, "a paris" matches the third accepted answer. The index is 0-based (2) in
// verdicts and 1-based in the message.
TEST(AcceptedAnswers, TryNamesTheAnswerThatGaveTheVerdict) {
    Checked c = check(Souple);
    std::vector<TriedBox> verdicts;
    std::string reason;
    ASSERT_TRUE(tryAnswer(c.source, 1, "a paris", verdicts, reason)) << reason;
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].accepted, 2);
    EXPECT_EQ(triedBoxText(verdicts[0]), "BRAVO (réponse acceptée n° 3 : « À PARIS »)");
    // The second box expects "L’ÉTÉ", so the first attempt is wrong for it.
    EXPECT_EQ(triedBoxText(verdicts[1]), "FAUX");  // the second box has one answer: the verdict alone
    // With loose typography and accents, "l'ete" matches "L’ÉTÉ".
    ASSERT_TRUE(tryAnswer(c.source, 1, "l'ete", verdicts, reason));
    EXPECT_EQ(verdicts[1].verdict, Verdict::Right);
}

// quizSourceText writes the lists and options back. Reading that TOML again must give
// byte-identical content and extension resources.
TEST(AcceptedAnswers, ExtractedSourceKeepsTheListsAndOptions) {
    Checked c = check(Souple);
    ASSERT_FALSE(c.diagnostics.hasErrors());
    std::string toml = quizSourceText(c.source.content, c.source.rewardCodes, {{"a.jpg", ""}}, c.source.extension);
    EXPECT_NE(toml.find("reponse = [\"PARIS\", \"VILLE DE PARIS\", \"À PARIS\"]"), std::string::npos) << toml;
    Checked back = check(toml);
    ASSERT_FALSE(back.diagnostics.hasErrors()) << allMessages(back.diagnostics);
    EXPECT_EQ(back.resources.content, c.resources.content);
    EXPECT_EQ(back.resources.extension, c.resources.extension);
}

}  // namespace
