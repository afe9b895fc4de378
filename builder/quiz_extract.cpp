/*
 * Recovers a quiz's source and media from a quiz executable. extractQuiz reads the PE image and
 * locates its resources, then decodes and parses the content and the reward codes, and the
 * extension if there is one. It gives each IMG resource a file name and writes the TOML source
 * text from what it found. The media are not copied: each one points into the executable, so the
 * executable must outlive the result. writeExtractedQuiz then writes the files into a folder and
 * removes its own files if a later one fails.
 */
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
#include "media/clip_format.h"

namespace {

// What a code stream that does not decode suffered, in the author's words.
const char* damageOf(int32_t result) {
    // Maps a decoder result to a phrase that decodePatch appends to "ressource PATCH n ". Any code
    // not listed here reads as damaged.
    switch (result) {
    case LzwErrNoData: return "vide";
    case LzwErrTooLarge: return "trop volumineuse pour être celle d'un quiz";
    case LzwErrMemory: return "impossible à décoder faute de mémoire";
    default: return "abîmée";
    }
}

// Decoded bytes of a "PATCH" resource.
bool decodePatch(const std::vector<uint8_t>& executable, const std::vector<ResourcePlace>& resources, int id,
                 std::vector<uint8_t>& decoded, std::string& reason) {
    // A missing 104 or 105 resource means the executable is not a quiz at all, which is a
    // different failure from one that is present but does not decode.
    const ResourcePlace* place = findResource(resources, ResourceName::fromText(PatchType), static_cast<uint16_t>(id));
    if (!place) {
        reason = "pas de ressource PATCH " + std::to_string(id) + " : ce n'est pas un quiz Zelto";
        return false;
    }
    DecodedResource resource;
    const int32_t result = decodeQuizResource(executable.data() + place->offset, place->size, resource);
    if (result != LzwOk) {
        reason = "ressource PATCH " + std::to_string(id) + " " + damageOf(result);
        return false;
    }
    // Copies the bytes out of the DecodedResource, whose buffer is released when it goes out of
    // scope, so `decoded` stands on its own.
    decoded.assign(resource.bytes.get(), resource.bytes.get() + resource.length);
    return true;
}

// A medium that borrows `place.size` bytes from the executable's buffer instead of holding a copy;
// `bytes` stays empty.
ExtractedFile storedFile(std::string name, const std::vector<uint8_t>& executable, const ResourcePlace& place) {
    ExtractedFile file;
    file.name = std::move(name);
    file.stored = executable.data() + place.offset;
    file.storedSize = place.size;
    return file;
}

// Removes what an extraction that failed half-way had written.
void undoExtraction(const std::vector<std::filesystem::path>& written, const std::filesystem::path& folder,
                    bool madeFolder) {
    // Best effort: errors are ignored. std::filesystem::remove deletes only an empty directory, so
    // a folder that still holds files is left in place.
    std::error_code ignored;
    for (const std::filesystem::path& file : written) std::filesystem::remove(file, ignored);
    if (madeFolder) std::filesystem::remove(folder, ignored);
}

std::string numbered(const char* stem, int number, const char* extension) {
    char name[32];
    // For example, ("question", 3, "jpg") gives "question-03.jpg"; a number above 99 gets three
    // digits.
    std::snprintf(name, sizeof name, "%s-%02d.%s", stem, number, extension);
    return name;
}

}  // namespace

bool extractQuiz(const std::vector<uint8_t>& executable, ExtractedQuiz& quiz, std::string& reason) {
    PeImage pe;
    std::vector<ResourcePlace> resources;
    // Each step fills `reason` when it fails, so the caller gets the first failure as it stands.
    if (!readPeImage(executable.data(), executable.size(), pe, reason)) return false;
    if (!findResourcePlaces(executable.data(), executable.size(), pe, resources, reason)) return false;

    std::vector<uint8_t> content, codes;
    if (!decodePatch(executable, resources, QuizContentId, content, reason)) return false;
    if (!decodePatch(executable, resources, RewardCodesId, codes, reason)) return false;
    ExtractedQuiz result;
    // The content is parsed first because its question count is needed to parse the codes and the
    // extension.
    if (parseQuizContent(content.data(), content.size(), result.content) != ContentError::None) {
        reason = "contenu du quiz (PATCH 104) incohérent";
        return false;
    }
    int32_t count = static_cast<int32_t>(result.content.questions.size());
    if (parseRewardCodes(codes.data(), codes.size(), count, result.rewardCodes) != ContentError::None) {
        reason = "codes du quiz (PATCH 105) incohérents";
        return false;
    }

    // Like the player, a damaged extension is left out rather than refusing
    // the quiz; unlike the player, the author is told what the source loses.
    if (findResource(resources, ResourceName::fromText(PatchType), static_cast<uint16_t>(QuizExtensionId))) {
        std::vector<uint8_t> decoded;
        std::string damage;
        // The extension stays default-constructed, so quizSourceText writes no extension data.
        if (!decodePatch(executable, resources, QuizExtensionId, decoded, damage)) {
            result.warning = damage;
        } else if (!parseQuizExtension(decoded.data(), decoded.size(), count, result.content.answersPerQuestion,
                                       result.extension)) {
            // Reset because a failed parse may have partly filled it.
            result.extension = QuizExtension{};
            result.warning = "ressource PATCH 106 incohérente";
        }
        // The same consequence is appended whether the resource failed to decode or failed to
        // parse.
        if (!result.warning.empty())
            result.warning +=
                " : les réponses acceptées en plus de la première, les réglages accents et "
                "typographie et le lien du quiz sont perdus ; le " +
                std::string(ExtractedSourceName) +
                " extrait ne les a pas, et un quiz refait à partir de lui jugerait les élèves "
                "autrement";
    }

    // A picture is a JPEG; a clip is named by what its bytes are.
    const auto extensionOf = [&](const ResourcePlace& place) -> const char* {
        // Picture and text quizzes store only JPEGs, including answer pictures.
        if (result.content.kind != KindSound && result.content.kind != KindVideo) return "jpg";
        const char* clip = clipExtension(clipFormatOf(executable.data() + place.offset, place.size));
        // A recognised clip format has the first character of its extension dropped; an
        // unrecognised one falls back to mp3 for sound and avi for video.
        return *clip ? clip + 1 : result.content.kind == KindSound ? "mp3" : "avi";
    };
    ResourceName img = ResourceName::fromText(ImgType);
    std::vector<ExtractedMediaNames> names(result.content.questions.size());
    std::vector<ExtractedFile> media;
    // Questions are numbered from 1, so resource ids are base + q while names are indexed at q -
    // 1.
    for (int q = 1; q <= count; ++q) {
        // A text quiz has no question media; only its answer pictures are looked up.
        if (result.content.kind != KindText) {
            if (const ResourcePlace* e = findResource(resources, img, static_cast<uint16_t>(QuestionMediaBaseId + q))) {
                names[q - 1].media = numbered("question", q, extensionOf(*e));
                media.push_back(storedFile(names[q - 1].media, executable, *e));
            }
        }
        if (const ResourcePlace* e = findResource(resources, img, static_cast<uint16_t>(AnswerPictureBaseId + q))) {
            names[q - 1].answerPicture = numbered("reponse", q, "jpg");
            media.push_back(storedFile(names[q - 1].answerPicture, executable, *e));
        }
    }
    // The source is built from the names chosen above, so it refers to exactly the media files
    // written next to it.
    std::string text = quizSourceText(result.content, result.rewardCodes, names, result.extension);
    ExtractedFile source;
    source.name = ExtractedSourceName;
    source.bytes.assign(text.begin(), text.end());
    result.files.push_back(std::move(source));
    for (ExtractedFile& f : media) result.files.push_back(std::move(f));
    // `quiz` is assigned only on success; any earlier return leaves it untouched.
    quiz = std::move(result);
    return true;
}

bool writeExtractedQuiz(const ExtractedQuiz& quiz, const ExtractTarget& target, std::string& reason) {
    std::vector<std::string> names;
    for (const ExtractedFile& f : quiz.files) names.push_back(f.name);
    // Nothing is created or written when the folder is refused.
    reason = refuseExtractFolder(target.folder, target.executable, names, target.force);
    if (!reason.empty()) return false;
    std::error_code ec;
    // Checked before creating the folder, so undoExtraction removes the folder only when this call
    // made it.
    const bool madeFolder = !std::filesystem::exists(target.folder, ec);
    std::filesystem::create_directories(target.folder, ec);
    if (ec) {
        reason = "impossible de créer le dossier " + displayPath(target.folder) + " : " + frenchSystemError(ec);
        return false;
    }
    // A file of the same name is replaced (--force) only if it is ours to
    // replace; what this extraction wrote itself goes again if a later file fails.
    std::vector<std::filesystem::path> written;
    for (const ExtractedFile& f : quiz.files) {
        const std::filesystem::path file = target.folder / f.name;
        // Checked before writing: a file that already existed and was replaced under --force is
        // not in `written`, so an undo never deletes it.
        const bool existed = std::filesystem::exists(file, ec);
        if (!writeFileAtomic(file, f.data(), f.size(), reason)) {
            undoExtraction(written, target.folder, madeFolder);
            return false;
        }
        if (!existed) written.push_back(file);
    }
    return true;
}
