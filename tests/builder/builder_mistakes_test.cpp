// Mistakes authors make, run through the real zelto-build: for each, the exact
// French line it prints and its exit code; a refused output leaves every file
// of the folder byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>

#include "builder_test_support.h"

namespace fs = std::filesystem;

namespace {

// Base source that most cases edit. Expected line numbers count from its first line: genre is 1,
// titre 2, codes 3, the first [[question]] 5, reponse "paris" 7 and the second [[question]] 9.
// That is why an accent put into reponse = "paris" is reported as quiz.toml:7.
const char* const TextQuiz = R"(genre = "texte"
titre = "Capitales"
codes = ["UN", "DEUX"]

[[question]]
texte = "Capitale de la France ?"
reponse = "paris"

[[question]]
texte = "Capitale de l'Italie ?"
reponse = "rome"
)";

const char* const PictureQuiz = R"(genre = "image"
titre = "Formes"
codes = ["UN"]

[[question]]
image = "images/carre.jpg"
reponse = "carre"
)";

// status stays -1 when popen fails or when the process does not exit normally, for example when
// killed by a signal. No expected status in the table is -1.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the builder from inside the folder, so relative paths in the arguments and in the printed
// messages are relative to it. 2>&1 puts stderr into the same pipe, so output holds both streams
// in the order the shell delivers them. The folder and the builder path are single-quoted, but
// arguments is left unquoted, so the shell splits it into words. An empty arguments string runs
// the builder with no argument at all.
Outcome runBuilder(const fs::path& folder, const std::string& arguments) {
    std::string command = "cd '" + folder.string() + "' && '" ZELTO_TEST_BUILDER "' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    // Reads until fread returns 0 and appends exactly n bytes per chunk, so output longer than
    // 4096 bytes is kept whole.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    int status = pclose(pipe);
    // WIFEXITED/WEXITSTATUS decode the wait status returned by pclose. Only a normal exit gives
    // its 0–255 code.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Prepending "\n" lets the first line match, and the trailing "\n" means the wanted text must fill
// a whole line that ends with a newline. For "a\nb\n", the line "b" is found as "\nb\n" inside
// "\na\nb\n". A line that merely contains the wanted text does not match.
bool hasLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // Keyed by path relative to the folder, so comparing two snapshots also catches added or
    // removed files. Directories themselves are not recorded.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::vector<uint8_t> bytes;
        readFileBytes(entry.path(), bytes);
        files[fs::relative(entry.path(), folder).string()] = std::string(bytes.begin(), bytes.end());
    }
    return files;
}

// Applies the edits in order, each to the result of the previous one, and replaces every
// occurrence. The search resumes after the inserted text, so an edit whose replacement contains
// its own pattern does not loop. For example, "codes" becomes "couleur = …\ncodes" once per
// original "codes".
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
        std::size_t at = text.find(from);
        // A pattern that is not found fails the test, so a typo in the table cannot leave the
        // source unedited and still pass.
        EXPECT_NE(at, std::string::npos) << from;
        while (at != std::string::npos) {
            text.replace(at, from.size(), to);
            at = text.find(from, at + to.size());
        }
    }
    return text;
}

std::string withPlayer(std::string arguments, const std::string& player) {
    std::size_t at = arguments.find("{player}");
    // Replaces only the first "{player}". The 8 is that placeholder's length. The path is
    // single-quoted for the shell, and arguments without the placeholder come back unchanged.
    if (at != std::string::npos) arguments.replace(at, 8, "'" + player + "'");
    return arguments;
}

// State of the folder before the run under test. BuiltQuiz first builds quiz.exe from the unedited
// source. ReadOnlyQuiz does the same, then leaves quiz.exe readable by all and writable by no one.
enum class Before { Nothing, BuiltQuiz, ReadOnlyQuiz };

// One table row: a source, the edits to it, the command line, the expected exit code and, for a
// refusal, the exact line expected.
struct Mistake {
    const char* name;
    const char* quiz;  // TextQuiz or PictureQuiz
    std::vector<std::pair<std::string, std::string>> edits;
    std::string arguments;  // "{player}" stands for the player's path
    // 0 means the build must succeed. The line is then empty and is not checked.
    int status;
    std::string line;  // printed exactly so, on a line of its own
    Before before = Before::Nothing;
};

// Default command line: the source, quiz.exe as output, and the player placeholder.
const std::string Build = "quiz.toml -o quiz.exe --player {player}";

// clang-format off
const Mistake Mistakes[] = {
    // The source's syntax.
    {"accent in a field name", TextQuiz, {{"reponse = \"paris\"", "réponse = \"paris\""}}, Build, 1,
     "quiz.toml:7: erreur : les noms de champs s'écrivent sans accent : reponse"},
    {"closing quote missing", TextQuiz, {{"\"Capitales\"", "\"Capitales"}}, Build, 1,
     "quiz.toml:2: erreur : guillemet fermant manquant : un texte entre guillemets doit se fermer sur la même "
     "ligne (sur plusieurs lignes, écrivez \"\"\"…\"\"\")"},
    {"text without quotes", TextQuiz, {{"\"paris\"", "paris"}}, Build, 1,
     "quiz.toml:7: erreur : mettez le texte entre guillemets droits \"…\" (par exemple titre = \"Mon quiz\")"},
    {"curly quotes", TextQuiz, {{"\"Capitales\"", "“Capitales”"}}, Build, 1,
     "quiz.toml:2: erreur : les guillemets courbes ne délimitent pas un texte : mettez le texte entre guillemets "
     "droits \"…\" (par exemple titre = \"Mon quiz\")"},
    {"French quotes", TextQuiz, {{"\"Capitales\"", "« Capitales »"}}, Build, 1,
     "quiz.toml:2: erreur : les guillemets « » ne délimitent pas un texte : mettez le texte entre guillemets "
     "droits \"…\" (par exemple titre = \"Mon quiz\")"},
    {"quote inside a text", TextQuiz, {{"\"Capitales\"", "\"Les \"grandes\" capitales\""}}, Build, 1,
     "quiz.toml:2: erreur : texte en trop après la valeur : un guillemet à l'intérieur d'un texte s'écrit \\\" "
     "(ou mettez le texte entre apostrophes : 'Le \"grand\" quiz')"},
    {"field written twice", TextQuiz, {{"codes = [\"UN\", \"DEUX\"]\n", "codes = [\"UN\", \"DEUX\"]\ntitre = \"B\"\n"}},
     Build, 1,
     "quiz.toml:4: erreur : le champ « titre » est déjà écrit plus haut : gardez-le une seule fois (chaque "
     "question commence par son propre [[question]])"},
    {"colour without quotes", TextQuiz, {{"codes", "couleur = #5A5F96\ncodes"}}, Build, 1,
     "quiz.toml:3: erreur : une couleur est un texte : écrivez couleur = \"#5A5F96\""},
    {"colon instead of equals", TextQuiz, {{"titre = ", "titre : "}}, Build, 1,
     "quiz.toml:2: erreur : écrivez « = » entre le nom du champ et sa valeur (par exemple titre = \"Mon quiz\")"},
    {"list without commas", TextQuiz, {{"\"UN\", \"DEUX\"", "\"UN\" \"DEUX\""}}, Build, 1,
     "quiz.toml:3: erreur : dans une liste, séparez les éléments par des virgules : codes = [\"UN\", \"DEUX\"]"},
    {"question header with one bracket", TextQuiz, {{"\n\n[[question]]\ntexte = \"Capitale de l'Italie",
                                                     "\n\n[question]\ntexte = \"Capitale de l'Italie"}},
     Build, 1, "quiz.toml:9: erreur : chaque question commence par [[question]], avec deux crochets de chaque côté"},

    {"invisible character", TextQuiz, {{"\"Capitales\"", "\"Capi\u200Btales\""}}, Build, 1,
     "quiz.toml:2: erreur : titre : le caractère invisible U+200B (espace sans chasse) n'existe pas en code page "
     "1252 (le jeu de caractères du lecteur) : retirez-le"},
    {"neither UTF-8 nor Windows-1252", TextQuiz, {{"paris", "par\x81is"}}, Build, 1,
     "quiz.toml: erreur : ce fichier n'est pas en UTF-8 ni en Windows-1252 : enregistrez-le en UTF-8 (Bloc-notes : "
     "Fichier, Enregistrer sous, Encodage : UTF-8)"},
    {"source missing", TextQuiz, {}, "absent.toml -o quiz.exe --player {player}", 1,
     "absent.toml: erreur : impossible de lire le fichier du quiz : fichier introuvable"},
    {"source is a folder", TextQuiz, {}, "images -o quiz.exe --player {player}", 1,
     "images: erreur : impossible de lire le fichier du quiz : c'est un dossier, pas un fichier"},

    // One error per mistake, with the fix.
    {"[[questions]]", TextQuiz, {{"[[question]]", "[[questions]]"}}, Build, 1,
     "quiz.toml:5: erreur : questions : champ inconnu : vouliez-vous dire question ?"},
    {"codes after the questions", TextQuiz,
     {{"codes = [\"UN\", \"DEUX\"]\n", ""}, {"reponse = \"rome\"\n", "reponse = \"rome\"\ncodes = [\"UN\", \"DEUX\"]\n"}},
     Build, 1,
     "quiz.toml:11: erreur : codes : placez codes avant le premier [[question]] : après un en-tête [[question]], "
     "chaque champ appartient à cette question"},
    {"misspelt field", TextQuiz, {{"titre =", "tite ="}}, Build, 1,
     "quiz.toml:2: erreur : tite : champ inconnu : vouliez-vous dire titre ?"},
    {"unknown kind", TextQuiz, {{"\"texte\"", "\"roman\""}}, Build, 1,
     "quiz.toml:1: erreur : genre : doit valoir \"texte\", \"image\", \"son\" ou \"vidéo\""},
    {"hint number below 0", TextQuiz, {{"codes", "indices = -1\ncodes"}}, Build, 1,
     "quiz.toml:3: erreur : indices : doit valoir \"aucun\", \"image-réponse\", \"indice\", \"indice-et-message\", "
     "\"tout-à-la-fin\" ou un numéro de 0 à 4"},
    {"hint number above 4", TextQuiz, {{"codes", "indices = 99\ncodes"}}, Build, 1,
     "quiz.toml:3: erreur : indices : doit valoir \"aucun\", \"image-réponse\", \"indice\", \"indice-et-message\", "
     "\"tout-à-la-fin\" ou un numéro de 0 à 4"},

    // Media paths.
    {"Windows path between double quotes", PictureQuiz, {{"images/carre.jpg", "images\\\\carre.jpg"}}, Build, 0,
     ""},
    {"Windows path read as an escape", PictureQuiz, {{"images/carre.jpg", "images\\carre.jpg"}}, Build, 1,
     "quiz.toml:6: erreur : une barre « \\ » entre guillemets commence un caractère spécial : dans un chemin, "
     "écrivez « / » (\"images/carre.jpg\") ou mettez le chemin entre apostrophes ('images\\carre.jpg') ; dans un "
     "texte, une barre s'écrit \\\\"},
    {"Windows path read as a TAB", PictureQuiz, {{"images/carre.jpg", "images\\tigre.jpg"}}, Build, 1,
     "quiz.toml:6: erreur : question 1, image : le chemin contient U+0009 (tabulation) : entre guillemets, « \\ » "
     "suivi d'une lettre est un caractère spécial ; écrivez « / » entre les dossiers (\"images/tigre.jpg\"), ou "
     "mettez le chemin entre apostrophes"},
    {"Windows path between apostrophes", PictureQuiz, {{"\"images/carre.jpg\"", "'images\\carre.jpg'"}}, Build, 0,
     ""},
    {"wrong case in a media name", PictureQuiz, {{"images/carre.jpg", "Images/Carre.JPG"}}, Build, 1,
     "quiz.toml:6: erreur : question 1, image : le nom ne correspond pas exactement au fichier (majuscules et "
     "minuscules comptent) : écrivez \"images/carre.jpg\""},

    // Outputs that must not be replaced.
    {"output is the source", TextQuiz, {}, "quiz.toml -o quiz.toml --player {player}", 1,
     "zelto-build : quiz.toml est la source du quiz : il ne sera pas remplacé ; choisissez un autre nom de "
     "sortie, par exemple quiz.exe"},
    {"output is a picture of the quiz", PictureQuiz, {}, "quiz.toml -o images/carre.jpg --player {player}", 1,
     "zelto-build : images/carre.jpg est un média du quiz (question 1) : il ne sera pas remplacé ; choisissez un "
     "autre nom de sortie, par exemple images/carre.exe"},
    {"output is the player", TextQuiz, {}, "quiz.toml -o lecteur.exe --player lecteur.exe", 1,
     "zelto-build : lecteur.exe est le lecteur copié pour faire le quiz (--player) : il ne sera pas remplacé ; "
     "choisissez un autre nom de sortie, par exemple lecteur-quiz.exe"},
    {"output is another file", TextQuiz, {}, "quiz.toml -o notes.txt --player {player}", 1,
     "zelto-build : notes.txt existe déjà et n'est pas un quiz Zelto : il ne sera pas remplacé ; choisissez un "
     "autre nom, ou supprimez ce fichier vous-même s'il ne sert plus"},
    {"output is read-only", TextQuiz, {}, Build, 1,
     "zelto-build : quiz.exe est en lecture seule : il ne sera pas remplacé", Before::ReadOnlyQuiz},
    {"output folder missing", TextQuiz, {}, "quiz.toml -o absent/quiz.exe --player {player}", 1,
     "zelto-build : le dossier absent n'existe pas : créez-le d'abord, ou choisissez un autre dossier"},
    {"output is a folder", TextQuiz, {}, "quiz.toml -o images --player {player}", 1,
     "zelto-build : images est un dossier : indiquez le fichier à écrire, par exemple images/quiz.exe"},
    {"player is not a player", TextQuiz, {}, "quiz.toml -o quiz.exe --player notes.txt", 1,
     "zelto-build : notes.txt n'est pas un lecteur Zelto (zelto.exe) : indiquez le lecteur avec --player, ou "
     "placez zelto.exe à côté de zelto-build"},
    {"player missing", TextQuiz, {}, "quiz.toml -o quiz.exe --player absent.exe", 1,
     "zelto-build : lecteur absent.exe : fichier introuvable ; placez zelto.exe à côté de zelto-build, ou indiquez "
     "le lecteur avec --player"},
    {"extraction into the author's folder", TextQuiz, {}, "--extract quiz.exe -o .", 1,
     "zelto-build : quiz.exe : le dossier . n'est pas vide : choisissez un dossier vide ou nouveau (par exemple "
     "extrait), ou ajoutez --force pour remplacer les fichiers du même nom",
     Before::BuiltQuiz},

    // What does work.
    {"a source dropped on the builder builds beside it", TextQuiz, {}, "quiz.toml --player {player}", 0, ""},
    {"kind in capitals", TextQuiz, {{"\"texte\"", "\"Texte\""}}, Build, 0, ""},
    {"a quiz built earlier is replaced", TextQuiz, {}, Build, 0, "", Before::BuiltQuiz},
    {"no argument", TextQuiz, {}, "", 2, "zelto-build : aucun fichier de quiz indiqué"},
};
// clang-format on

TEST(AuthorMistakes, EachGetsItsFrenchMessageAndExitCodeAndRefusedFilesStayAsTheyWere) {
    // Every case needs a player to copy, so the whole test is skipped when none is found.
    std::string player = testPlayer();
    if (player.empty()) GTEST_SKIP() << "no player executable; run scripts/build.sh";
    std::vector<uint8_t> picture;
    // One real JPEG serves as both images/carre.jpg and images/tigre.jpg, so the TAB and
    // case-mismatch cases refer to files that exist.
    ASSERT_TRUE(readFileBytes(fs::path(ZELTO_TEST_EXAMPLES) / "image" / "carre.jpg", picture));
    std::vector<uint8_t> playerBytes;
    ASSERT_TRUE(readFileBytes(player, playerBytes));

    // Each case gets a fresh scratch folder, so outputs or permission changes from one case cannot
    // reach the next.
    for (const Mistake& m : Mistakes) {
        ScratchFolder folder;
        fs::create_directories(folder.path / "images");
        folder.write("images/carre.jpg", picture);
        folder.write("images/tigre.jpg", picture);
        folder.write("notes.txt", std::string("mes notes\n"));
        // A real player copied as lecteur.exe lets the case that names it as output be refused for
        // being the player, not for being some other file.
        folder.write("lecteur.exe", playerBytes);
        // The unedited source is written first, so the preliminary build for BuiltQuiz and
        // ReadOnlyQuiz succeeds. The case's edits are applied only afterwards.
        folder.write("quiz.toml", std::string(m.quiz));
        if (m.before != Before::Nothing) {
            // This build only sets up the folder. If it fails, the case itself is wrong, so the
            // test stops here.
            ASSERT_EQ(runBuilder(folder.path, withPlayer(Build, player)).status, 0) << m.name;
            if (m.before == Before::ReadOnlyQuiz)
                fs::permissions(folder.path / "quiz.exe",
                                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        // From here on, quiz.toml holds the mistake; the quiz.exe built earlier stays as the
        // builder left it.
        folder.write("quiz.toml", replaced(m.quiz, m.edits));
        // The snapshot is taken after every setup step and before the run under test. It therefore
        // includes any quiz.exe already built.
        auto before = snapshot(folder.path);

        Outcome outcome = runBuilder(folder.path, withPlayer(m.arguments, player));
        EXPECT_EQ(outcome.status, m.status) << m.name << "\n" << outcome.output;
        // A success writes quiz.exe, so the folder is not compared. Instead the output must hold
        // no error line and quiz.exe must exist. Even the case without -o expects quiz.exe beside
        // the source.
        if (m.status == 0) {
            EXPECT_EQ(outcome.output.find("erreur"), std::string::npos) << m.name << "\n" << outcome.output;
            EXPECT_TRUE(fs::is_regular_file(folder.path / "quiz.exe")) << m.name;
            continue;
        }
        // The expected message must appear as a complete line. Other lines, such as warnings, may
        // surround it.
        EXPECT_TRUE(hasLine(outcome.output, m.line)) << m.name << ": wanted the line\n"
                                                     << m.line << "\ngot:\n"
                                                     << outcome.output;
        // Map equality compares both names and bytes, so a refused run must neither change, add
        // nor delete any file, including a read-only or previously built quiz.exe.
        EXPECT_EQ(snapshot(folder.path), before) << m.name << ": a file changed";
        // Messages must be in French. An English "Error" anywhere in the output fails the case.
        EXPECT_EQ(outcome.output.find("Error"), std::string::npos) << m.name << "\n" << outcome.output;
    }
}

// The note about the encoding, and the same quiz as from UTF-8.
TEST(AuthorMistakes, SourcesSavedAsAnsiOrUtf16BuildTheSameQuizWithANote) {
    // Same skip as above: the encodings can only be compared through real builds.
    std::string player = testPlayer();
    if (player.empty()) GTEST_SKIP() << "no player executable; run scripts/build.sh";
    // An accented answer makes the UTF-8, ANSI and UTF-16 sources differ in bytes. A plain-ASCII
    // quiz would encode the same way in all three.
    const std::string utf8 = replaced(TextQuiz, {{"\"rome\"", "\"Fréjus\""}});
    ScratchFolder folder;
    folder.write("quiz.toml", utf8);
    // The UTF-8 build is the reference that each other encoding must reproduce byte for byte.
    ASSERT_EQ(runBuilder(folder.path, "quiz.toml -o utf8.exe --player '" + player + "'").status, 0);

    // Swaps the two-byte UTF-8 sequence for a single byte, which makes the source invalid UTF-8,
    // so the builder has to fall back to Windows-1252 as the expected note says.
    std::string ansi = replaced(utf8, {{"\xC3\xA9", "\xE9"}});
    // FF FE is the little-endian UTF-16 byte order mark.
    std::string utf16 = "\xFF\xFE";
    // Each byte of the ANSI text becomes one little-endian 16-bit unit, low byte first. 'A' (0x41)
    // gives 41 00 and 0xE9 gives E9 00. This holds only because every byte here stands for the
    // code point of the same value.
    for (unsigned char c : ansi) {
        char32_t cp = c == 0xE9 ? 0xE9 : c;
        utf16 += static_cast<char>(cp & 0xFF);
        utf16 += static_cast<char>(cp >> 8);
    }
    // Each alternative source is paired with the exact warning line it must produce. A warning
    // does not change the exit code.
    const std::pair<std::string, std::string> encodings[] = {
        {ansi,
         "quiz.toml: attention : ce fichier n'est pas en UTF-8 : il a été lu en Windows-1252 (ANSI) ; "
         "enregistrez-le en UTF-8 pour que tous les éditeurs l'affichent bien (Bloc-notes : Fichier, "
         "Enregistrer sous, Encodage : UTF-8)"},
        {utf16,
         "quiz.toml: attention : ce fichier est enregistré en UTF-16 : il a été lu comme tel ; "
         "enregistrez-le plutôt en UTF-8 (Bloc-notes : Fichier, Enregistrer sous, Encodage : UTF-8)"},
    };
    // The same output name is rebuilt for each encoding, so each comparison is against the latest
    // build only.
    for (const auto& [bytes, note] : encodings) {
        folder.write("quiz.toml", bytes);
        Outcome outcome = runBuilder(folder.path, "quiz.toml -o other.exe --player '" + player + "'");
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_TRUE(hasLine(outcome.output, note)) << outcome.output;
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(readFileBytes(folder.path / "utf8.exe", a));
        ASSERT_TRUE(readFileBytes(folder.path / "other.exe", b));
        // Equal executables show that the decoded quiz is identical whatever encoding the source
        // was saved in.
        EXPECT_TRUE(a == b) << note;
    }
}

}  // namespace
