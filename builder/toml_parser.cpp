/*
 * Parses a quiz source in two passes: scanSourceText first rejects what the parser must not meet,
 * then toml::parse reads it; either failure becomes one French error at its line and a false
 * return.
 */
#include "builder/toml_parser.h"

#include "builder/toml_errors_fr.h"

namespace {

// Line `number` (1-based) of the text, without its line break.
std::string_view lineText(std::string_view text, int number) {
    // Skips number - 1 line breaks; a line past the text's end gives an empty view.
    for (int n = 1; n < number; ++n) {
        std::size_t next = text.find('\n');
        if (next == std::string_view::npos) return {};
        text.remove_prefix(next + 1);
    }
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

bool parseQuizToml(std::string_view text, const std::string& displayName, toml::table& root, Diagnostics& diagnostics) {
    if (SourceScanProblem problem = scanSourceText(text); problem.line) {
        diagnostics.error(displayName, problem.line, "", problem.message);
        return false;
    }
    try {
        root = toml::parse(text, displayName);
    } catch (const toml::parse_error& e) {
        // The line where the error begins selects the source line that shapes the French message.
        int line = static_cast<int>(e.source().begin.line);
        diagnostics.error(displayName, line, "", frenchTomlError(e.description(), lineText(text, line)));
        return false;
    }
    return true;
}
