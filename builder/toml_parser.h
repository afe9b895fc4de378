#pragma once
// toml++ as the builder includes it. Version 3.3 states a few facts about its
// input as assertions that become optimiser assumptions in release builds
// ("a table header starts with a key", "an array element does not start
// with '}'", ...). Malformed sources break them; the parser's own error paths
// handle those inputs, so the assumptions are turned off here: a malformed
// source gets an error, never undefined behaviour.

#include <toml++/impl/preprocessor.h>

#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_assert(true)

#include <toml++/toml.h>
