#include "builder/quiz_extract.h"

#include <cstdio>

#include "builder/file_io.h"
#include "builder/media_files.h"
#include "builder/output_safety.h"
#include "builder/pe_image.h"
#include "builder/quiz_build.h"
#include "builder/resource_directory.h"
#include "builder/toml_writer.h"
#include "content/resource_decode.h"

namespace {

// Decoded bytes of a "PATCH" resource.
bool decodePatch(const ResourceList& resources, int id, std::vector<uint8_t>& decoded, std::string& reason) {
    const ResourceEntry* entry = findResource(resources, ResourceName::fromText(PatchType), static_cast<uint16_t>(id));
    if (!entry) {
        reason = "pas de ressource PATCH " + std::to_string(id) + " : ce n'est pas un quiz Zelto";
        return false;
    }
    DecodedResource resource;
    const int32_t result = decodeQuizResource(entry->data.data(), entry->data.size(), resource);
    if (result != LzwOk) {
        reason = "ressource PATCH " + std::to_string(id) + " illisible (code " + std::to_string(result) + ")";
        return false;
    }
    decoded.assign(resource.bytes.get(), resource.bytes.get() + resource.length);
    return true;
}

std::string numbered(const char* stem, int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-%02d.%s", stem, number, extension);
    return name;
}

}  // namespace

bool extractQuiz(const std::vector<uint8_t>& executable, ExtractedQuiz& quiz, std::string& reason) {
    PeImage pe;
    ResourceList resources;
    if (!readPeImage(executable.data(), executable.size(), pe, reason)) return false;
    if (!readResources(executable.data(), executable.size(), pe, resources, reason)) return false;

    std::vector<uint8_t> content, codes;
    if (!decodePatch(resources, QuizContentId, content, reason)) return false;
    if (!decodePatch(resources, RewardCodesId, codes, reason)) return false;
    ExtractedQuiz result;
    if (parseQuizContent(content.data(), content.size(), result.content) != ContentError::None) {
        reason = "contenu du quiz (PATCH 104) incohérent";
        return false;
    }
    int32_t count = static_cast<int32_t>(result.content.questions.size());
    if (parseRewardCodes(codes.data(), codes.size(), count, result.rewardCodes) != ContentError::None) {
        reason = "codes du quiz (PATCH 105) incohérents";
        return false;
    }

    // Like the player, a damaged extension is left out rather than refusing the quiz.
    if (findResource(resources, ResourceName::fromText(PatchType), static_cast<uint16_t>(QuizExtensionId))) {
        std::vector<uint8_t> decoded;
        std::string ignored;
        if (!decodePatch(resources, QuizExtensionId, decoded, ignored) ||
            !parseQuizExtension(decoded.data(), decoded.size(), count, result.content.answersPerQuestion,
                                result.extension))
            result.extension = QuizExtension{};
    }

    const char* extension = result.content.kind == KindSound   ? "mp3"
                            : result.content.kind == KindVideo ? "avi"
                                                               : "jpg";
    ResourceName img = ResourceName::fromText(ImgType);
    std::vector<ExtractedMediaNames> names(result.content.questions.size());
    std::vector<ExtractedFile> media;
    for (int q = 1; q <= count; ++q) {
        if (result.content.kind != KindText) {
            if (const ResourceEntry* e = findResource(resources, img, static_cast<uint16_t>(QuestionMediaBaseId + q))) {
                names[q - 1].media = numbered("question", q, extension);
                media.push_back({names[q - 1].media, e->data});
            }
        }
        if (const ResourceEntry* e = findResource(resources, img, static_cast<uint16_t>(AnswerPictureBaseId + q))) {
            names[q - 1].answerPicture = numbered("reponse", q, "jpg");
            media.push_back({names[q - 1].answerPicture, e->data});
        }
    }
    std::string text = quizSourceText(result.content, result.rewardCodes, names, result.extension);
    result.files.push_back({ExtractedSourceName, std::vector<uint8_t>(text.begin(), text.end())});
    for (ExtractedFile& f : media) result.files.push_back(std::move(f));
    quiz = std::move(result);
    return true;
}

bool writeExtractedQuiz(const ExtractedQuiz& quiz, const ExtractTarget& target, std::string& reason) {
    std::vector<std::string> names;
    for (const ExtractedFile& f : quiz.files) names.push_back(f.name);
    reason = refuseExtractFolder(target.folder, target.executable, names, target.force);
    if (!reason.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(target.folder, ec);
    if (ec) {
        reason = "impossible de créer le dossier " + displayPath(target.folder) + " : " + frenchSystemError(ec);
        return false;
    }
    for (const ExtractedFile& f : quiz.files)
        if (!writeFileAtomic(target.folder / f.name, f.bytes, reason)) return false;
    return true;
}
