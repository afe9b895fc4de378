# Writes a C++ source holding files as byte arrays, for webAsset().
# cmake -DOUTPUT=out.cpp -DPAGE=... -DSTYLE=... -DJUDGE=... -DSCRIPTS=a.js;b.js -P embed_files.cmake
function(bytes_of file variable)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  # Lines of a reasonable length for the compiler's sake.
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" hex "${hex}")
  set(${variable} "${hex}" PARENT_SCOPE)
endfunction()

set(script "")
foreach(name ${SCRIPTS})
  file(READ "${name}" text)
  get_filename_component(short "${name}" NAME)
  string(APPEND script "// ${short}\n${text}\n")
endforeach()
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(WRITE "${folder}/page-script.js" "(function () {\n'use strict';\n${script}})();\n")

bytes_of("${PAGE}" page)
bytes_of("${STYLE}" style)
bytes_of("${folder}/page-script.js" joined)
bytes_of("${JUDGE}" judge)
file(WRITE "${OUTPUT}.new" "// Generated from web/ by cmake/embed_files.cmake: do not edit.
#include \"builder/web_assets.h\"

namespace {
const unsigned char Page[] = {${page}};
const unsigned char Style[] = {${style}};
const unsigned char Script[] = {${joined}};
const unsigned char Judge[] = {${judge}};

std::string_view view(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}
}  // namespace

std::string_view webAsset(WebAsset asset) {
    switch (asset) {
    case WebAsset::Page: return view(Page, sizeof Page);
    case WebAsset::Style: return view(Style, sizeof Style);
    case WebAsset::Script: return view(Script, sizeof Script);
    case WebAsset::Judge: return view(Judge, sizeof Judge);
    }
    return {};
}
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
