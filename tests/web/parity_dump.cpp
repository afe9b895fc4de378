// What the native build says, for the page's tests to hold the page to it:
//   parity_dump text FILE      one byte per Unicode scalar value, in order:
//                              its code page 1252 byte, '?' when it has none
//   parity_dump verdicts FILE  a fixed corpus of typed texts and accepted
//                              answers with every option, and the verdicts
//   parity_dump answers IN COUNT OUT
//                              the answers file the player writes after
//                              reading COUNT answers from the file IN
// A verdicts record (integers little-endian): flags, answer count, each
// answer as a 16-bit length and its bytes, the typed text likewise, then the
// verdict, the index of the answer behind it and whether the box is right.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "builder/cp1252.h"
#include "builder/utf8.h"
#include "checking/verdict.h"
#include "panel/answers_file.h"

namespace {

struct Random {
    uint64_t state = 0x9E3779B97F4A7C15u;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

// Letters, blanks and the characters the optional foldings care about.
const char* const Pieces[] = {
    "A",    "B",    "E",    "I",    "O",    "R",    "S",    "T",    "a",    "e",    "i",    "r",
    "s",    "t",    " ",    " ",    "  ",   "-",    "'",    "\"",   "\xE9", "\xE8", "\xEA", "\xE0",
    "\xE7", "\xF4", "\xC9", "\xC8", "\x9C", "\x8C", "\xE6", "\xDF", "\xF1", "\x92", "\x91", "\xAB",
    "\xBB", "\x93", "\x94", "\x96", "\x97", "\x85", "\xA0", "0",    "7",    "|",    "\\",
};

std::string randomText(Random& random, int length) {
    std::string text;
    while (static_cast<int>(text.size()) < length) {
        if (random.below(12) == 0)
            text += static_cast<char>(1 + random.below(255));
        else
            text += Pieces[random.below(static_cast<int>(sizeof Pieces / sizeof *Pieces))];
    }
    return text;
}

// A typed text near the expected one, so that every verdict comes up.
std::string typedNear(Random& random, const std::string& expected) {
    std::string typed = expected;
    switch (random.below(8)) {
    case 0: return randomText(random, random.below(24));
    case 1:  // an anagram
        for (std::size_t i = typed.size(); i > 1; --i)
            std::swap(typed[i - 1], typed[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
        return typed;
    case 2: return typed.substr(0, static_cast<std::size_t>(random.below(static_cast<int>(typed.size()) + 1)));
    case 3: return randomText(random, random.below(4)) + typed + randomText(random, random.below(4));
    case 4:
        for (char& c : typed)
            if (c >= 'A' && c <= 'Z' && random.below(2)) c = static_cast<char>(c + 32);
        return "  " + typed + " ";
    default: {
        const int edits = 1 + random.below(5);
        for (int e = 0; e < edits; ++e) {
            const int at = typed.empty() ? 0 : random.below(static_cast<int>(typed.size()));
            const std::string piece = randomText(random, 1);
            switch (random.below(3)) {
            case 0: typed.insert(static_cast<std::size_t>(at), piece); break;
            case 1:
                if (!typed.empty()) typed.erase(static_cast<std::size_t>(at), 1);
                break;
            default:
                if (!typed.empty()) typed[static_cast<std::size_t>(at)] = piece[0];
            }
        }
        return typed;
    }
    }
}

void put16(std::string& out, std::size_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void record(std::string& out, int flags, const std::vector<std::string>& accepted, const std::string& typed) {
    MatchOptions options;
    options.foldAccents = flags & 1;
    options.looseTypography = flags & 2;
    out += static_cast<char>(flags);
    out += static_cast<char>(accepted.size());
    for (const std::string& answer : accepted) {
        put16(out, answer.size());
        out += answer;
    }
    put16(out, typed.size());
    out += typed;
    const BestVerdict best = bestVerdict(accepted, typed.c_str(), options);
    out += static_cast<char>(best.verdict);
    out += static_cast<char>(best.accepted);
    out += static_cast<char>(anyAcceptedIsRight(accepted, typed.c_str(), options) ? 1 : 0);
}

std::string verdicts() {
    std::string out;
    // Every byte typed against every printable character, with every option.
    for (int flags = 0; flags < 4; ++flags)
        for (int typed = 1; typed < 256; ++typed)
            for (int expected = 0x20; expected < 0x100; ++expected)
                if (expected < 0x7F || expected >= 0xA0)
                    record(out, flags, {std::string(1, static_cast<char>(expected))},
                           std::string(1, static_cast<char>(typed)));
    Random random;
    for (int i = 0; i < 300000; ++i) {
        const int longest = random.below(50) == 0 ? 300 : 24;  // now and then past the 259 a box holds
        std::vector<std::string> accepted;
        const int count = random.below(4) == 0 ? 1 + random.below(MaxAcceptedAnswers) : 1;
        for (int a = 0; a < count; ++a) accepted.push_back(randomText(random, random.below(longest)));
        // The page never sends a NUL: texts end at their first one, as the player's do.
        for (std::string& answer : accepted) answer = answer.substr(0, answer.find('\0'));
        std::string typed = typedNear(random, accepted[static_cast<std::size_t>(random.below(count))]);
        typed = typed.substr(0, typed.find('\0'));
        record(out, random.below(4), accepted, typed);
    }
    return out;
}

std::string textTable() {
    std::string out;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string utf8;
        appendUtf8(utf8, cp);
        const Cp1252Result result = utf8ToCp1252(utf8);
        out += result.bytes.size() == 1 ? result.bytes : std::string("?");
    }
    return out;
}

std::string readWhole(const char* name) {
    std::string bytes;
    if (FILE* file = std::fopen(name, "rb")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
        std::fclose(file);
    }
    return bytes;
}

std::string answersRewritten(const std::string& file, int count) {
    AnswerLineReader reader(file);
    std::vector<std::optional<std::string>> slots;
    for (int i = 0; i < count; ++i) slots.push_back(reader.readAnswerLine());
    return answersFileBytes(slots);
}

bool write(const char* name, const std::string& bytes) {
    FILE* file = std::fopen(name, "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::perror(name);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (argc == 5 && what == "answers")
        return write(argv[4], answersRewritten(readWhole(argv[2]), std::atoi(argv[3]))) ? 0 : 1;
    if (argc != 3 || (what != "text" && what != "verdicts")) {
        std::fprintf(stderr, "usage: parity_dump text|verdicts FILE, or parity_dump answers IN COUNT OUT\n");
        return 2;
    }
    return write(argv[2], what == "text" ? textTable() : verdicts()) ? 0 : 1;
}
