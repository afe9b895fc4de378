/*
 * Encodes and decodes a quiz's optional extension resource: extra accepted answers per box, the
 * two match flags, the header link and a start view. writeQuizExtension checks everything the
 * parser will check, then emits magic, version, flags, link, shape, answers and the optional view
 * in that order. parseQuizExtension reads the same order through a bounds-checked Cursor into a
 * local copy and commits it only when every byte has been consumed. Both sides share validShape,
 * validAnswer and validView, so what the writer accepts the parser reads back.
 */
#include "content/quiz_extension.h"

#include <cstring>

#include "content/quiz.h"
#include "content/text260.h"

namespace {

constexpr char Magic[] = {'Z', 'E', 'X', 'T'};
constexpr uint8_t Version = 1;
constexpr uint8_t VersionWithStartView = 2;
constexpr uint8_t FoldAccentsFlag = 0x01;
constexpr uint8_t LooseTypographyFlag = 0x02;
// The parser rejects any flags byte with a bit outside this mask.
constexpr uint8_t KnownFlags = FoldAccentsFlag | LooseTypographyFlag;

// Reads forward through the bytes; every read is checked against the end.
class Cursor {
public:
    Cursor(const uint8_t* bytes, std::size_t length) : bytes_(bytes), length_(length) {}
    bool byte(uint8_t& value) {
        if (position_ >= length_) return false;
        value = bytes_[position_++];
        return true;
    }
    bool word(uint16_t& value) {
        uint8_t low = 0, high = 0;
        if (!byte(low) || !byte(high)) return false;
        // Little-endian: the bytes 0x34 then 0x12 give 0x1234.
        value = static_cast<uint16_t>(low | (high << 8));
        return true;
    }
    bool text(std::size_t size, std::string& value) {
        // Comparing against the bytes left, rather than position_ + size against length_, cannot
        // overflow; position_ never passes length_.
        if (size > length_ - position_) return false;
        value.assign(reinterpret_cast<const char*>(bytes_ + position_), size);
        position_ += size;
        return true;
    }
    bool atEnd() const { return position_ == length_; }

private:
    const uint8_t* bytes_;
    std::size_t length_;
    std::size_t position_ = 0;
};

bool validAnswer(const std::string& answer) {
    return !answer.empty() && answer.size() <= TextMaxLength && answer.find('\0') == std::string::npos;
}

bool validShape(int questionCount, int answersPerQuestion) {
    return questionCount >= 1 && questionCount <= MaxQuestions && (answersPerQuestion == 1 || answersPerQuestion == 2);
}

// None, or both sides within the panel's reach.
bool validView(const PanelView& view) {
    // 0 x 0 means no start view; a view with only one side zero is refused.
    if (view.width == 0 && view.height == 0) return true;
    return view.width >= 1 && view.width <= MaxPanelView && view.height >= 1 && view.height <= MaxPanelView;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        // Only the text is lowercased, so every prefix passed in must already be lowercase.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool linkIsAllowed(std::string_view link) {
    if (link.size() > MaxLinkLength) return false;
    for (char c : link) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes up to 0x20 cover the space and every control byte; DEL, the double quote and both
        // angle brackets are refused as well.
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>') return false;
    }
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (startsWithNoCase(link, scheme)) return link.size() > scheme.size();
    return false;
}

bool QuizExtension::empty() const {
    if (match.foldAccents || match.looseTypography || !link.empty() || startView.width || startView.height)
        return false;
    // Answer lists that are all empty count as nothing, so a vector of empty arrays is empty here
    // even though operator== tells it apart from an empty vector.
    for (const auto& boxes : alternatives)
        for (const auto& answers : boxes)
            if (!answers.empty()) return false;
    return true;
}

bool operator==(const QuizExtension& a, const QuizExtension& b) {
    return a.match.foldAccents == b.match.foldAccents && a.match.looseTypography == b.match.looseTypography &&
           a.link == b.link && a.alternatives == b.alternatives && a.startView.width == b.startView.width &&
           a.startView.height == b.startView.height;
}

std::vector<uint8_t> writeQuizExtension(const QuizExtension& extension, int questionCount, int answersPerQuestion,
                                        bool& ok) {
    ok = false;
    if (!validShape(questionCount, answersPerQuestion) || extension.link.size() > MaxLinkLength ||
        extension.link.find('\0') != std::string::npos ||
        extension.alternatives.size() > static_cast<std::size_t>(questionCount) || !validView(extension.startView))
        return {};
    // ok becomes true before the emptiness check, so an empty but valid extension gives ok true
    // and no bytes, meaning no resource is written.
    ok = true;
    if (extension.empty()) return {};

    // validView guarantees both sides are zero or both nonzero, so the width alone decides; an
    // extension without a view stays version 1.
    const bool view = extension.startView.width != 0;
    std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
    out.push_back(view ? VersionWithStartView : Version);
    out.push_back(static_cast<uint8_t>((extension.match.foldAccents ? FoldAccentsFlag : 0) |
                                       (extension.match.looseTypography ? LooseTypographyFlag : 0)));
    // The MaxLinkLength check above (255) keeps this length within one byte.
    out.push_back(static_cast<uint8_t>(extension.link.size()));
    out.insert(out.end(), extension.link.begin(), extension.link.end());
    out.push_back(static_cast<uint8_t>(questionCount));
    out.push_back(static_cast<uint8_t>(answersPerQuestion));
    for (int q = 0; q < questionCount; ++q) {
        for (int box = 0; box < answersPerQuestion; ++box) {
            static const std::vector<std::string> none;
            const std::vector<std::string>& answers =
                q < static_cast<int>(extension.alternatives.size()) ? extension.alternatives[q][box] : none;
            // Eight or more further answers would pass MaxAcceptedAnswers once the stored answer
            // is counted, and the parser refuses them.
            if (answers.size() >= static_cast<std::size_t>(MaxAcceptedAnswers)) {
                ok = false;
                return {};
            }
            out.push_back(static_cast<uint8_t>(answers.size()));
            for (const std::string& answer : answers) {
                if (!validAnswer(answer)) {
                    ok = false;
                    return {};
                }
                // Low byte first, the order Cursor::word reads back.
                out.push_back(static_cast<uint8_t>(answer.size() & 0xFF));
                out.push_back(static_cast<uint8_t>(answer.size() >> 8));
                out.insert(out.end(), answer.begin(), answer.end());
            }
        }
    }
    if (view)
        for (uint16_t side : {extension.startView.width, extension.startView.height}) {
            out.push_back(static_cast<uint8_t>(side & 0xFF));
            out.push_back(static_cast<uint8_t>(side >> 8));
        }
    return out;
}

bool parseQuizExtension(const uint8_t* bytes, std::size_t length, int questionCount, int answersPerQuestion,
                        QuizExtension& extension) {
    if (!bytes || !validShape(questionCount, answersPerQuestion)) return false;
    Cursor in(bytes, length);
    std::string magic;
    uint8_t version = 0, flags = 0, linkLength = 0, count = 0, boxes = 0;
    // sizeof Magic is 4, since the array holds no terminating NUL.
    if (!in.text(sizeof Magic, magic) || std::memcmp(magic.data(), Magic, sizeof Magic) != 0) return false;
    if (!in.byte(version) || (version != Version && version != VersionWithStartView) || !in.byte(flags) ||
        (flags & ~KnownFlags) != 0)
        return false;

    // Filled as a local so that extension stays as it was on any failure.
    QuizExtension read;
    read.match.foldAccents = (flags & FoldAccentsFlag) != 0;
    read.match.looseTypography = (flags & LooseTypographyFlag) != 0;
    if (!in.byte(linkLength) || !in.text(linkLength, read.link) || read.link.find('\0') != std::string::npos)
        return false;
    // The shape must match the caller's quiz exactly; alternatives then gets one entry per
    // question, and with one box per question only box 0 of each array is filled.
    if (!in.byte(count) || count != questionCount || !in.byte(boxes) || boxes != answersPerQuestion) return false;
    read.alternatives.resize(count);
    for (int q = 0; q < count; ++q) {
        for (int box = 0; box < boxes; ++box) {
            uint8_t answers = 0;
            if (!in.byte(answers) || answers >= MaxAcceptedAnswers) return false;
            for (int a = 0; a < answers; ++a) {
                uint16_t size = 0;
                std::string answer;
                if (!in.word(size) || !in.text(size, answer) || !validAnswer(answer)) return false;
                read.alternatives[q][box].push_back(std::move(answer));
            }
        }
    }
    // A version 2 view of width 0 is refused, since the writer emits version 1 for a quiz without
    // a view.
    if (version == VersionWithStartView && (!in.word(read.startView.width) || !in.word(read.startView.height) ||
                                            !validView(read.startView) || read.startView.width == 0))
        return false;
    // Trailing bytes make the whole extension invalid.
    if (!in.atEnd()) return false;
    extension = std::move(read);
    return true;
}
