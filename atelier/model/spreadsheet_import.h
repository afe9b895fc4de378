#pragma once
// Questions from a spreadsheet saved as CSV or TSV: UTF-8 with or without a
// byte order mark, or Windows-1252 as Excel writes it; the separator (';',
// ',' or a tab) is found from the header row, whose cells name the question
// fields (field::Answer, field::Text, field::Picture...). Faulty rows are reported by their
// row number as the spreadsheet shows it (the header is row 1) and left out.

#include <string>
#include <string_view>
#include <vector>

#include "atelier/model/document.h"

enum class SpreadsheetEncoding { Utf8, Utf8WithBom, Windows1252 };

struct SpreadsheetImport {
    std::vector<Record> questions;
    std::vector<std::string> problems;  // French, one per faulty row or column
    SpreadsheetEncoding encoding = SpreadsheetEncoding::Utf8;
    char separator = ';';
    std::vector<std::string> columns;   // the header's field names, as understood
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

// What the author reads before the questions are added (UTF-8): how many,
// how the file was read, the first questions, then every faulty row.
std::string spreadsheetPreview(const SpreadsheetImport& import, const std::string& fileName);
