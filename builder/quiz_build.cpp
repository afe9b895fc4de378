/*
 * Turns a quiz source into an output. The content, reward codes and optional extension are encoded
 * with LZW. They are then either written with the media as resources into a copy of the player
 * executable, or made into a web page or SCORM package. buildQuiz drives the steps in order: read
 * the source, refuse an output that would replace a file the build reads, load media and encode,
 * read and check the player, check the total size, plan the resource layout, and write. Per-item
 * errors go to Diagnostics; a failure that stops the build becomes a single message.
 */
#include "builder/quiz_build.h"

#include "builder/answer_warnings.h"
#include "builder/file_io.h"
#include "builder/media_path.h"
#include "builder/output_safety.h"
#include "builder/pe_resource_writer.h"
#include "builder/scorm_package.h"
#include "builder/size_limits.h"
#include "builder/start_view.h"
#include "builder/web_checks.h"
#include "builder/web_page.h"
#include "content/lzw_codec.h"

namespace {

void encodeOne(const std::vector<uint8_t>& bytes, const QuizSource& source, const char* what, Diagnostics& diagnostics,
               std::vector<uint8_t>& encoded) {
    // The layout writer refuses content that the reader has already
    // reported (a text too long, a '|' in a field, too many questions).
    if (bytes.empty()) {
        // An empty result means the writer refused content the reader has already reported, so a
        // generic error is added only when nothing else was reported.
        if (!diagnostics.hasErrors()) diagnostics.error(source.file, 0, what, "contenu impossible à écrire");
        return;
    }
    // Over-long input is refused before encoding, with both sizes in the message.
    if (bytes.size() > static_cast<std::size_t>(LzwMaxInput)) {
        diagnostics.error(source.file, 0, what,
                          "trop volumineux : " + std::to_string(bytes.size()) + " octets avant codage (au plus " +
                              std::to_string(LzwMaxInput) + ") ; raccourcissez les textes ou retirez des questions");
        return;
    }
    LzwBuffer buffer;
    int32_t length = 0;
    int32_t result = lzwEncode(bytes.data(), static_cast<int32_t>(bytes.size()), buffer, length);
    // Input within the limit can still encode to more than the capacity; this reports that case
    // separately.
    if (result == LzwErrTooLarge) {
        diagnostics.error(source.file, 0, what,
                          "trop volumineux : plus de " + std::to_string(LzwEncodeCapacity) +
                              " octets une fois codé (au plus " + std::to_string(LzwEncodeCapacity) + ", " +
                              std::to_string(bytes.size()) + " octets avant codage)");
        return;
    }
    if (result != LzwOk || !buffer) {
        diagnostics.error(source.file, 0, what,
                          result == LzwErrMemory ? "mémoire insuffisante pour le coder" : "échec du codage");
        return;
    }
    int32_t size = lzwEncodeOutputSize();
    encoded.assign(buffer.get(), buffer.get() + size);
}

}  // namespace

bool encodeQuizResources(const QuizSource& source, Diagnostics& diagnostics, QuizResources& resources) {
    // Success means this call added no error, so errors reported earlier do not make it fail.
    int before = diagnostics.errorCount();
    encodeOne(writeQuizContent(source.content), source, "contenu du quiz", diagnostics, resources.content);
    encodeOne(writeRewardCodes(source.rewardCodes), source, field::Codes, diagnostics, resources.rewardCodes);
    bool ok = false;
    const std::vector<uint8_t> extension = writeQuizExtension(
        source.extension, static_cast<int>(source.content.questions.size()), source.content.answersPerQuestion, ok);
    // `ok` false means the writer refused. An empty extension with `ok` true means the quiz uses
    // none, so resources.extension stays empty and planQuizImage leaves it out.
    if (!ok) {
        if (!diagnostics.hasErrors())
            diagnostics.error(source.file, 0, "réponses acceptées",
                              "options ou réponses acceptées impossibles à écrire");
    } else if (!extension.empty()) {
        encodeOne(extension, source, "réponses acceptées et options", diagnostics, resources.extension);
    }
    return diagnostics.errorCount() == before;
}

std::string quizSizeProblem(const QuizResources& resources, std::size_t playerSize) {
    // Sums the player and every resource in uintmax_t. An empty string means the quiz fits.
    std::uintmax_t total =
        playerSize + resources.content.size() + resources.rewardCodes.size() + resources.extension.size();
    for (const MediaResource& m : resources.media) total += m.bytes.size();
    if (total <= MaxQuizBytes) return {};
    return "le quiz ferait " + sizeText(total) + " avec ses médias (" + sizeText(MaxQuizBytes) +
           " au plus) : retirez des sons ou des vidéos, ou raccourcissez-les";
}

// The quiz is taken by value so media bytes can be moved into the resource list instead of copied.
bool planQuizImage(const std::vector<uint8_t>& player, QuizResources quiz, QuizImagePlan& plan, std::string& reason) {
    PeImage& pe = plan.pe;
    if (!readPeImage(player.data(), player.size(), pe, reason)) return false;
    ResourceList& resources = plan.resources;
    if (!readResources(player.data(), player.size(), pe, resources, reason)) return false;
    // A quiz built earlier leaves nothing behind: all its resources go.
    ResourceName patch = ResourceName::fromText(PatchType);
    ResourceName img = ResourceName::fromText(ImgType);
    // Removed before anything is put, so no id from an earlier quiz stays beside the new ones.
    removeResourcesOfType(resources, patch);
    removeResourcesOfType(resources, img);
    auto putPatch = [&](int id, const std::vector<uint8_t>& bytes) {
        putResource(resources, {patch, ResourceName::fromId(static_cast<uint16_t>(id)), LanguageNeutral, 0, bytes});
    };
    putPatch(QuizContentId, quiz.content);
    putPatch(RewardCodesId, quiz.rewardCodes);
    // Only a quiz that uses the extension carries it: the others stay as they always were.
    if (!quiz.extension.empty()) putPatch(QuizExtensionId, quiz.extension);
    for (MediaResource& m : quiz.media)
        putResource(resources, {img, ResourceName::fromId(m.id), LanguageNeutral, 0, std::move(m.bytes)});
    // Fills plan.layout, which writeQuizImage and emitImage both use.
    return planResourceLayout(pe, player.size(), resources, plan.layout, reason);
}

bool buildQuizImage(const std::vector<uint8_t>& player, QuizResources resources, std::vector<uint8_t>& out,
                    std::string& reason) {
    QuizImagePlan plan;
    if (!planQuizImage(player, std::move(resources), plan, reason)) return false;
    out = emitImage(player, plan.pe, plan.layout, plan.resources);
    return true;
}

bool writeQuizImage(const std::filesystem::path& output, const std::vector<uint8_t>& player, QuizImagePlan& plan,
                    std::string& reason) {
    return writeFileAtomicWith(
        output,
        [&](std::ostream& out) {
            // The checksum is computed while the image streams. Its 4 bytes are then overwritten
            // at the PE checksum offset, low byte first: 0x00012345 becomes 45 23 01 00.
            uint32_t checksum = 0;
            const bool streamed = streamImage(
                player, plan.pe, plan.layout, plan.resources,
                [&out](const uint8_t* bytes, std::size_t size) {
                    return static_cast<bool>(
                        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size)));
                },
                checksum);
            if (!streamed) return false;
            const char field[4] = {char(checksum), char(checksum >> 8), char(checksum >> 16), char(checksum >> 24)};
            out.seekp(plan.pe.checksumOffset());
            out.write(field, sizeof field);
            return static_cast<bool>(out);
        },
        plan.layout.fileSize, reason);
}

ProtectedFile protectedSource(const std::filesystem::path& sourceFile) { return {sourceFile, "la source du quiz"}; }

// Lists the source file when one is named, plus each non-empty picture, answer picture and clip of
// every question. Questions are numbered from 1 in the labels.
std::vector<ProtectedFile> filesOfTheQuiz(const std::filesystem::path& sourceFile, const QuizSource& source) {
    std::vector<ProtectedFile> files;
    if (!sourceFile.empty()) files.push_back(protectedSource(sourceFile));
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        const QuestionSource& q = source.questions[i];
        std::string number = std::to_string(i + 1);
        for (const MediaReference* ref : {&q.picture, &q.answerPicture, &q.clip})
            if (!ref->path.empty())
                files.push_back(
                    {mediaFilePath(source.folder, ref->path), "un média du quiz (question " + number + ")"});
    }
    return files;
}

namespace {

// The files a build reads, which its output must never replace.
std::vector<ProtectedFile> filesOfTheBuild(const BuildRequest& request, const QuizSource& source) {
    std::vector<ProtectedFile> files = filesOfTheQuiz(request.source, source);
    files.push_back({request.player, "le lecteur copié pour faire le quiz (--player)"});
    return files;
}

}  // namespace

PreparedQuiz prepareQuiz(QuizSource source, const MediaOptions& options, Diagnostics& diagnostics,
                         const BuildAids& aids) {
    PreparedQuiz quiz;
    // With no questions there is nothing to warn about or encode, but media are still loaded.
    if (!source.content.questions.empty()) warnAboutAnswers(source, diagnostics);
    QuizMedia media = loadQuizMedia(source, options, diagnostics, aids);
    // Cancelled after media loading: nothing is encoded and quiz.source stays empty.
    if (aids.progress && aids.progress->cancelled) {
        quiz.cancelled = true;
        return quiz;
    }
    quiz.resources.media = std::move(media.resources);
    quiz.resources.picturesFitted = media.picturesFitted;
    // Set before encoding so the extension written carries the start view.
    source.extension.startView = startViewOf(source.content, quiz.resources.media);
    if (!source.content.questions.empty()) encodeQuizResources(source, diagnostics, quiz.resources);
    quiz.source = std::move(source);
    return quiz;
}

bool makeQuizOutput(PreparedQuiz quiz, QuizOutput output, const OutputMaterials& materials, std::vector<uint8_t>& bytes,
                    Diagnostics& diagnostics, std::string& reason) {
    // This path builds the whole image in memory, unlike buildQuiz, which streams it to disk.
    if (output == QuizOutput::Executable) {
        if (!materials.player) {
            reason = "lecteur zelto.exe introuvable";
            return false;
        }
        reason = quizSizeProblem(quiz.resources, materials.player->size());
        if (!reason.empty()) {
            reason = quiz.source.file + " : " + reason;
            return false;
        }
        return buildQuizImage(*materials.player, std::move(quiz.resources), bytes, reason);
    }
    const int before = diagnostics.errorCount();
    // Only errors added by checkForWeb stop here; earlier errors do not.
    checkForWeb(quiz.source, mediaSummaries(quiz.resources.media), output, diagnostics);
    if (diagnostics.errorCount() > before) return false;
    WebPageOptions options;
    options.answersName = materials.answersName;
    options.learningPlatform = output == QuizOutput::ScormPackage;
    bytes = makeWebPage(quiz, options);
    if (output == QuizOutput::WebPage) return true;
    const std::string manifest = scormManifest(quiz);
    // The media are in the page now: only the page and its zip need the memory.
    std::vector<MediaResource>().swap(quiz.resources.media);
    bytes = makeScormPackage(manifest, bytes);
    // An empty result from makeScormPackage is the only failure here.
    if (bytes.empty()) reason = "paquet SCORM trop volumineux (4 Go au plus)";
    return !bytes.empty();
}

BuildOutcome buildQuiz(const BuildRequest& request) {
    BuildOutcome outcome;
    Diagnostics& d = outcome.diagnostics;
    QuizSource read = readQuizSource(request.source, request.sourceName, d);

    // Checked before any media is read: a refused output is reported even
    // when the source has errors.
    outcome.failure = refuseBuildOutput(request.output, request.kind, filesOfTheBuild(request, read));

    // Prepared even when the output is refused, so errors in the source and media are still
    // reported.
    PreparedQuiz quiz = prepareQuiz(std::move(read), request.media, d);

    std::vector<uint8_t> player;
    std::string reason;
    const bool executable = request.kind == QuizOutput::Executable;
    // The player is read only when the output was accepted, and at most MaxQuizBytes of it.
    if (outcome.failure.empty() && executable) {
        if (!readFileBytes(request.player, MaxQuizBytes, player, reason))
            outcome.failure = "lecteur " + displayPath(request.player) + " : " + reason +
                              " ; placez zelto.exe à côté de zelto-build, ou indiquez le lecteur avec --player";
        else
            outcome.failure = refusePlayer(request.player, player);
    }
    // Any refusal or any reported error stops the build before anything is written.
    if (!outcome.failure.empty() || d.hasErrors()) return outcome;
    outcome.questionCount = static_cast<int>(quiz.source.content.questions.size());
    outcome.picturesFitted = quiz.resources.picturesFitted;

    if (executable) {
        // Checked before planning, so a quiz that is too large is reported without laying out
        // resources.
        if (std::string problem = quizSizeProblem(quiz.resources, player.size()); !problem.empty()) {
            outcome.failure = request.sourceName + " : " + problem;
            return outcome;
        }
        QuizImagePlan plan;
        if (!planQuizImage(player, std::move(quiz.resources), plan, reason)) {
            outcome.failure = displayPath(request.player) + " : " + reason;
            return outcome;
        }
        // Written as it is made: the quiz is never held whole in memory.
        if (!writeQuizImage(request.output, player, plan, reason)) {
            outcome.failure = reason;
            return outcome;
        }
        outcome.written = true;
        outcome.outputSize = plan.layout.fileSize;
        return outcome;
    }

    OutputMaterials materials;
    // The answers name is the output file's stem: "quiz.html" gives "quiz".
    materials.answersName = pathToUtf8(request.output.stem());
    std::vector<uint8_t> bytes;
    if (!makeQuizOutput(std::move(quiz), request.kind, materials, bytes, d, reason)) {
        outcome.failure = reason;
        return outcome;
    }
    // Web outputs are written in one piece, after being built whole in memory.
    if (!writeFileAtomic(request.output, bytes, reason)) {
        outcome.failure = reason;
        return outcome;
    }
    outcome.written = true;
    outcome.outputSize = bytes.size();
    return outcome;
}
