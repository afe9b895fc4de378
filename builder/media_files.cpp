/*
 * Gathers a quiz's media files, checks them and turns them into numbered resources. mediaJobs
 * lists one MediaJob per non-empty path, question media first and answer pictures after, and
 * fileProblem refuses a file by its path and size before it is read. checkQuizMedia reads only the
 * first bytes of each file to judge it. loadQuizMedia fits every picture in parallel under one
 * memory budget, then reads the clips whole, then walks the jobs in order to report errors and
 * warnings and move each good file's bytes into QuizMedia. The jobs point into the QuizSource,
 * which must outlive them.
 */
#include "builder/media_files.h"

#include <filesystem>

#include "builder/file_io.h"
#include "builder/media_path.h"
#include "builder/parallel.h"
#include "builder/picture_cache.h"
#include "builder/picture_files.h"
#include "builder/picture_fit.h"
#include "media/clip_format.h"

namespace {

// Question media take their kind from the quiz's content kind; answer media are always pictures.
enum class MediaKind { Picture, Sound, Video };

// One media file on its way into the quiz; pictures are fitted afterwards,
// several at a time.
struct MediaJob {
    // Points into source.questions; the path and line of every message come from here.
    const MediaReference* ref;
    SourcePlace place;
    MediaKind kind;
    // The resource id the bytes are stored under, derived from the question's number.
    uint16_t id;
    // Filled only for sound and video jobs, by the whole-file read in loadQuizMedia.
    std::vector<uint8_t> bytes;
    // Filled only for picture jobs, by fitAll; its result decides the picture's error or warnings.
    FittedPicture picture;
};

// Used in both the not-a-picture and the other-format messages, so both list the same formats.
const char* const AcceptedFormats = "formats acceptés : JPEG, PNG, WebP, GIF, BMP";

const char* const SoundFormats = " n'est pas un son (formats acceptés : MP3, M4A, MP4, WAV)";
const char* const VideoFormats = " n'est pas une vidéo (formats acceptés : MP4, AVI)";

// What phones record (MP4 with H.264 and AAC, M4A) plays in both the Windows
// player and browsers; AVI and WAV are kept for the quizzes that have them.
bool clipFits(MediaKind kind, ClipFormat format) {
    // MP4 and M4A fit either kind, MP3 and WAV only sounds, AVI only videos; an unknown format
    // fits neither and falls through to false.
    switch (format) {
    case ClipFormat::Mp3:
    case ClipFormat::Wav: return kind == MediaKind::Sound;
    case ClipFormat::Avi: return kind == MediaKind::Video;
    case ClipFormat::Mp4:
    case ClipFormat::M4a: return true;
    case ClipFormat::Unknown: break;
    }
    return false;
}

// Without a progress object a build can never be cancelled.
bool stopped(const BuildProgress* progress) { return progress && progress->cancelled.load(); }

void countOne(BuildProgress* progress) {
    if (progress) ++progress->done;
}

// Decoding and resampling dominate a picture quiz's build: one worker per
// core, each picture read in its worker, all within one memory budget.
void fitAll(std::vector<MediaJob>& jobs, const std::filesystem::path& folder, const PictureOptions& options,
            const BuildAids& aids, std::vector<std::string>& problems) {
    BuildProgress* progress = aids.progress;
    MemoryBudget budget(PictureMemoryBudget);
    // Each index is handled by exactly one call, so jobs[i] and problems[i] are written without a
    // lock, while the budget is shared by all workers.
    forEachOnAllCores(jobs.size(), [&](std::size_t i) {
        MediaJob& job = jobs[i];
        // A job already refused by name or size, or reached after cancelling, is not read.
        if (job.kind == MediaKind::Picture && problems[i].empty() && !stopped(progress)) {
            std::string problem;
            job.picture = fitPictureFile(mediaFilePath(folder, job.ref->path), options, budget, aids.pictures, problem);
            if (!problem.empty()) problems[i] = job.ref->path + " : " + problem;
        }
        // Counted for every job, clips and skipped ones included, so done can reach the total that
        // loadQuizMedia set from jobs.size().
        countOne(progress);
    });
}

// The message for a picture that cannot go into the quiz, or empty.
std::string pictureError(const std::string& path, const FittedPicture& picture) {
    // Computed once for the format and decoding messages below.
    const std::string format = pictureFormatName(picture.format);
    switch (picture.result) {
    case PictureResult::NotPicture: return path + " n'est pas une image (" + AcceptedFormats + ")";
    case PictureResult::Heic:
        return path +
               " est une photo HEIC (le format des iPhone), que le quiz ne peut pas montrer : "
               "enregistrez-la en JPEG, ou faites prendre les photos en JPEG à l'iPhone "
               "(Réglages > Appareil photo > Formats > « Le plus compatible »)";
    case PictureResult::OtherFormat:
        return path + " est une image " + format + ", un format que le quiz ne lit pas (" + AcceptedFormats +
               ") : enregistrez-la en JPEG ou en PNG";
    case PictureResult::Undecodable: return path + " : image " + format + " illisible ou abîmée";
    case PictureResult::TooLarge:
        // A picture too big even to learn its dimensions gets a message without pixel counts.
        if (picture.original.width <= 0)
            return path + " : image trop grande pour la mémoire disponible : réduisez-la d'abord";
        return path + " : image trop grande (" + std::to_string(picture.original.width) + " x " +
               std::to_string(picture.original.height) + " pixels, " + std::to_string(MaxPicturePixels / 1000000) +
               " millions de pixels au plus) : réduisez-la d'abord";
    case PictureResult::EncodeFailed: return path + " : échec de la réduction de l'image";
    // Any other result, such as a fitted picture, is no error.
    default: return {};
    }
}

}  // namespace

namespace {

// The quiz's media files, each with its place: question pictures or clips,
// then answer pictures, both in question order.
std::vector<MediaJob> mediaJobs(const QuizSource& source) {
    std::vector<MediaJob> jobs;
    // A reference with an empty path adds no job, so a job's index need not match its question's
    // number.
    auto add = [&](const MediaReference& ref, const SourcePlace& place, MediaKind kind, uint16_t id) {
        if (!ref.path.empty()) jobs.push_back({&ref, place, kind, id, {}, {}});
    };
    // At most one of the three calls below matches, and none for any other content kind.
    const int kind = source.content.kind;
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        const QuestionSource& q = source.questions[i];
        int number = static_cast<int>(i) + 1;
        // Numbering starts at 1: question 3 gets QuestionMediaBaseId + 3.
        uint16_t id = static_cast<uint16_t>(QuestionMediaBaseId + number);
        if (kind == KindPicture) add(q.picture, {number, field::Picture}, MediaKind::Picture, id);
        if (kind == KindSound) add(q.clip, {number, field::Sound}, MediaKind::Sound, id);
        if (kind == KindVideo) add(q.clip, {number, field::Video}, MediaKind::Video, id);
    }
    // A second pass, so every question's media comes before any answer picture; answer pictures
    // are taken whatever the content kind.
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        add(source.questions[i].answerPicture, {number, field::AnswerPicture}, MediaKind::Picture,
            static_cast<uint16_t>(AnswerPictureBaseId + number));
    }
    return jobs;
}

// What the file's name and size already say against it, or empty.
std::string fileProblem(const QuizSource& source, const MediaJob& job) {
    // Checks the written path first (missing file or folder, or case that differs from the disk),
    // then the size limit for its kind, without opening the file.
    const std::string& path = job.ref->path;
    if (std::string problem = mediaPathProblem(source.folder, path); !problem.empty()) return problem;
    const bool picture = job.kind == MediaKind::Picture;
    const std::filesystem::path file = mediaFilePath(source.folder, path);
    if (std::string problem = fileSizeProblem(file, picture ? MaxPictureFileBytes : MaxClipFileBytes); !problem.empty())
        return path + " : " + problem;
    return {};
}

// Judges the format from the given bytes only, which may be a file's start or all of it; the
// refusal is worded for the job's kind.
std::string clipProblem(const MediaJob& job, const uint8_t* start, std::size_t size) {
    if (clipFits(job.kind, clipFormatOf(start, size))) return {};
    return job.ref->path + (job.kind == MediaKind::Sound ? SoundFormats : VideoFormats);
}

}  // namespace

// Each file stops at its first problem, which is reported at its reference line and place; nothing
// is returned.
void checkQuizMedia(const QuizSource& source, Diagnostics& diagnostics) {
    // Enough for a clip's kind and a picture's headers.
    constexpr std::uintmax_t StartBytes = 256 * 1024;
    // Default options, as only the headers are inspected and nothing is fitted.
    PictureOptions options;
    for (const MediaJob& job : mediaJobs(source)) {
        std::string problem = fileProblem(source, job);
        const std::filesystem::path file = mediaFilePath(source.folder, job.ref->path);
        std::vector<uint8_t> start;
        // Read only when name and size passed; a failed read is explained by unreadableReason.
        if (problem.empty() && !readFileStart(file, StartBytes, start))
            problem = job.ref->path + " : " + unreadableReason(file);
        if (problem.empty())
            problem = job.kind == MediaKind::Picture ? pictureError(job.ref->path, inspectPictureStart(start, options))
                                                     : clipProblem(job, start.data(), start.size());
        if (!problem.empty()) diagnostics.error(source.file, job.ref->line, job.place, problem);
    }
}

// Every problem found goes to diagnostics, and a file with one is left out; the result holds only
// the files that passed, each under its job's id.
QuizMedia loadQuizMedia(const QuizSource& source, const MediaOptions& options, Diagnostics& diagnostics,
                        const BuildAids& aids) {
    BuildProgress* progress = aids.progress;
    std::vector<MediaJob> jobs = mediaJobs(source);

    // fitAll counts done up to this total.
    if (progress) progress->total = static_cast<int>(jobs.size());
    // Every file is checked by its name and size before any is read: one
    // over its limit is never read at all.
    std::vector<std::string> problems(jobs.size());
    // Sum of the sizes of the clips that passed their file checks; a file_size error goes to ec
    // and is not reported here.
    std::uintmax_t clipBytes = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        problems[i] = fileProblem(source, jobs[i]);
        std::error_code ec;
        if (problems[i].empty() && jobs[i].kind != MediaKind::Picture)
            clipBytes += std::filesystem::file_size(mediaFilePath(source.folder, jobs[i].ref->path), ec);
    }
    // The clips together must fit in one quiz; when they do not, none is read, though pictures are
    // still fitted and reported.
    const bool clipsFit = clipBytes <= MaxQuizBytes;
    if (!clipsFit)
        diagnostics.error(source.file, 0, "",
                          "les sons et vidéos du quiz font " + sizeText(clipBytes) +
                              " ensemble ; un quiz en contient " + sizeText(MaxQuizBytes) +
                              " au plus : retirez-en, ou raccourcissez-les");
    PictureOptions pictureOptions;
    // The quiz content's red, green and blue go in as the picture background.
    pictureOptions.keepOriginal = options.keepOriginals;
    pictureOptions.background = {source.content.red, source.content.green, source.content.blue};
    // Runs even when the clips do not fit, so picture problems still come out of this build.
    fitAll(jobs, source.folder, pictureOptions, aids, problems);
    // Clips after the pictures: their bytes go into the quiz whole, and need
    // not wait in memory while pictures are decoded.
    for (std::size_t i = 0; i < jobs.size() && clipsFit && !stopped(progress); ++i)
        if (jobs[i].kind != MediaKind::Picture && problems[i].empty()) {
            std::string problem;
            // The read is capped at the clip limit again; a failure becomes this job's problem,
            // reported below.
            if (!readFileBytes(mediaFilePath(source.folder, jobs[i].ref->path), MaxClipFileBytes, jobs[i].bytes,
                               problem))
                problems[i] = jobs[i].ref->path + " : " + problem;
        }

    QuizMedia media;
    // A cancelled build returns empty media and reports nothing, not even the problems already
    // found.
    if (stopped(progress)) return media;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        MediaJob& job = jobs[i];
        const std::string& path = job.ref->path;
        auto error = [&](const std::string& message) {
            diagnostics.error(source.file, job.ref->line, job.place, message);
        };
        // A file, read or fit problem found earlier ends this job here.
        if (!problems[i].empty()) {
            error(problems[i]);
            continue;
        }
        // These clips were never read; their total size was already reported as one error.
        if (!clipsFit && job.kind != MediaKind::Picture) continue;
        switch (job.kind) {
        case MediaKind::Picture: {
            // The fit's result may still refuse the picture, for instance as HEIC or too large.
            const std::string problem = pictureError(path, job.picture);
            if (!problem.empty()) {
                error(problem);
                continue;
            }
            auto warning = [&](const std::string& message) {
                diagnostics.warning(source.file, job.ref->line, job.place, message);
            };
            // None of these warnings keeps the picture out of the quiz.
            if (job.picture.keptProgressive)
                warning(path +
                        " est un JPEG progressif, gardé tel quel : certains Windows "
                        "ne l'afficheront pas ; enregistrez-le en JPEG de base (baseline)");
            if (job.picture.repaired)
                warning(path +
                        " est abîmée : des données y manquent ou sont illisibles, et le décodeur a comblé "
                        "les trous ; le quiz la montrera ainsi : vérifiez-la, ou remplacez-la par une copie "
                        "saine");
            if (job.picture.keptMetadata)
                warning(path +
                        " est gardée telle quelle (--keep-originals) avec ses métadonnées EXIF ou XMP "
                        "(lieu, appareil, date...) : elles partent avec le quiz");
            // Pictures stored as given go in but are not counted as fitted.
            if (job.picture.result == PictureResult::Fitted) ++media.picturesFitted;
            // The bytes are moved out of the job, which is not read again.
            media.resources.push_back({job.id, std::move(job.picture.bytes)});
            break;
        }
        case MediaKind::Sound:
        case MediaKind::Video:
            // The clip's format is checked against the whole content just read.
            if (const std::string problem = clipProblem(job, job.bytes.data(), job.bytes.size()); !problem.empty()) {
                error(problem);
                continue;
            }
            media.resources.push_back({job.id, std::move(job.bytes)});
            break;
        }
    }
    return media;
}
