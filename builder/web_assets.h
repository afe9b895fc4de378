#pragma once
// The web player's own files, embedded into the builder when it is built
// (web/CMakeLists.txt): the page, its style, its scripts in their order, and
// the judge compiled to WebAssembly.

#include <string_view>

enum class WebAsset { Page, Style, Script, Judge };

std::string_view webAsset(WebAsset asset);
