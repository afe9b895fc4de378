/*
 * Turns dropped file names into proposed answers and orders the files as a file window would.
 * answerFromFileName cuts a name down to its words and hands them to upperFrench. fileNameBefore
 * compares folded names, reading digit runs as numbers. questionsFromFiles uses it to sort the
 * caller's list by base name, then builds one answer-only question per file in that order.
 */
#include "atelier/model/names_from_files.h"

#include <algorithm>
#include <cctype>

#include "builder/source_format.h"
#include "builder/utf8.h"

namespace {

std::string baseName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string answerFromFileName(const std::string& fileName) {
    std::string name = baseName(fileName);
    std::size_t dot = name.find_last_of('.');
    // dot > 0 keeps whole a name whose only dot is its first character, such as ".chat".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    std::replace(name.begin(), name.end(), '_', ' ');
    std::replace(name.begin(), name.end(), '-', ' ');

    // A leading number and what separates it from the name: "01 - ", "3. ", "12) ".
    std::size_t start = 0;
    while (start < name.size() && isDigit(name[start])) ++start;
    // Trace "03 hérisson": the digits end at 2 and the blank after them at 3, leaving "hérisson";
    // "2024" or "12)" runs to the end and is kept whole.
    if (start > 0) {
        std::size_t after = start;
        while (after < name.size() && (name[after] == ' ' || name[after] == '.' || name[after] == ')')) ++after;
        if (after < name.size()) name.erase(0, after);  // a name made only of digits keeps them
    }
    // Blanks collapsed and trimmed.
    std::string words;
    for (char c : name) {
        if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
        words += c;
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();

    return upperFrench(words);
}

std::string upperFrench(const std::string& utf8) {
    std::string upper;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = readUtf8(utf8, i);
        char32_t cp = c.codePoint;
        // Only characters that decode are mapped; bytes that do not decode are copied unchanged.
        if (c.valid) {
            if (cp >= U'a' && cp <= U'z')
                cp -= 0x20;
            else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
                cp -= 0x20;  // à to þ, but for ÷
            else if (cp == 0xFF)
                cp = 0x178;  // ÿ
            else if (cp == 0x153)
                cp = 0x152;  // œ
            else if (cp == 0x161 || cp == 0x17E)
                cp -= 1;  // š, ž
            appendUtf8(upper, cp);
        } else {
            upper += utf8[i];
        }
        i += c.length;
    }
    return upper;
}

bool fileNameBefore(const std::string& first, const std::string& second) {
    // French order: accents and case count only to settle what is otherwise equal.
    const std::string a = foldName(first), b = foldName(second);
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs compare as numbers: leading zeros are dropped, then the shorter run is
        // smaller and runs of equal length compare as text, so "photo2" comes before "photo10";
        // "01" and "1" are equal and the comparison goes on after them.
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            // An all-zero run such as "000" becomes empty, the same as "0"; the min guards against
            // npos.
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // When all compared characters match, the name with less left over comes first, so "chat"
    // precedes "chaton"; with nothing left on either side, the raw names, accents and case
    // included, decide.
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    return first < second;
}

std::vector<Record> questionsFromFiles(std::vector<std::string>& files) {
    // The caller's vector is reordered in place by base name only, so the folders in the paths
    // play no part, and afterwards question i matches files[i].
    std::sort(files.begin(), files.end(),
              [](const std::string& x, const std::string& y) { return fileNameBefore(baseName(x), baseName(y)); });
    std::vector<Record> questions;
    for (const std::string& file : files) questions.push_back(Record{{field::Answer, answerFromFileName(file)}});
    return questions;
}
