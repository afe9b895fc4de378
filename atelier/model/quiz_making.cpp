#include "atelier/model/quiz_making.h"

#include "atelier/model/document_file.h"
#include "builder/answer_warnings.h"
#include "builder/file_io.h"
#include "builder/media_files.h"
#include "builder/quiz_build.h"

MadeQuiz makeQuizImage(const Document& document, const std::string& displayName, const std::filesystem::path& folder,
                       const std::vector<uint8_t>& player, const BuildAids& aids) {
    MadeQuiz made;
    Diagnostics& d = made.diagnostics;
    QuizSource source = readQuizSourceText(documentText(document), displayName, folder, d);
    if (!source.content.questions.empty()) warnAboutAnswers(source, d);
    QuizResources resources;
    QuizMedia media = loadQuizMedia(source, MediaOptions{}, d, aids);
    if (aids.progress && aids.progress->cancelled) {
        MadeQuiz stopped;
        stopped.cancelled = true;
        return stopped;
    }
    resources.media = std::move(media.resources);
    resources.picturesFitted = media.picturesFitted;
    if (!source.content.questions.empty()) encodeQuizResources(source, d, resources);
    if (d.hasErrors()) return made;
    if (std::string problem = quizSizeProblem(resources, player.size()); !problem.empty()) {
        made.failure = displayName + " : " + problem;
        return made;
    }
    std::string reason;
    if (!buildQuizImage(player, std::move(resources), made.image, reason)) {
        made.failure = reason;
        made.image.clear();
        return made;
    }
    made.questionCount = static_cast<int>(source.content.questions.size());
    return made;
}

std::string quizInputsKey(const Document& document, const std::filesystem::path& folder) {
    std::string key = documentText(document);
    for (const Record& question : document.questions) {
        for (const std::string& name : MediaFields) {
            auto found = question.find(name);
            const auto* path = found == question.end() ? nullptr : std::get_if<std::string>(&found->second);
            if (!path) continue;
            std::error_code error;
            std::filesystem::path file = folder / pathFromUtf8(*path);
            auto size = std::filesystem::file_size(file, error);
            auto time = std::filesystem::last_write_time(file, error);
            key += "\n" + *path + "|" + std::to_string(error ? 0 : size) + "|" +
                   std::to_string(error ? 0 : time.time_since_epoch().count());
        }
    }
    return key;
}
