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

}  // namespace

std::string answersFileNameOfModule() {
    std::string path(ModulePathSize, '\0');
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), ModulePathSize);
    path.resize(length < ModulePathSize ? length : 0);
    return answersFileName(path);
}

AnswersFileReader::AnswersFileReader() {
    const std::string name = answersFileNameOfModule();
    file_.reset(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_.valid()) return;
    LARGE_INTEGER size{};
    // An empty file cannot be mapped; it simply has no lines.
    if (!GetFileSizeEx(file_.get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX)
        return;
    mapping_.reset(CreateFileMappingA(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (mapping_.valid()) view_ = MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0);
    if (view_)
        lines_ = AnswerLineReader(
            std::string_view(static_cast<const char*>(view_), static_cast<std::size_t>(size.QuadPart)));
}

AnswersFileReader::~AnswersFileReader() {
    if (view_) UnmapViewOfFile(view_);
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
    const std::string bytes = answersFileBytes(texts);
    replaceFileAtomically(answersFileNameOfModule(), bytes.data(), bytes.size());
} catch (...) {
    // Out of memory: the previous file stays as it was.
}
