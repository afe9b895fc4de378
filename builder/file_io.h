#pragma once
// Whole-file reads, bounded by a size known before reading, and
// all-or-nothing writes: a temporary file beside the target, then a rename
// over it, so a failed build leaves no partial file. Every reason is French
// and names the file the author gave, never the temporary one.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <system_error>
#include <vector>

// The whole file, however large (tests and tools).
bool readFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes);

// The whole file when it holds at most `maxBytes`: its size is checked before
// anything is read, and a lack of memory is a reason like any other. On
// failure `reason` says why in French, without the file's name ("fichier
// introuvable", "fichier trop volumineux : 600 Mo (512 Mo au plus)", ...).
bool readFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& reason);

// Why a file cannot be read whole within `maxBytes` (missing, a folder, too
// large, ...), known from its size alone; empty when it can be.
std::string fileSizeProblem(const std::filesystem::path& file, std::uintmax_t maxBytes);

// At most the first `maxBytes` of the file (all of a smaller one).
bool readFileStart(const std::filesystem::path& file, std::uintmax_t maxBytes, std::vector<uint8_t>& bytes);

// Why `file` cannot be read, in French ("fichier introuvable", "le dossier
// ... n'existe pas", "c'est un dossier", "nom trop long", ...), for a read
// that failed.
std::string unreadableReason(const std::filesystem::path& file);

// On failure `reason` says why (French) and neither the target nor the
// temporary file is left behind. A read-only target is never replaced.
// Temporary files of earlier writes of the same target that were cut short
// (a killed build) are removed first.
bool writeFileAtomic(const std::filesystem::path& target, const uint8_t* data, std::size_t size, std::string& reason);

inline bool writeFileAtomic(const std::filesystem::path& target, const std::vector<uint8_t>& bytes,
                            std::string& reason) {
    return writeFileAtomic(target, bytes.data(), bytes.size(), reason);
}

// The same for a file written piece by piece by `fill`, which must leave
// exactly `size` bytes (checked before the file takes its name).
bool writeFileAtomicWith(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& fill,
                         std::uintmax_t size, std::string& reason);

// Copies `from` to the new file `to` the same way: through a temporary file
// whose size is checked against the original's before it takes its name.
bool copyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason);

// Removes the temporary files that writes of `target` leave when they are
// cut short (NAME.tmpNNNNNN beside it, a killed build), those last written
// before this program started: a write under way keeps its file fresh.
void removeStaleTemporaries(const std::filesystem::path& target);

// A system error in French words: "accès refusé", "disque plein", "nom trop
// long", ...; never a number.
std::string frenchSystemError(const std::error_code& error);

// An exception that stopped an operation, in French ("mémoire insuffisante",
// a file system error with its file, ...); never the library's English.
std::string frenchFailure(const std::exception& failure);
// The same for the exception being handled, in a terminate handler too
// ("erreur inattendue" when there is none that says more).
std::string frenchCurrentFailure();

// A name Windows cannot give a file ("NUL", "con.exe", "COM1.toml", ...),
// or one too long for it: the French reason, or empty when the name is fine.
std::string windowsNameProblem(const std::filesystem::path& file);

// True when the file exists and nobody may write it (a read-only file on
// Windows, no write permission on Linux).
bool isReadOnlyFile(const std::filesystem::path& file);

// Paths given by the user are UTF-8 on every system.
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);

// The path as the author would type it on this system ("C:\\Quiz\\a.exe" on
// Windows, "/home/x/a.exe" elsewhere).
std::string displayPath(const std::filesystem::path& path);
