// libFuzzer target: the quiz extension parser takes any bytes without reading
// outside them; what it accepts is written back to the very same bytes; and
// (unless it says nothing at all); and a typed text judged with the options and answers it read never fails.
//
// Input: one byte of question count, one of answers per question, then the
// decoded extension bytes; the typed text is the extension's last 40 bytes.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "checking/verdict.h"
#include "content/quiz_extension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int questions = data[0];
    const int boxes = data[1];
    const uint8_t* bytes = data + 2;
    const size_t length = size - 2;
    QuizExtension extension;
    if (!parseQuizExtension(bytes, length, questions, boxes, extension)) return 0;

    bool ok = false;
    const std::vector<uint8_t> written = writeQuizExtension(extension, questions, boxes, ok);
    // An extension that says nothing is never written; any other comes back byte for byte.
    if (!ok || (!extension.empty() && written != std::vector<uint8_t>(bytes, bytes + length))) std::abort();

    const size_t typedLength = std::min<size_t>(length, 40);
    const std::string typed(reinterpret_cast<const char*>(bytes + length - typedLength), typedLength);
    for (const auto& perBox : extension.alternatives)
        for (const auto& alternatives : perBox) {
            std::vector<std::string> accepted{"R\xC9PONSE"};
            accepted.insert(accepted.end(), alternatives.begin(), alternatives.end());
            const BestVerdict best = bestVerdict(accepted, typed.c_str(), extension.match);
            if (best.accepted < 0 || best.accepted >= static_cast<int>(accepted.size())) std::abort();
            if ((best.verdict == Verdict::Right) != anyAcceptedIsRight(accepted, typed.c_str(), extension.match))
                std::abort();
        }
    return 0;
}
