// Fuzz target for the spreadsheet import: any bytes give questions and
// problems, never a crash, and what is kept is valid UTF-8 with an answer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "atelier/model/spreadsheet_import.h"
#include "builder/cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpreadsheetImport import = importSpreadsheet(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!import.usable && !import.questions.empty()) std::abort();
    for (const Record& question : import.questions) {
        if (fieldText(question, field::Answer).empty()) std::abort();
        for (const auto& [name, value] : question)
            if (utf8ToCp1252(fieldText(question, name)).invalidUtf8) std::abort();
    }
    return 0;
}
