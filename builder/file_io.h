#pragma once
// Whole-file reads, and all-or-nothing writes: a temporary file beside the
// target, then a rename over it, so a failed build leaves no partial file.
// Every reason is French and names the file the author gave, never the
// temporary one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

bool readFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes);

// Why `file` cannot be read, in French ("fichier introuvable", "le dossier
// ... n'existe pas", "c'est un dossier", ...), for a read that failed.
std::string unreadableReason(const std::filesystem::path& file);

// On failure `reason` says why (French) and neither the target nor the
// temporary file is left behind. A read-only target is never replaced.
bool writeFileAtomic(const std::filesystem::path& target, const uint8_t* data, std::size_t size,
                     std::string& reason);

inline bool writeFileAtomic(const std::filesystem::path& target, const std::vector<uint8_t>& bytes,
                            std::string& reason) {
    return writeFileAtomic(target, bytes.data(), bytes.size(), reason);
}

// A system error in French words: "accès refusé", "disque plein", ...,
// "erreur système n° N" for the rest.
std::string frenchSystemError(const std::error_code& error);

// True when the file exists and nobody may write it (a read-only file on
// Windows, no write permission on Linux).
bool isReadOnlyFile(const std::filesystem::path& file);

// Paths given by the user are UTF-8 on every system.
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);

// The path as the author would type it on this system ("C:\\Quiz\\a.exe" on
// Windows, "/home/x/a.exe" elsewhere).
std::string displayPath(const std::filesystem::path& path);
