/*
 * Builds the single HTML page from a prepared quiz. First the quiz is reloaded from its encoded
 * resources the way the player loads it. It is then turned into a JSON data block, a colour style,
 * a content policy and the base64 judge module. All of these are put into the embedded page
 * template at its markers. Media go straight into the output as base64 script elements, in a
 * buffer sized in advance. The policy hashes the exact script and style strings that are inserted,
 * so these must stay the same between hashing and filling.
 */
#include "builder/web_page.h"

#include <cmath>
#include <map>
#include <memory>

#include "builder/base64.h"
#include "builder/cp1252.h"
#include "builder/markup_text.h"
#include "builder/picture_fit.h"
#include "builder/quiz_identity.h"
#include "builder/sha256.h"
#include "builder/web_assets.h"
#include "checking/accepted_answers.h"
#include "content/content_format.h"
#include "content/player_colours.h"
#include "content/resource_decode.h"
#include "media/clip_format.h"

namespace {

// The quiz as the player loads it: decoded and parsed from the very resources
// the executable carries, so the page shows and judges what the player would.
void loadLikeThePlayer(const QuizResources& resources, Quiz& quiz) {
    // A resource that fails to decode or parse is left out, and the quiz keeps what it had.
    // Content is applied first, because reward codes and the extension are parsed against the
    // question count and answers per question that it set.
    DecodedResource decoded;
    QuizContent content;
    if (decodeQuizResource(resources.content.data(), resources.content.size(), decoded) == LzwOk &&
        parseQuizContent(decoded.bytes.get(), decoded.length, content) == ContentError::None)
        applyQuizContent(content, quiz);
    std::vector<std::string> codes;
    if (decodeQuizResource(resources.rewardCodes.data(), resources.rewardCodes.size(), decoded) == LzwOk &&
        parseRewardCodes(decoded.bytes.get(), decoded.length, quiz.questionCount, codes) == ContentError::None)
        applyRewardCodes(codes, quiz);
    QuizExtension extension;
    // The extension resource is optional; an empty one is not decoded at all.
    if (!resources.extension.empty() &&
        decodeQuizResource(resources.extension.data(), resources.extension.size(), decoded) == LzwOk &&
        parseQuizExtension(decoded.bytes.get(), decoded.length, quiz.questionCount, quiz.answersPerQuestion, extension))
        quiz.extension = std::move(extension);
}

// Quiz texts are stored in code page 1252; the page receives them as UTF-8 JSON strings.
std::string shown(const Text260& text) { return jsonString(cp1252ToUtf8(text.view())); }

std::string mediaElementId(uint16_t id) { return "zelto-media-" + std::to_string(id); }

// An MP4 in a sound quiz is given an audio type. Unknown formats fall through to a generic binary
// type.
const char* mimeType(ClipFormat format, int kind) {
    switch (format) {
    case ClipFormat::Mp3: return "audio/mpeg";
    case ClipFormat::Wav: return "audio/wav";
    case ClipFormat::M4a: return "audio/mp4";
    case ClipFormat::Mp4: return kind == KindSound ? "audio/mp4" : "video/mp4";
    case ClipFormat::Avi: return "video/x-msvideo";
    case ClipFormat::Unknown: break;
    }
    return "application/octet-stream";
}

// WCAG 2 relative luminance of an sRGB colour.
double luminance(Rgb colour) {
    auto linear = [](uint8_t component) {
        const double c = component / 255.0;
        // Linearises one sRGB channel. For example 128 gives c ≈ 0.502, which is about 0.216
        // linear.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// Black or white, whichever reads better on the author's background: the page
// chooses its text colour, never the background.
const char* textColourOn(Rgb background) {
    const double l = luminance(background);
    // Compares the contrast against black, (l + 0.05) / 0.05, with the contrast against white,
    // 1.05 / (l + 0.05). Ties go to black. A luminance of 0.216 gives 5.32 against 3.95, so the
    // text is black.
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? "#000" : "#fff";
}

std::string cssColour(Rgb colour) {
    // Uses the space-separated rgb() syntax, for example rgb(255 128 0).
    return "rgb(" + std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
           std::to_string(colour.blue) + ")";
}

// The player's colours, and the quiz's, as the style sheet's variables.
std::string colourStyle(const Quiz& quiz) {
    const Rgb background{quiz.backgroundRed, quiz.backgroundGreen, quiz.backgroundBlue};
    // Only the background and the text on it come from the quiz. The other variables are fixed
    // player colours.
    const std::pair<const char*, std::string> colours[] = {
        {"--background", cssColour(background)},   {"--on-background", textColourOn(background)},
        {"--right", cssColour(RightColour)},       {"--wrong", cssColour(WrongColour)},
        {"--anagram", cssColour(AnagramColour)},   {"--graded", cssColour(GradedColour)},
        {"--question", cssColour(QuestionColour)}, {"--header", cssColour(HeaderColour)},
    };
    std::string style = ":root{";
    for (const auto& [name, value] : colours) style += std::string(name) + ":" + value + ";";
    return style + "}";
}

// A JSON object from each media id, written as text because JSON keys are strings, to the id of
// its element in the page.
std::string mediaIndex(const std::vector<MediaResource>& media) {
    std::string out = "{";
    for (const MediaResource& m : media) {
        if (out.size() > 1) out += ",";
        out += "\"" + std::to_string(m.id) + "\":" + jsonString(mediaElementId(m.id));
    }
    return out + "}";
}

// The size the player shows a picture at: fitted to its 260 x 260 box, up or down.
std::string shownSize(const std::vector<uint8_t>& jpeg) {
    // Falls back to the full box when the JPEG's size cannot be read or is zero.
    PictureSize size{PictureBox, PictureBox};
    PictureSize stored;
    if (jpegSize(jpeg, stored) && stored.width > 0 && stored.height > 0)
        size = playerFittedSize(stored.width, stored.height);
    return "[" + std::to_string(size.width) + "," + std::to_string(size.height) + "]";
}

std::string questionData(const Quiz& quiz, int index, const std::map<uint16_t, const MediaResource*>& media) {
    const QuestionEntry* entry = quiz.entries.entryAt(index);
    const int number = index + 1;
    // A missing entry still gives an empty label and hint, so the array keeps one object per
    // question.
    std::string out = "{\"label\":" + (entry ? shown(entry->label) : std::string("\"\"")) +
                      ",\"hint\":" + (entry ? shown(entry->hint) : std::string("\"\"")) + ",\"accepted\":[";
    const int boxes = quiz.answersPerQuestion == 2 ? 2 : 1;
    for (int box = 1; box <= boxes; ++box) {
        out += box > 1 ? ",[" : "[";
        // Accepted answers go through jsonBytes, not through the UTF-8 conversion that labels and
        // hints get.
        const std::vector<std::string> accepted = acceptedAnswers(quiz, index, box);
        for (std::size_t i = 0; i < accepted.size(); ++i) out += (i ? "," : "") + jsonBytes(accepted[i]);
        out += "]";
    }
    out += "]";
    // The question's media is found under QuestionMediaBaseId plus its 1-based number. Sound and
    // video quizzes get a MIME type sniffed from the bytes; other kinds get the shown picture
    // size.
    auto found = media.find(static_cast<uint16_t>(QuestionMediaBaseId + number));
    if (found != media.end()) {
        const std::vector<uint8_t>& bytes = found->second->bytes;
        out += ",\"media\":" + jsonString(mediaElementId(found->first));
        if (quiz.kind == KindSound || quiz.kind == KindVideo)
            out += ",\"mediaType\":" + jsonString(mimeType(clipFormatOf(bytes.data(), bytes.size()), quiz.kind));
        else
            out += ",\"pictureSize\":" + shownSize(bytes);
    }
    // The answer picture has its own id range and always carries a shown size.
    found = media.find(static_cast<uint16_t>(AnswerPictureBaseId + number));
    if (found != media.end())
        out += ",\"answerPicture\":{\"element\":" + jsonString(mediaElementId(found->first)) +
               ",\"size\":" + shownSize(found->second->bytes) + "}";
    return out + "}";
}

std::string quizData(const Quiz& quiz, const PreparedQuiz& prepared, const WebPageOptions& options) {
    std::map<uint16_t, const MediaResource*> media;
    for (const MediaResource& m : prepared.resources.media) media[m.id] = &m;
    // Packs the match options as bits: accent folding is 1 and loose typography is 2, so both
    // together give 3.
    const int flags = (quiz.extension.match.foldAccents ? 1 : 0) | (quiz.extension.match.looseTypography ? 2 : 0);
    std::string out = "{\"format\":1";
    out += ",\"identity\":" + jsonString(quizIdentity(prepared.resources));
    // An empty answers name falls back to "quiz", so the offered file is quiz.txt.
    out += ",\"answersName\":" + jsonString(options.answersName.empty() ? "quiz" : options.answersName);
    out += ",\"learningPlatform\":" + std::string(options.learningPlatform ? "true" : "false");
    out += ",\"passMark\":" + std::to_string(prepared.source.passMark);
    out += ",\"kind\":" + std::to_string(quiz.kind);
    out += ",\"title\":" + shown(quiz.title);
    out += ",\"subtitle\":" + shown(quiz.subtitle);
    out += ",\"author\":" + shown(quiz.author);
    out += ",\"link\":" + jsonString(cp1252ToUtf8(quiz.extension.link));
    out += ",\"captions\":[" + shown(quiz.answerCaption1) + "," + shown(quiz.answerCaption2) + "]";
    out += ",\"answersPerQuestion\":" + std::to_string(quiz.answersPerQuestion);
    out += ",\"hintMode\":" + std::to_string(quiz.hintMode);
    out += ",\"matchFlags\":" + std::to_string(flags);
    out += ",\"codes\":[";
    // One reward code per question, indexed 0 to questionCount - 1, in the same order as the
    // questions.
    for (int s = 0; s < quiz.questionCount; ++s) out += (s ? "," : "") + shown(quiz.rewardCodes[s]);
    out += "],\"questions\":[";
    for (int i = 0; i < quiz.questionCount; ++i) out += (i ? "," : "") + questionData(quiz, i, media);
    return out + "],\"mediaElements\":" + mediaIndex(prepared.resources.media) + "}";
}

void append(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Each media file in an element of its own, turned into a picture or a clip
// only when the page needs it. Written straight into the page: a long clip is
// held once as a file and once as the page's text, never more.
std::size_t mediaElementsSize(const std::vector<MediaResource>& media) {
    std::size_t size = 0;
    // The base64 length rounded up to whole groups of 4, plus an allowance of 80 for the tags
    // around it. For example 10 bytes give 16 + 80 = 96.
    for (const MediaResource& m : media) size += (m.bytes.size() + 2) / 3 * 4 + 80;
    return size;
}

void appendMediaElements(std::vector<uint8_t>& out, const std::vector<MediaResource>& media) {
    for (const MediaResource& m : media) {
        // A script element with a non-JavaScript type is never run by the browser, so it holds the
        // data until the page's script reads it by id.
        append(out, "<script type=\"application/octet-stream\" id=\"" + mediaElementId(m.id) + "\">");
        appendBase64(out, m.bytes.data(), m.bytes.size());
        append(out, "</script>\n");
    }
}

// The page runs its own script and styles and nothing else: no other script,
// no connection, no frame, no form; pictures and clips from its own data only.
std::string contentPolicy(const std::string& script, const std::vector<std::string>& styles) {
    // Each text's CSP source is 'sha256-' followed by the base64 SHA-256 digest of that exact
    // text. The text placed in the page must therefore match it byte for byte.
    auto source = [](const std::string& text) {
        Sha256 hash;
        hash.add(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        const std::array<uint8_t, 32> digest = hash.finish();
        std::string out = "'sha256-";
        appendBase64(out, digest.data(), digest.size());
        return out + "'";
    };
    // 'wasm-unsafe-eval' lets the script compile the judge module. The blob: sources let it show
    // media built from its embedded data.
    std::string policy = "default-src 'none'; script-src " + source(script) + " 'wasm-unsafe-eval'; style-src";
    for (const std::string& style : styles) policy += " " + source(style);
    return policy + "; img-src data: blob:; media-src blob:; base-uri 'none'; form-action 'none'";
}

std::string judgeModule() {
    // The judge module goes in as base64 text, because the page carries it inline.
    const std::string_view wasm = webAsset(WebAsset::Judge);
    std::string out;
    appendBase64(out, reinterpret_cast<const uint8_t*>(wasm.data()), wasm.size());
    return out;
}

// The template's "<!--zelto:NAME-->" markers replaced in one pass, so nothing
// the quiz says can be taken for a marker; "media" by the media themselves.
std::vector<uint8_t> fillTemplate(std::string_view page, const std::map<std::string, std::string>& parts,
                                  const std::vector<MediaResource>& media) {
    constexpr std::string_view Open = "<!--zelto:";
    constexpr std::string_view Close = "-->";
    std::vector<uint8_t> out;
    // Room for all of it at once, so that a page of long clips is never copied to grow.
    std::size_t size = page.size() + mediaElementsSize(media);
    for (const auto& part : parts) size += part.second.size();
    out.reserve(size);
    std::size_t at = 0;
    while (true) {
        const std::size_t start = page.find(Open, at);
        // A marker without a closing "-->" ends the scan. The rest of the page, that opening
        // included, is then copied as it is.
        const std::size_t end = start == std::string_view::npos ? start : page.find(Close, start + Open.size());
        if (end == std::string_view::npos) break;
        append(out, page.substr(at, start - at));
        // A name that is neither "media" nor a key of parts is dropped, and nothing is put in its
        // place.
        const std::string name(page.substr(start + Open.size(), end - start - Open.size()));
        if (name == "media") appendMediaElements(out, media);
        // Scanning resumes in the template after the marker, never in the inserted text, so a
        // marker-like string inside a part is left as it is.
        if (auto part = parts.find(name); part != parts.end()) append(out, part->second);
        at = end + Close.size();
    }
    append(out, page.substr(at));
    return out;
}

}  // namespace

std::vector<uint8_t> makeWebPage(const PreparedQuiz& prepared, const WebPageOptions& options) {
    auto quiz = std::make_unique<Quiz>();
    loadLikeThePlayer(prepared.resources, *quiz);
    const std::string colours = colourStyle(*quiz);
    // Style and script are copied once, and the same copies are both hashed and inserted. This
    // keeps the policy's hashes equal to the page's texts.
    const std::string style(webAsset(WebAsset::Style));
    const std::string script(webAsset(WebAsset::Script));
    // The colour style is hashed as a style and also placed at its own marker, so the policy
    // allows both style texts the page holds.
    const std::map<std::string, std::string> parts = {
        {"policy", contentPolicy(script, {colours, style})},
        {"version", ZELTO_VERSION_TEXT},
        {"title", escapeMarkup(cp1252ToUtf8(quiz->title.view()))},
        {"colours", colours},
        {"style", style},
        {"data", quizData(*quiz, prepared, options)},
        {"judge", judgeModule()},
        {"script", script},
    };
    return fillTemplate(webAsset(WebAsset::Page), parts, prepared.resources.media);
}
