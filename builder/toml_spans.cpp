/*
 * One step of the lexer every source scan shares: callers walk the text a character at a time,
 * feed the span each step returns back in as the next `at`, and continue after whatever `i` was
 * moved over.
 */
#include "builder/toml_spans.h"

TomlSpan tomlStep(std::string_view text, std::size_t& i, TomlSpan at) {
    const char c = text[i];
    auto takes = [&](std::string_view quotes) {
        if (text.substr(i, quotes.size()) != quotes) return false;
        // Leaves `i` on the last quote, so the caller's ++i lands just past the triple.
        i += quotes.size() - 1;
        return true;
    };
    // A backslash escapes the next character, but not a line's end: the line count stays right.
    auto escapes = [&] {
        if (c != '\\' || i + 1 >= text.size() || text[i + 1] == '\n') return false;
        ++i;
        return true;
    };
    switch (at) {
    case TomlSpan::Code:
        if (c == '#') return TomlSpan::Comment;
        if (takes("\"\"\"")) return TomlSpan::MultiBasic;
        if (takes("'''")) return TomlSpan::MultiLiteral;
        if (c == '"') return TomlSpan::Basic;
        if (c == '\'') return TomlSpan::Literal;
        return TomlSpan::Code;
    case TomlSpan::Basic:
        if (escapes()) return TomlSpan::Basic;
        return c == '"' || c == '\n' ? TomlSpan::Code : TomlSpan::Basic;
    case TomlSpan::Literal: return c == '\'' || c == '\n' ? TomlSpan::Code : TomlSpan::Literal;
    case TomlSpan::MultiBasic:
        if (escapes()) return TomlSpan::MultiBasic;
        // An escaped quote was skipped by escapes above, so it never counts toward the closing
        // triple.
        return takes("\"\"\"") ? TomlSpan::Code : TomlSpan::MultiBasic;
    case TomlSpan::MultiLiteral: return takes("'''") ? TomlSpan::Code : TomlSpan::MultiLiteral;
    case TomlSpan::Comment: return c == '\n' ? TomlSpan::Code : TomlSpan::Comment;
    }
    return at;
}
