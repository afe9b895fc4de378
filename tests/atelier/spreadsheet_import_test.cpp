// Spreadsheets as Excel and LibreOffice save them: encodings, separators,
// quoting, and faulty rows reported by the number the spreadsheet shows.

#include <gtest/gtest.h>

#include "atelier/model/spreadsheet_import.h"

namespace {

// Joins every imported question's answer, each followed by '|', so a whole list compares as one
// string. An import with no questions gives an empty string.
std::string answers(const SpreadsheetImport& import) {
    std::string out;
    for (const Record& q : import.questions) out += fieldText(q, field::Answer) + "|";
    return out;
}

// Each case gives raw bytes and expects the encoding found, the separator chosen and the text
// cells. In the tabs case the separator is the tab even though a later row holds ';' and ','. In
// the quoted case the commas inside a quoted header cell are not counted. With a single column,
// ';' is reported.
TEST(SpreadsheetImport, EncodingsAndSeparators) {
    struct Case {
        const char* name;
        std::string bytes;
        SpreadsheetEncoding encoding;
        char separator;
        const char* texts;  // the "texte" cells, '|'-ended
    } cases[] = {
        // clang-format off
        {"UTF-8, semicolons (French Excel)", "reponse;texte\r\nPARIS;Capitale de la France\r\nROME;Italie\r\n",
         SpreadsheetEncoding::Utf8, ';', "Capitale de la France|Italie|"},
        {"UTF-8 with BOM, commas", "\xEF\xBB\xBFreponse,texte\nÉTÉ,saison chaude\n", SpreadsheetEncoding::Utf8WithBom, ',',
         "saison chaude|"},
        {"Windows-1252, semicolons", "reponse;texte\r\nELEPHANT;\xE9l\xE9phant \x80\r\n", SpreadsheetEncoding::Windows1252,
         ';', "éléphant €|"},
        {"tabs", "reponse\ttexte\nA;B\tun, deux\n", SpreadsheetEncoding::Utf8, '\t', "un, deux|"},
        {"commas inside quotes do not count", "\"a,b,c\";reponse;texte\nx;A;t\n", SpreadsheetEncoding::Utf8, ';', "t|"},
        {"one column", "reponse\nA\nB\n", SpreadsheetEncoding::Utf8, ';', ""},
        {"no final line break, CR only", "reponse;texte\rA;un\rB;deux", SpreadsheetEncoding::Utf8, ';', "un|deux|"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetImport import = importSpreadsheet(c.bytes);
        EXPECT_EQ(import.encoding, c.encoding);
        EXPECT_EQ(import.separator, c.separator);
        std::string texts;
        // A question with an empty text cell adds nothing, so the one-column case expects an empty
        // string.
        for (const Record& q : import.questions)
            texts += fieldText(q, field::Text).empty() ? "" : fieldText(q, field::Text) + "|";
        EXPECT_EQ(texts, c.texts);
        // Every case here must be usable, the one-column sheet included.
        EXPECT_TRUE(import.usable);
    }
}

TEST(SpreadsheetImport, QuotedCellsWithQuotesSeparatorsAndLineBreaks) {
    // Quoted cells may hold the separator, doubled quotes that stand for one quote, and a CRLF
    // that comes back as a single '\n'. In the last row, unquoted cells lose the blanks around
    // them, while the quoted hint keeps its own.
    SpreadsheetImport import = importSpreadsheet(
        "reponse;texte;indice\r\n"
        "\"A;B\";\"il dit \"\"bonjour\"\"\";\"ligne 1\r\nligne 2\"\r\n"
        "  C  ;  espaces  ;\" gardés \"\r\n");
    ASSERT_EQ(import.questions.size(), 2u);
    EXPECT_EQ(fieldText(import.questions[0], field::Answer), "A;B");
    EXPECT_EQ(fieldText(import.questions[0], field::Text), "il dit \"bonjour\"");
    EXPECT_EQ(fieldText(import.questions[0], field::Hint), "ligne 1\nligne 2");
    EXPECT_EQ(fieldText(import.questions[1], field::Answer), "C") << "blanks around an answer would have to be typed";
    EXPECT_EQ(fieldText(import.questions[1], field::Text), "espaces");
    EXPECT_EQ(fieldText(import.questions[1], field::Hint), " gardés ");
    EXPECT_TRUE(import.problems.empty());
}

// Headings with accents, capitals, spaces or hyphens map onto the plain field names: 'RÉPONSE 2'
// becomes reponse_2, 'indice-2' becomes indice_2 and 'Vidéo' becomes video.
TEST(SpreadsheetImport, FrenchColumnNamesAsAuthorsTypeThem) {
    SpreadsheetImport import = importSpreadsheet(
        "Réponse;RÉPONSE 2;Texte;Indice;indice-2;Image;image_reponse;Son;Vidéo\n"
        "A;B;t;i;j;a.jpg;a2.jpg;a.mp3;a.mp4\n");
    ASSERT_EQ(import.questions.size(), 1u);
    // clang-format off
    Record expected{{"reponse", std::string("A")}, {"reponse_2", std::string("B")}, {"texte", std::string("t")},
                    {"indice", std::string("i")}, {"indice_2", std::string("j")}, {"image", std::string("a.jpg")},
                    {"image_reponse", std::string("a2.jpg")}, {"son", std::string("a.mp3")},
                    {"video", std::string("a.mp4")}};
    // clang-format on
    EXPECT_EQ(import.questions[0], expected);
    EXPECT_TRUE(import.problems.empty());
}

// columnFieldNamed accepts plurals, synonyms and several-word headings in any case or accent. A
// heading it does not know, such as 'N°', 'Remarque' or 'Réponse 3', gives no field, which
// value_or turns into "" here.
TEST(SpreadsheetImport, HeadingsInTheWordsTeachersUse) {
    struct Case {
        const char* heading;
        const char* field;  // "" when left out
    } cases[] = {
        // clang-format off
        {"Photo", field::Picture},         {"PHOTOS", field::Picture},       {"Images", field::Picture},
        {"Illustration", field::Picture},  {"Fichier", FileColumn},          {"Nom du fichier", FileColumn},
        {"nom de fichier", FileColumn},    {"Média", FileColumn},            {"Question", field::Text},
        {"Questions", field::Text},        {"Énoncé", field::Text},          {"Réponses", field::Answer},
        {"Bonne réponse", field::Answer},  {"bonnes_réponses", field::Answer}, {"Réponse 1", field::Answer},
        {"Réponse2", field::Answer2},      {"Autre réponse", field::Answer2}, {"Indice", field::Hint},
        {"Aide", field::Hint},             {"Astuce", field::Hint},          {"Indice 2", field::Hint2},
        {"Image réponse", field::AnswerPicture}, {"image-reponse", field::AnswerPicture}, {"Son", field::Sound},
        {"Audio", field::Sound},           {"Vidéo", field::Video},          {"Film", field::Video},
        {"reponse_2", field::Answer2},     {"N°", ""},                       {"Remarque", ""},
        {"Réponse 3", ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // FileColumn is expected for the headings that name a file or medium, and field names for
        // the rest.
        EXPECT_EQ(columnFieldNamed(c.heading).value_or(""), c.field);
    }
}

// Cells of a file column do not go into the record. They are collected in import.files, one for
// each question in order, so the empty cell of the second row still holds its place.
TEST(SpreadsheetImport, AFileColumnKeepsItsCellsForTheirKindToDecide) {
    SpreadsheetImport import = importSpreadsheet("Nom du fichier;Réponse\nchat;CHAT\n;VIDE\n");
    ASSERT_EQ(import.questions.size(), 2u);
    EXPECT_EQ(import.files, (std::vector<std::string>{"chat", ""}));
    EXPECT_EQ(import.questions[0], (Record{{field::Answer, std::string("CHAT")}}));
}

// Problems count the spreadsheet's rows, not lines of text. The quoted cell across two lines is
// still row 2, which makes the answer-less row 3 and the row with one cell too many row 5. Faulty
// rows are left out, while the unknown column only gets a report and the import goes on.
TEST(SpreadsheetImport, FaultyRowsAreReportedByTheirSpreadsheetRowAndLeftOut) {
    SpreadsheetImport import = importSpreadsheet(
        "reponse;texte;remarque\n"      // row 1: an unknown column
        "PARIS;\"sur\ndeux lignes\"\n"  // row 2: one row in the spreadsheet
        ";sans réponse\n"               // row 3
        "\n"                            // row 4: blank, skipped silently
        "ROME;a;b;c\n"                  // row 5: a cell too many
        "BERLIN;ok;;\n");               // row 6: empty cells past the header are harmless
    EXPECT_EQ(answers(import), "PARIS|BERLIN|");
    ASSERT_EQ(import.problems.size(), 3u);
    // rfind with position 0 checks that the message starts with the given text. Only its start is
    // checked, because the message goes on with the list of columns that are read.
    EXPECT_EQ(import.problems[0].rfind("Ligne 1 : la colonne « remarque » n'est pas reprise (Zelto lit : réponse,", 0),
              0u)
        << import.problems[0];
    EXPECT_EQ(import.problems[1], "Ligne 3 : la cellule de la réponse est vide ; ligne ignorée.");
    EXPECT_EQ(import.problems[2], "Ligne 5 : 4 cellules alors que l'en-tête a 3 colonnes ; ligne ignorée.");
}

// Three inputs stop the whole import: no bytes, no answer column, and a quote that is never
// closed. Each one leaves no questions, and its last problem starts with the given message.
TEST(SpreadsheetImport, WhatCannotBeImportedAtAll) {
    struct Case {
        std::string bytes;
        const char* problem;
    } cases[] = {
        // clang-format off
        {"", "Le fichier est vide"},
        {"texte;image\nA;b.jpg\n", "Ligne 1 : il manque la colonne des réponses : écrivez « Réponse »"},
        {"reponse;texte\nA;\"jamais fermé\nB;x\n", "Ligne 2 : un guillemet ouvre une cellule qui n'est jamais refermée."},
        // clang-format on
    };
    for (const Case& c : cases) {
        SpreadsheetImport import = importSpreadsheet(c.bytes);
        EXPECT_FALSE(import.usable);
        EXPECT_TRUE(import.questions.empty());
        ASSERT_FALSE(import.problems.empty());
        // The message that stops the import is expected last among the problems.
        EXPECT_EQ(import.problems.back().rfind(c.problem, 0), 0u) << import.problems.back();
    }
}

// spreadsheetTextUtf8 reports through its second argument the encoding it took. Overlong forms,
// surrogates and sequences cut short are not strict UTF-8 and fall back to Windows-1252, while a
// four-byte sequence is still UTF-8. A leading mark followed by bytes that are not UTF-8 is also
// Windows-1252, not UTF-8 with BOM.
TEST(SpreadsheetImport, TextThatIsNotStrictUtf8IsTakenForWindows1252) {
    struct Case {
        std::string bytes;
        SpreadsheetEncoding encoding;
    } cases[] = {
        // clang-format off
        {"caf\xC3\xA9", SpreadsheetEncoding::Utf8},
        {"caf\xE9", SpreadsheetEncoding::Windows1252},
        {"\xC0\xAF", SpreadsheetEncoding::Windows1252},          // overlong '/'
        {"\xED\xA0\x80", SpreadsheetEncoding::Windows1252},      // a surrogate
        {"\xE2\x82", SpreadsheetEncoding::Windows1252},          // cut short
        {"\xF0\x9F\x98\x80", SpreadsheetEncoding::Utf8},          // outside the basic plane
        {"\357\273\277caf\351", SpreadsheetEncoding::Windows1252},  // found by fuzzing: a mark, then not UTF-8
        // clang-format on
    };
    for (const Case& c : cases) {
        SpreadsheetEncoding found;
        spreadsheetTextUtf8(c.bytes, found);
        EXPECT_EQ(found, c.encoding) << c.bytes;
    }
}

}  // namespace
