#pragma once
// Where a TOML text is, character by character: in code, in one of its four
// kinds of text, or in a comment. The one lexer of every scan of a source.

#include <cstddef>
#include <string_view>

enum class TomlSpan { Code, Basic, Literal, MultiBasic, MultiLiteral, Comment };

// The span after text[i], read in span `at`. `i` moves on over what is taken
// whole (a triple quote, an escaped character). A newline ends a one-line
// text and a comment; an unclosed text is the parser's to report.
TomlSpan tomlStep(std::string_view text, std::size_t& i, TomlSpan at);
