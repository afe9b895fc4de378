/*
 * Reads whole files after checking their size, and writes files all at once. writeThroughTemporary
 * is the single path for writes: it runs refuseTarget's checks, clears stale temporaries, has a
 * fill callback write a randomly named NAME.tmpNNNNNN beside the target, checks its size, then
 * renames it over the target. Each failure becomes a French reason. A reason set by the fill
 * callback is kept, and the rest come from frenchSystemError, writeFailure or unreadableReason.
 * The temporary file's naming rule is shared by temporaryFor and isTemporaryOf.
 */
#include "builder/file_io.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <new>
#include <random>

#include "builder/size_limits.h"

namespace fs = std::filesystem;

namespace {

// Windows error numbers that the standard library leaves without a portable
// condition, or maps loosely.
constexpr int WinPathNotFound = 3;
constexpr int WinAccessDenied = 5;
constexpr int WinWriteProtect = 19;
constexpr int WinSharingViolation = 32;
constexpr int WinLockViolation = 33;
constexpr int WinHandleDiskFull = 39;
constexpr int WinDiskFull = 112;
constexpr int WinInvalidName = 123;
constexpr int WinFileNameTooLong = 206;

// The longest name of one file or folder on the systems we write for, and
// the longest whole path Windows opens without special prefixes.
constexpr std::size_t MaxNamePart = 255;
#ifdef _WIN32
// 259 characters plus the terminating null fill Windows' 260-character MAX_PATH.
constexpr std::size_t MaxWindowsPath = 259;
#endif

// Serves both as the copy buffer's size and as writeFailure's threshold for a disk with almost no
// room left.
constexpr std::size_t CopyChunk = 1u << 20;
// temporaryFor and isTemporaryOf must agree on this mark, or stale temporaries would no longer be
// recognised and removed.
constexpr char TemporaryMark[] = ".tmp";

// When this program started: a temporary file older than that is no write
// of ours, and none under way elsewhere started after it.
const fs::file_time_type ProgramStart = fs::file_time_type::clock::now();

// The error of the last failed stream operation is not kept by iostreams;
// errno holds it on every C library we build with.
std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// Compares raw values only for Windows system errors; elsewhere it is always false, so callers
// rely on the portable conditions they test next.
bool isWindowsError(const std::error_code& error, std::initializer_list<int> codes) {
#ifdef _WIN32
    if (error.category() == std::system_category())
        return std::find(codes.begin(), codes.end(), error.value()) != codes.end();
#else
    (void)error;
    (void)codes;
#endif
    return false;
}

bool isAccessDenied(const std::error_code& error) {
    if (isWindowsError(error, {WinAccessDenied})) return true;
    std::error_condition condition = error.default_error_condition();
    return condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted;
}

bool isInUse(const std::error_code& error) {
    if (isWindowsError(error, {WinSharingViolation, WinLockViolation})) return true;
    std::error_condition condition = error.default_error_condition();
    return condition == std::errc::text_file_busy || condition == std::errc::device_or_resource_busy;
}

bool isDiskFull(const std::error_code& error) {
    if (isWindowsError(error, {WinDiskFull, WinHandleDiskFull})) return true;
    return error.default_error_condition() == std::errc::no_space_on_device;
}

// Each byte goes through unsigned char, because passing a negative char, as UTF-8 bytes above 127
// are, to std::tolower is undefined.
std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Windows gives these names to devices, with any extension: "nul.txt" is NUL.
bool isReservedWindowsName(const std::string& name) {
    // The stem is everything before the first dot, or the whole name when there is none:
    // "COM1.toml" gives "com1", and "nul .txt" gives "nul" once its trailing spaces go.
    std::string stem = lowerAscii(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul" || stem == "conin$" || stem == "conout$")
        return true;
    // Exactly four characters: "lpt0" and "com9" are reserved, while "com10" and "com" are not.
    return stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) && stem[3] >= '0' &&
           stem[3] <= '9';
}

// A name of more than 255 characters, or a path longer than Windows opens.
std::string nameLengthProblem(const fs::path& file) {
    // Every element of the path is checked, folders included, with its length in the system's
    // native units: wide characters on Windows, bytes elsewhere.
    for (const fs::path& part : file) {
        const std::size_t length = part.native().size();
        if (length > MaxNamePart)
            return "nom trop long : « " + pathToUtf8(part).substr(0, 40) + "… » a " + std::to_string(length) +
                   " caractères (" + std::to_string(MaxNamePart) + " au plus)";
    }
#ifdef _WIN32
    std::error_code ec;
    // When the absolute path cannot be made, the whole-path check is skipped.
    const std::size_t whole = fs::absolute(file, ec).native().size();
    if (!ec && whole > MaxWindowsPath)
        return "chemin trop long : " + std::to_string(whole) + " caractères, dossiers compris (Windows en accepte " +
               std::to_string(MaxWindowsPath) + ") : choisissez un dossier moins profond ou un nom plus court";
#endif
    return {};
}

// "quiz.exe" becomes something like "quiz.exe.tmp123456"; the random suffix, 0 to 999999, keeps
// two writes of one target apart.
fs::path temporaryFor(const fs::path& target) {
    std::random_device random;
    fs::path temporary = target;
    temporary += TemporaryMark + std::to_string(random() % 1000000);
    return temporary;
}

// NAME.tmp followed by digits only: what temporaryFor makes for NAME.
bool isTemporaryOf(const std::string& name, const std::string& targetName) {
    // "quiz.exe.tmp42" matches "quiz.exe", but "quiz.exe.tmp" (no digits) and "quiz.exe.tmp4a" do
    // not; nothing in the name may follow the digits.
    const std::string prefix = targetName + TemporaryMark;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The checks before any write of `target`; empty when it may be written.
std::string refuseTarget(const fs::path& target) {
    // Each check runs in turn and the first failure wins: name, folder, target being a folder,
    // then read-only. A status that cannot be read counts as not a folder.
    const std::string name = displayPath(target);
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (std::string problem = windowsNameProblem(target); !problem.empty()) return problem;
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return "le dossier " + displayPath(folder) + " n'existe pas : créez-le d'abord, ou choisissez un autre dossier";
    if (fs::is_directory(target, ec)) return name + " est un dossier : indiquez un nom de fichier";
    if (isReadOnlyFile(target)) return name + " est en lecture seule : il n'a pas été remplacé";
    return {};
}

// Why writing `temporary` failed. The C library's error is unreliable there
// (a write cut short by a full disk may leave no error at all, which some
// libraries report as an invalid argument), so the disk says it, while the
// cut file still holds its bytes: almost no room left, or, where the room
// cannot be known, a file shorter than what was written to it.
std::string writeFailure(const fs::path& temporary, const std::error_code& cause, std::uintmax_t expectedSize) {
    // A cause that already says "disk full" is trusted; otherwise the disk itself is asked.
    if (isDiskFull(cause)) return "disque plein";
    std::error_code ec;
    const fs::path folder = temporary.parent_path().empty() ? fs::path(".") : temporary.parent_path();
    const fs::space_info space = fs::space(folder, ec);
    // space() reports unknown space as all bits set, so only a real figure counts as known room.
    const bool roomKnown = !ec && space.available != static_cast<std::uintmax_t>(-1);
    const std::uintmax_t written = fs::file_size(temporary, ec);
    const bool cutShort = !ec && expectedSize != UINTMAX_MAX && written < expectedSize;
    // With known room, under one CopyChunk (1 MiB) left means full. Where room is unknown, a file
    // of 900 bytes when 1000 were expected also means full.
    if (roomKnown ? space.available < CopyChunk : cutShort) return "disque plein";
    // An empty cause or an invalid argument is what a silently cut write leaves, so it gets its
    // own wording rather than frenchSystemError's.
    if (cause.default_error_condition() == std::errc::invalid_argument || !cause)
        return "écriture interrompue par le système (disque retiré ou plein ?)";
    return frenchSystemError(cause);
}

// Writes a temporary file beside `target` through `fill`, then gives it the
// target's name; on any failure nothing is left of it.
// With `expectedSize`, the temporary file must have that size on disk.
bool writeThroughTemporary(const fs::path& target, const std::function<bool(std::ostream&)>& fill, std::string& reason,
                           std::uintmax_t expectedSize = UINTMAX_MAX) {
    const std::string name = displayPath(target);
    reason = refuseTarget(target);
    if (!reason.empty()) return false;
    // Runs before this write makes its own temporary, and removes only files older than
    // ProgramStart, so a write under way is never touched.
    removeStaleTemporaries(target);
    fs::path temporary = temporaryFor(target);
    std::error_code ignored;
    {
        // Cleared so that the errno read by lastError after a failed open belongs to this open and
        // not to an earlier call.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            reason = "impossible d'écrire dans le dossier de " + name + " : " + frenchSystemError(lastError());
            return false;
        }
        // fill may set reason itself (copyFileAtomic does); such a reason is kept below instead of
        // being replaced by a generic one.
        bool filled = fill(out);
        if (filled) out.flush();
        if (!filled || !out) {
            const std::error_code cause = lastError();
            // Closed before removal so the stream no longer holds the temporary file it is about
            // to delete.
            out.close();
            if (reason.empty())
                reason = "écriture de " + name + " impossible : " + writeFailure(temporary, cause, expectedSize);
            fs::remove(temporary, ignored);
            return false;
        }
        // Closing writes the last buffered bytes, so it can still fail after a successful flush;
        // that failure is checked too.
        out.close();
        if (!out) {
            reason = "écriture de " + name + " impossible : " + writeFailure(temporary, lastError(), expectedSize);
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // A size that cannot be read comes back as all bits set, which never equals a real
    // expectedSize, so it fails this check too.
    if (expectedSize != UINTMAX_MAX && fs::file_size(temporary, ec) != expectedSize) {
        reason = "écriture de " + name + " incomplète : " + writeFailure(temporary, {}, expectedSize);
        fs::remove(temporary, ignored);
        return false;
    }
    // std::filesystem::rename replaces an existing target file, so the target changes only here,
    // in one step, once the temporary file is complete.
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ignored);
        // Denied or busy on an existing target most often means another program has it open, so
        // the author is told to close it.
        if (fs::exists(target, ignored) && (isAccessDenied(ec) || isInUse(ec)))
            reason = "impossible de remplacer " + name + " (" + frenchSystemError(ec) + ") : fermez-le s'il est " +
                     "ouvert, par exemple le quiz dans le lecteur, avant de le refaire";
        else
            reason = "impossible d'écrire " + name + " : " + frenchSystemError(ec);
        return false;
    }
    return true;
}

}  // namespace

// Sizes from a gigabyte on show tenths, rounded up: 1.25 Gigabyte gives tenths = 13 and so "1,3
// Go"; an exact gigabyte gives "1 Go" without ",0".
std::string sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t Kilobyte = 1024, Gigabyte = 1024 * Megabyte;
    // Rounded up: a file just over a limit never reads as the limit itself.
    if (bytes < Megabyte) return std::to_string((bytes + Kilobyte - 1) / Kilobyte) + " Ko";
    if (bytes < Gigabyte) return std::to_string((bytes + Megabyte - 1) / Megabyte) + " Mo";
    const std::uintmax_t tenths = (bytes * 10 + Gigabyte - 1) / Gigabyte;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "," + std::to_string(tenths % 10);
    return text + " Go";
}

// UINTMAX_MAX as the limit lets any size through fileSizeProblem.
bool readFileBytes(const fs::path& file, std::vector<uint8_t>& bytes) {
    std::string ignored;
    return readFileBytes(file, UINTMAX_MAX, bytes, ignored);
}

// A folder or a missing file gets size 0 here, but the second is_regular_file check then sends it
// to unreadableReason before any size comparison.
std::string fileSizeProblem(const fs::path& file, std::uintmax_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
    if (ec || !fs::is_regular_file(file, ec)) return unreadableReason(file);
    if (size > maxBytes) return "fichier trop volumineux : " + sizeText(size) + " (" + sizeText(maxBytes) + " au plus)";
    return {};
}

// Memory for the whole file is taken at once from the size measured beforehand; a file that shrank
// since then fails the gcount comparison.
bool readFileBytes(const fs::path& file, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes, std::string& reason) {
    reason = fileSizeProblem(file, maxBytes);
    if (!reason.empty()) return false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = unreadableReason(file);
        return false;
    }
    try {
        // A size too large to allocate throws std::bad_alloc, which becomes a French reason
        // instead of ending the build.
        bytes.assign(static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        bytes = {};
        reason = "mémoire insuffisante pour lire ce fichier (" + sizeText(size) +
                 ") : fermez d'autres programmes, ou allégez-le";
        return false;
    }
    if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        bytes = {};
        reason = "lecture impossible (le fichier a changé pendant la lecture, ou le disque ne répond pas)";
        return false;
    }
    return true;
}

// Gives no reason on failure; an empty file or a maxBytes of 0 gives an empty buffer and true.
bool readFileStart(const fs::path& file, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return false;
    bytes.assign(static_cast<std::size_t>(std::min(size, maxBytes)), 0);
    if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<std::uintmax_t>(in.gcount()) == bytes.size();
}

// From the most specific cause to the least, so a path too long is reported rather than "fichier
// introuvable".
std::string unreadableReason(const fs::path& file) {
    std::error_code ec;
    if (std::string problem = nameLengthProblem(file); !problem.empty()) return problem;
    fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) return "le dossier " + displayPath(folder) + " n'existe pas";
    if (fs::is_directory(file, ec)) return "c'est un dossier, pas un fichier";
    if (!fs::exists(file, ec)) return "fichier introuvable";
    return "lecture impossible (accès refusé ou fichier ouvert par un autre programme)";
}

// The first matching test wins, so a Windows error and a portable condition that mean the same
// thing get one wording, in this order.
std::string frenchSystemError(const std::error_code& error) {
    if (isAccessDenied(error)) return "accès refusé";
    if (isInUse(error)) return "le fichier est ouvert par un autre programme";
    if (isDiskFull(error)) return "disque plein";
    if (isWindowsError(error, {WinWriteProtect})) return "le disque est protégé en écriture";
    std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::read_only_file_system) return "le disque est en lecture seule";
    if (condition == std::errc::filename_too_long || isWindowsError(error, {WinFileNameTooLong}))
        return "nom trop long";
    if (condition == std::errc::invalid_argument || isWindowsError(error, {WinInvalidName}))
        return "nom de fichier refusé par le système (caractères interdits sous Windows : \\ / : * ? \" < > |)";
    if (condition == std::errc::no_such_file_or_directory || isWindowsError(error, {WinPathNotFound}))
        return "fichier ou dossier introuvable";
    if (condition == std::errc::is_a_directory) return "c'est un dossier";
    if (condition == std::errc::not_a_directory) return "un élément du chemin n'est pas un dossier";
    if (condition == std::errc::file_too_large) return "fichier trop grand pour ce disque";
    if (condition == std::errc::io_error) return "erreur de lecture ou d'écriture du disque (disque abîmé ou retiré ?)";
    if (condition == std::errc::not_enough_memory) return "mémoire insuffisante";
    if (condition == std::errc::too_many_files_open) return "trop de fichiers ouverts à la fois";
    return "erreur inattendue du système de fichiers";
}

// filesystem_error derives from system_error, so it must be tested first to keep the file's name
// in the text.
std::string frenchFailure(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "mémoire insuffisante : fermez d'autres programmes, ou allégez le quiz (des médias moins lourds)";
    if (const auto* files = dynamic_cast<const fs::filesystem_error*>(&failure)) {
        std::string text = frenchSystemError(files->code());
        if (!files->path1().empty()) text = displayPath(files->path1()) + " : " + text;
        return text;
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) return frenchSystemError(system->code());
    return "erreur inattendue";
}

// Rethrowing is the only way to inspect an exception_ptr. An exception not derived from
// std::exception, or no current one at all, gives the generic text.
std::string frenchCurrentFailure() {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            return frenchFailure(e);
        } catch (...) {
        }
    }
    return "erreur inattendue";
}

// Runs on every system, so a source built elsewhere never names a file Windows would refuse.
std::string windowsNameProblem(const fs::path& file) {
    const std::string name = pathToUtf8(file.filename());
    if (isReservedWindowsName(name))
        return "« " + name +
               " » est un nom réservé par Windows (comme CON, PRN, AUX, NUL, COM1 ou LPT1) : "
               "choisissez un autre nom";
    return nameLengthProblem(file);
}

// A missing file, a folder or a status that cannot be read gives false; one write bit for anyone
// makes the file writable.
bool isReadOnlyFile(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    return (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

// Only regular files named by the temporary rule for this very target and last written before
// ProgramStart are removed. An entry whose status fails is skipped, and an iteration error stops
// the scan.
void removeStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string targetName = pathToUtf8(target.filename());
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryOf(pathToUtf8(it->path().filename()), targetName)) continue;
        std::error_code entry;
        if (!it->is_regular_file(entry) || entry) continue;
        const fs::file_time_type written = fs::last_write_time(it->path(), entry);
        if (!entry && written < ProgramStart) fs::remove(it->path(), entry);
    }
}

// The data's size is passed as expectedSize, so a write the disk cut short is caught before the
// rename.
bool writeFileAtomic(const fs::path& target, const uint8_t* data, std::size_t size, std::string& reason) {
    return writeThroughTemporary(
        target,
        [&](std::ostream& out) {
            if (size) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
            return static_cast<bool>(out);
        },
        reason, size);
}

bool writeFileAtomicWith(const fs::path& target, const std::function<bool(std::ostream&)>& fill, std::uintmax_t size,
                         std::string& reason) {
    return writeThroughTemporary(target, fill, reason, size);
}

// The source's size is read before the copy, and the copy must reach exactly that many bytes.
bool copyFileAtomic(const fs::path& from, const fs::path& to, std::string& reason) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(from, ec);
    std::ifstream in(from, std::ios::binary);
    if (ec || !in) {
        reason = displayPath(from) + " : " + unreadableReason(from);
        return false;
    }
    return writeThroughTemporary(
        to,
        [&](std::ostream& out) {
            std::vector<char> chunk(CopyChunk);
            std::uintmax_t done = 0;
            while (in) {
                in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                const std::streamsize got = in.gcount();
                // gcount of zero means the end of the source; a read that returned only part of a
                // chunk is still written before the loop ends.
                if (got <= 0) break;
                if (!out.write(chunk.data(), got)) return false;
                done += static_cast<std::uintmax_t>(got);
            }
            out.flush();
            // A short read or write (a full disk may take bytes without a word) is a failed copy.
            if (!out) return false;
            // The reason set here survives, because writeThroughTemporary keeps a reason that fill
            // has already set.
            if (done != size || in.bad()) {
                reason = "copie de " + displayPath(from) + " incomplète (" + sizeText(done) + " sur " + sizeText(size) +
                         ") : le fichier a changé pendant la copie, ou le disque ne répond pas";
                return false;
            }
            return true;
        },
        reason, size);
}

fs::path pathFromUtf8(const std::string& utf8) { return fs::u8path(utf8); }

// u8string's bytes are copied one by one, which works both when it returns std::string and when it
// returns std::u8string.
std::string pathToUtf8(const fs::path& path) {
    auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// "out/./quiz.exe" shows as "out\quiz.exe" on Windows and "out/quiz.exe" elsewhere.
std::string displayPath(const fs::path& path) { return pathToUtf8(path.lexically_normal().make_preferred()); }
