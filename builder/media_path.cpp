/*
 * Turns media paths as authors write them into filesystem paths, and checks them part by part by
 * listing each folder, so a name that differs from the disk only in case is caught even where the
 * file system would accept it. Absolute paths are only checked for existence.
 */
#include "builder/media_path.h"

#include <vector>

#include "builder/file_io.h"

namespace fs = std::filesystem;

namespace {

// Splits on '/' and '\' alike and drops empty parts: "a//b\c" gives a, b and c.
std::vector<std::string> partsOf(const std::string& written) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : written) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Folds ASCII capitals only, so names that differ in a non-ASCII letter's case still count as
// different.
std::string foldAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

// How the author should write the path: the right names, '/' between them.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "/") + p;
    return text;
}

}  // namespace

namespace {

// A leading separator, or a drive letter and colon as in "C:".
bool isAbsolute(const std::string& written) {
    return (!written.empty() && (written[0] == '/' || written[0] == '\\')) || (written.size() > 1 && written[1] == ':');
}

}  // namespace

fs::path mediaFilePath(const fs::path& quizFolder, const std::string& written) {
    fs::path path = isAbsolute(written) ? fs::path() : quizFolder;
    if (!written.empty() && written[0] == '/')
        path = "/";
    else if (written.size() > 1 && written[1] == ':')
        path = pathFromUtf8(written.substr(0, 2) + "/");
    bool drive = written.size() > 1 && written[1] == ':';
    // The drive's two characters are not a part; the rest is added name by name.
    for (const std::string& part : partsOf(drive ? written.substr(2) : written)) path /= pathFromUtf8(part);
    return path;
}

std::string mediaPathProblem(const fs::path& quizFolder, const std::string& written) {
    // Absolute paths are not compared by case.
    if (isAbsolute(written)) {
        std::error_code ec;
        return fs::is_regular_file(mediaFilePath(quizFolder, written), ec) ? std::string()
                                                                           : "fichier introuvable : " + written;
    }
    std::vector<std::string> parts = partsOf(written);
    fs::path folder = quizFolder.empty() ? fs::path(".") : quizFolder;
    std::vector<std::string> right;
    bool caseDiffers = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // These are kept as written and never looked up in a listing.
        if (part == "." || part == "..") {
            folder /= part;
            right.push_back(part);
            continue;
        }
        // Listing the folder finds the name as stored, which exists() cannot
        // tell on a system that ignores case.
        std::string exact, other;
        std::error_code ec;
        // A folder that cannot be listed ends the loop with no match, so the part reads as not
        // found.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = pathToUtf8(it->path().filename());
            if (name == part)
                exact = name;
            else if (other.empty() && foldAscii(name) == foldAscii(part))
                other = name;
        }
        if (exact.empty() && other.empty()) {
            // A missing middle part is named as a folder with the spelling found so far:
            // "Photos/x/chat.jpg", with "photos" on disk and no "x", gives "dossier introuvable :
            // photos/x".
            if (i + 1 < parts.size())
                return "dossier introuvable : " + joined(right) + (right.empty() ? "" : "/") + part;
            return "fichier introuvable : " + written;
        }
        if (exact.empty()) caseDiffers = true;
        right.push_back(exact.empty() ? other : exact);
        folder /= pathFromUtf8(right.back());
    }
    // The corrected spelling is offered only once every part was found.
    if (caseDiffers)
        return "le nom ne correspond pas exactement au fichier (majuscules et minuscules comptent) : écrivez \"" +
               joined(right) + "\"";
    return {};
}
