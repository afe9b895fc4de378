// libFuzzer target: what the builder reads of a file already where an output
// goes (is it a page or a SCORM package Zelto wrote?) and of a clip (what
// format its first bytes show) takes any bytes without reading outside them.

#include <cstdlib>
#include <vector>

#include "builder/output_safety.h"
#include "builder/zip_writer.h"
#include "media/clip_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    isZeltoWebPage(bytes);
    const std::string_view comment = zipComment(bytes);
    // A comment is a part of the bytes, at their very end.
    if (!comment.empty() && comment.data() + comment.size() != reinterpret_cast<const char*>(bytes.data() + size))
        std::abort();
    isZeltoScormPackage(bytes);
    const ClipFormat format = clipFormatOf(data, size);
    if (format != ClipFormat::Unknown && clipExtension(format)[0] != '.') std::abort();
    return 0;
}
