/*
 * Reads the quiz from its resources in a fixed order: questions first, then reward codes, then the
 * optional extension. Each step decodes one resource into a buffer, parses it into a separate
 * value and applies that value to the quiz only after parsing succeeds. The later steps check
 * their data against the question count (and for the extension, the answers per question) that the
 * questions step has just set, so they cannot run before it. Only a failure of the questions step
 * makes the load fail.
 */
#include "app/content_loader_win.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/content_format.h"
#include "content/lzw_codec.h"
#include "content/quiz_extension.h"
#include "content/resource_contract.h"
#include "content/resource_decode.h"
#include "win32/resource_bytes_win.h"

namespace {

constexpr const char* LoaderCaption = "Zelto";
constexpr const char* ContentErrorText = "Erreur dans le d\351cryptage des reponses";
constexpr const char* CodesErrorText = "Erreur dans le d\351cryptage des codes";
constexpr const char* OutOfMemoryText = "Impossible d'allouer la memoire";
constexpr const char* OutOfMemoryCaption = "information";

// The decoder calls this when it cannot allocate; it is installed before the first decode.
void showOutOfMemory() { MessageBoxA(nullptr, OutOfMemoryText, OutOfMemoryCaption, MB_OK); }

void showLoaderError(const char* text) { MessageBoxA(nullptr, text, LoaderCaption, MB_OK); }

// Decodes one "PATCH" resource; false when it is missing or does not decode.
// The resource is released before this returns.
bool decodeResource(int id, DecodedResource& out) {
    ResourceBytes resource(nullptr, PatchType, id);
    if (resource.empty()) return false;
    // Only LzwOk counts as success; every other decoder status becomes a plain false.
    return decodeQuizResource(resource.data(), resource.size(), out) == LzwOk;
}

bool loadQuestions(Quiz& quiz, QuizGdi& gdi) {
    DecodedResource decoded;
    if (!decodeResource(QuizContentId, decoded)) return false;
    QuizContent content;
    // Parsing fills a separate QuizContent, so a parse error returns before anything touches the
    // quiz.
    if (parseQuizContent(decoded.bytes.get(), decoded.length, content) != ContentError::None) return false;
    applyQuizContent(content, quiz);
    // The brush is taken from the quiz after its content is applied, so it reflects the loaded
    // values.
    setBackgroundBrush(gdi, quiz);
    return true;
}

bool loadRewardCodes(Quiz& quiz) {
    DecodedResource decoded;
    if (!decodeResource(RewardCodesId, decoded)) return false;
    std::vector<std::string> codes;
    // The codes are checked against the question count the questions step set.
    if (parseRewardCodes(decoded.bytes.get(), decoded.length, quiz.questionCount, codes) != ContentError::None)
        return false;
    applyRewardCodes(codes, quiz);
    return true;
}

// A missing or damaged extension leaves the quiz as its content made it:
// nothing in it is needed to play, so nothing is said either.
void loadExtension(Quiz& quiz) {
    DecodedResource decoded;
    if (!decodeResource(QuizExtensionId, decoded)) return;
    QuizExtension extension;
    // The quiz receives the extension only when the parse succeeds, so it never gets a half-read
    // one.
    if (parseQuizExtension(decoded.bytes.get(), decoded.length, quiz.questionCount, quiz.answersPerQuestion, extension))
        quiz.extension = std::move(extension);
}

}  // namespace

bool loadQuizContent(Quiz& quiz, QuizGdi& gdi) {
    lzwSetOutOfMemoryHandler(showOutOfMemory);
    if (!loadQuestions(quiz, gdi)) {
        showLoaderError(ContentErrorText);
        // After a failed load the question count is reset to 0, and neither the codes nor the
        // extension are read.
        quiz.questionCount = 0;
        return false;
    }
    // Missing codes are reported but are not fatal: the extension is still read and the load
    // returns true.
    if (!loadRewardCodes(quiz)) showLoaderError(CodesErrorText);
    loadExtension(quiz);
    return true;
}
