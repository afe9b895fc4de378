#include "builder/file_io.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Windows error numbers that the standard library leaves without a portable
// condition, or maps loosely.
constexpr int WinAccessDenied = 5;
constexpr int WinWriteProtect = 19;
constexpr int WinSharingViolation = 32;
constexpr int WinLockViolation = 33;
constexpr int WinHandleDiskFull = 39;
constexpr int WinDiskFull = 112;
#endif

// The error of the last failed stream operation is not kept by iostreams;
// errno holds it on every C library we build with.
std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

bool isAccessDenied(const std::error_code& error) {
#ifdef _WIN32
    if (error.category() == std::system_category() && error.value() == WinAccessDenied) return true;
#endif
    std::error_condition condition = error.default_error_condition();
    return condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted;
}

bool isInUse(const std::error_code& error) {
#ifdef _WIN32
    if (error.category() == std::system_category() &&
        (error.value() == WinSharingViolation || error.value() == WinLockViolation))
        return true;
#endif
    std::error_condition condition = error.default_error_condition();
    return condition == std::errc::text_file_busy || condition == std::errc::device_or_resource_busy;
}

bool isDiskFull(const std::error_code& error) {
#ifdef _WIN32
    if (error.category() == std::system_category() &&
        (error.value() == WinDiskFull || error.value() == WinHandleDiskFull))
        return true;
#endif
    return error.default_error_condition() == std::errc::no_space_on_device;
}

}  // namespace

bool readFileBytes(const fs::path& file, std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), size);
    return static_cast<bool>(in);
}

std::string unreadableReason(const fs::path& file) {
    std::error_code ec;
    fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return "le dossier " + displayPath(folder) + " n'existe pas";
    if (fs::is_directory(file, ec)) return "c'est un dossier, pas un fichier";
    if (!fs::exists(file, ec)) return "fichier introuvable";
    return "lecture impossible (accès refusé ou fichier ouvert par un autre programme)";
}

std::string frenchSystemError(const std::error_code& error) {
    if (isAccessDenied(error)) return "accès refusé";
    if (isInUse(error)) return "le fichier est ouvert par un autre programme";
    if (isDiskFull(error)) return "disque plein";
#ifdef _WIN32
    if (error.category() == std::system_category() && error.value() == WinWriteProtect)
        return "le disque est protégé en écriture";
#endif
    std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::read_only_file_system) return "le disque est en lecture seule";
    if (condition == std::errc::no_such_file_or_directory) return "fichier ou dossier introuvable";
    if (condition == std::errc::is_a_directory) return "c'est un dossier";
    if (condition == std::errc::file_too_large) return "fichier trop grand";
    return "erreur système n° " + std::to_string(error.value());
}

bool isReadOnlyFile(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    return (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

bool writeFileAtomic(const fs::path& target, const uint8_t* data, std::size_t size, std::string& reason) {
    const std::string name = displayPath(target);
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        reason = "le dossier " + displayPath(folder) + " n'existe pas : créez-le d'abord, ou choisissez un autre dossier";
        return false;
    }
    if (fs::is_directory(target, ec)) {
        reason = name + " est un dossier : indiquez un nom de fichier";
        return false;
    }
    if (isReadOnlyFile(target)) {
        reason = name + " est en lecture seule : il n'a pas été remplacé";
        return false;
    }
    std::random_device random;
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(random() % 1000000);
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            reason = "impossible d'écrire dans le dossier de " + name + " : " + frenchSystemError(lastError());
            return false;
        }
        if (size) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            std::error_code cause = lastError();
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            reason = "écriture de " + name + " impossible : " + frenchSystemError(cause);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        if (fs::exists(target, ignored) && (isAccessDenied(ec) || isInUse(ec)))
            reason = "impossible de remplacer " + name + " (" + frenchSystemError(ec) + ") : fermez-le s'il est " +
                     "ouvert, par exemple le quiz dans le lecteur, avant de le refaire";
        else
            reason = "impossible d'écrire " + name + " : " + frenchSystemError(ec);
        return false;
    }
    return true;
}

fs::path pathFromUtf8(const std::string& utf8) { return fs::u8path(utf8); }

std::string pathToUtf8(const fs::path& path) {
    auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string displayPath(const fs::path& path) { return pathToUtf8(path.lexically_normal().make_preferred()); }
