// libFuzzer target: any bytes, in any encoding, through the whole quiz source
// reader (encoding, TOML, checks, warnings about answers). It never crashes
// or hangs, and every problem it reports is a French message with a place.

#include <cstdlib>
#include <string_view>

#include "builder/answer_warnings.h"
#include "builder/quiz_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Diagnostics diagnostics;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QuizSource source = readQuizSourceBytes(bytes, "quiz.toml", "/nonexistent", diagnostics);
    if (!diagnostics.hasErrors()) {
        warnAboutAnswers(source, diagnostics);
        // What the reader accepts, the content layout can hold.
        if (source.content.questions.size() != source.questions.size()) std::abort();
        if (writeQuizContent(source.content).empty()) std::abort();
    }
    for (const Diagnostic& d : diagnostics.items) {
        if (d.message.empty() || d.file != "quiz.toml" || d.line < 0) std::abort();
        // The parser's own English sentences ("Error while parsing ...", "Encountered invalid utf-8
        // sequence"); a French message may quote the author's text, which may hold any words.
        for (const char* english : {"Error", "Encountered", "expected", "could not", "unexpected"})
            if (d.message.rfind(english, 0) == 0) std::abort();
    }
    return 0;
}
