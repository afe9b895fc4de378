#include "panel/answers_file_win.h"

#include <optional>
#include <string>
#include <vector>

#include "content/resource_contract.h"
#include "content/text260.h"
#include "panel/question_panel_win.h"
#include "win32/atomic_replace_win.h"

namespace {

// Long enough for any path, so a deep folder never cuts the file name.
constexpr DWORD ModulePathSize = 32768;

// A read-only answers file is kept, as a direct write would keep it, even
// where the rename of a fresh file could replace it.
bool readOnly(const std::string& target) {
    const DWORD attributes = GetFileAttributesA(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Why a save failed, in the pupil's words (code page 1252). The system's own
// text is French only on a French Windows.
std::string saveFailureReason(const std::string& target, DWORD error) {
    if (readOnly(target)) return "le fichier est en lecture seule";
    switch (error) {
    case ERROR_ACCESS_DENIED: return "acc\350s refus\351 (dossier ou fichier prot\351g\351 en \351criture)";
    case ERROR_WRITE_PROTECT: return "le disque est prot\351g\351 en \351criture";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "le disque est plein";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "le fichier est ouvert par un autre programme";
    case ERROR_FILENAME_EXCED_RANGE: return "nom de fichier trop long";
    default: return "erreur inattendue du syst\xE8me de fichiers";
    }
}

// One message box, so the pupil does not believe the work is kept.
void reportSaveFailure(HWND panel, const std::string& target, DWORD error) {
    char full[MAX_PATH * 4] = {};
    const DWORD length = GetFullPathNameA(target.c_str(), sizeof full, full, nullptr);
    const std::string shown = length > 0 && length < sizeof full ? std::string(full) : target;
    const std::string text = "Les r\351ponses n'ont pas pu \352tre enregistr\351es dans le fichier\r\n" + shown +
                             "\r\n(" + saveFailureReason(target, error) + ").";
    MessageBoxA(GetAncestor(panel, GA_ROOT), text.c_str(), "Zelto", MB_OK | MB_ICONWARNING);
}

}  // namespace

std::string answersFileNameOfModule() {
    std::string path(ModulePathSize, '\0');
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), ModulePathSize);
    path.resize(length < ModulePathSize ? length : 0);
    return answersFileName(path);
}

AnswersFileReader::AnswersFileReader() {
    const std::string name = answersFileNameOfModule();
    file_.reset(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (!file_.valid()) return;
    LARGE_INTEGER size{};
    // An empty file cannot be mapped; it simply has no lines.
    if (!GetFileSizeEx(file_.get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX)
        return;
    mapping_.reset(CreateFileMappingA(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (mapping_.valid()) view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
    if (view_.valid())
        lines_ = AnswerLineReader(
            std::string_view(static_cast<const char*>(view_.get()), static_cast<std::size_t>(size.QuadPart)));
}

void saveAnswers(const Quiz& quiz, HWND panel) try {
    const int slots = quiz.questionCount * quiz.answersPerQuestion;
    std::vector<std::optional<std::string>> texts;
    for (int s = 1; s <= slots; ++s) {
        HWND box = GetDlgItem(panel, AnswerBoxBaseId + s);
        if (!box) {
            texts.emplace_back();
            continue;
        }
        char text[Text260Size] = {};
        GetWindowTextA(box, text, Text260Size);
        texts.emplace_back(std::string(text));
    }
    const std::string target = answersFileNameOfModule();
    const std::string bytes = answersFileBytes(texts);
    if (readOnly(target)) {
        reportSaveFailure(panel, target, ERROR_ACCESS_DENIED);
        return;
    }
    if (!replaceFileAtomically(target, bytes.data(), bytes.size())) {
        const DWORD error = GetLastError();
        reportSaveFailure(panel, target, error ? error : ERROR_GEN_FAILURE);
    }
} catch (...) {
    // Out of memory: the previous file stays as it was.
}
