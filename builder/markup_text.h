#pragma once
// Author texts put into the web page and the SCORM manifest: always as
// escaped text, never as markup, so a question reading "<img onerror=…>" is
// shown as those characters.

#include <string>
#include <string_view>

// UTF-8 text for HTML or XML, in content or in a double-quoted attribute.
std::string escapeMarkup(std::string_view utf8);

// A JSON string of UTF-8 text, safe inside a <script> element: "<", ">" and
// "&" are escaped as well, so no "</script>" can end the element early.
std::string jsonString(std::string_view utf8);

// A JSON string holding code page 1252 bytes one character each (byte b as
// U+00bb), in ASCII only: how the page gets the exact bytes the player judges.
std::string jsonBytes(std::string_view bytes);
