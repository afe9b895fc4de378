#include "atelier/model/quiz_making.h"

#include "atelier/model/document_file.h"
#include "builder/answer_warnings.h"
#include "builder/media_files.h"
#include "builder/quiz_build.h"

MadeQuiz makeQuizImage(const Document& document, const std::string& displayName, const std::filesystem::path& folder,
                       const std::vector<uint8_t>& player) {
    MadeQuiz made;
    Diagnostics& d = made.diagnostics;
    QuizSource source = readQuizSourceText(documentText(document), displayName, folder, d);
    if (!source.content.questions.empty()) warnAboutAnswers(source, d);
    QuizResources resources;
    QuizMedia media = loadQuizMedia(source, MediaOptions{}, d);
    resources.media = std::move(media.resources);
    resources.picturesFitted = media.picturesFitted;
    if (!source.content.questions.empty()) encodeQuizResources(source, d, resources);
    if (d.hasErrors()) return made;
    std::string reason;
    if (!buildQuizImage(player, resources, made.image, reason)) {
        made.failure = reason;
        made.image.clear();
        return made;
    }
    made.questionCount = static_cast<int>(source.content.questions.size());
    return made;
}
