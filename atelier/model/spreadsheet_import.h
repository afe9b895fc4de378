#pragma once
// Questions from a spreadsheet saved as CSV or TSV: UTF-8 with or without a
// byte order mark, or Windows-1252 as Excel writes it; the separator (';',
// ',' or a tab) is found from the header row, whose cells name the question
// fields in the words teachers use ("Photo", "Bonne réponse", "Aide"...).
// Faulty rows are reported by their row number as the spreadsheet shows it
// (the header is row 1) and left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atelier/model/document.h"

// A column that names a file without saying of which kind ("Fichier",
// "Nom du fichier"): the file's own kind decides its field.
constexpr char FileColumn[] = "*fichier";

// The field a heading names ("Photos", "Réponse 2", "nom du fichier"...,
// case, accents and plurals ignored), FileColumn, or none.
std::optional<std::string> columnFieldNamed(std::string_view heading);

enum class SpreadsheetEncoding { Utf8, Utf8WithBom, Windows1252 };

struct SpreadsheetImport {
    std::vector<Record> questions;
    std::vector<std::string> problems;  // French, one per faulty row or column
    SpreadsheetEncoding encoding = SpreadsheetEncoding::Utf8;
    char separator = ';';
    std::vector<std::string> columns;   // the header's field names, as understood ("" left out)
    std::vector<std::string> headings;  // the header's cells as written ("" left out)
    std::vector<std::string> files;     // per question, its cell in the FileColumn (empty when none)
    bool usable = false;                // false: nothing can be imported (problems say why)
};

SpreadsheetImport importSpreadsheet(std::string_view bytes);

// The text as UTF-8, whichever of the three encodings it is in.
std::string spreadsheetTextUtf8(std::string_view bytes, SpreadsheetEncoding& encoding);

// The cells of every row; `rowLines` holds the row number of each (blank
// rows are counted but not returned). False with `problem` set when a quoted
// cell is never closed.
bool splitRows(std::string_view utf8, char separator, std::vector<std::vector<std::string>>& rows,
               std::vector<int>& rowNumbers, std::string& problem);
