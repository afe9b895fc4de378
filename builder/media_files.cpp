#include "builder/media_files.h"

#include <new>

#include "builder/file_io.h"
#include "builder/media_path.h"
#include "builder/parallel.h"
#include "builder/picture_cache.h"
#include "builder/picture_fit.h"
#include "media/clip_format.h"

namespace {

enum class MediaKind { Picture, Sound, Video };

// One media file on its way into the quiz; pictures are fitted afterwards,
// several at a time.
struct MediaJob {
    const MediaReference* ref;
    std::string field;
    MediaKind kind;
    uint16_t id;
    std::vector<uint8_t> bytes;
    FittedPicture picture;
};

std::string field(int number, const char* key) { return "question " + std::to_string(number) + ", " + key; }

const char* const AcceptedFormats = "formats acceptés : JPEG, PNG, WebP, GIF, BMP";

const char* const SoundFormats = " n'est pas un son (formats acceptés : MP3, M4A, MP4, WAV)";
const char* const VideoFormats = " n'est pas une vidéo (formats acceptés : MP4, AVI)";

// What phones record (MP4 with H.264 and AAC, M4A) plays in both the Windows
// player and browsers; AVI and WAV are kept for the quizzes that have them.
bool clipFits(MediaKind kind, ClipFormat format) {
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

bool stopped(const BuildProgress* progress) { return progress && progress->cancelled.load(); }

void countOne(BuildProgress* progress) {
    if (progress) ++progress->done;
}

void fitAll(std::vector<MediaJob>& jobs, const PictureOptions& options, const BuildAids& aids) {
    BuildProgress* progress = aids.progress;
    // Decoding and resampling dominate a picture quiz's build: one worker per core.
    forEachOnAllCores(jobs.size(), [&](std::size_t i) {
        MediaJob& job = jobs[i];
        if (job.kind == MediaKind::Picture && !job.bytes.empty() && !stopped(progress)) {
            try {
                job.picture = aids.pictures ? aids.pictures->fit(job.bytes, options) : fitPicture(job.bytes, options);
            } catch (const std::bad_alloc&) {
                job.picture.result = PictureResult::TooLarge;
            }
        }
        countOne(progress);
    });
}

// The message for a picture that cannot go into the quiz, or empty.
std::string pictureError(const std::string& path, const FittedPicture& picture) {
    const std::string format = pictureFormatName(picture.format);
    switch (picture.result) {
    case PictureResult::NotPicture: return path + " n'est pas une image (" + AcceptedFormats + ")";
    case PictureResult::Heic:
        return path + " est une photo HEIC (le format des iPhone), que le quiz ne peut pas montrer : "
                      "enregistrez-la en JPEG, ou faites prendre les photos en JPEG à l'iPhone "
                      "(Réglages > Appareil photo > Formats > « Le plus compatible »)";
    case PictureResult::OtherFormat:
        return path + " est une image " + format + ", un format que le quiz ne lit pas (" + AcceptedFormats +
               ") : enregistrez-la en JPEG ou en PNG";
    case PictureResult::Undecodable: return path + " : image " + format + " illisible ou abîmée";
    case PictureResult::TooLarge:
        return path + " : image trop grande (" + std::to_string(picture.original.width) + " x " +
               std::to_string(picture.original.height) + " pixels, " +
               std::to_string(MaxPicturePixels / 1000000) + " millions de pixels au plus) : réduisez-la d'abord";
    case PictureResult::EncodeFailed: return path + " : échec de la réduction de l'image";
    default: return {};
    }
}

}  // namespace

QuizMedia loadQuizMedia(const QuizSource& source, const MediaOptions& options, Diagnostics& diagnostics,
                        const BuildAids& aids) {
    BuildProgress* progress = aids.progress;
    std::vector<MediaJob> jobs;
    auto add = [&](const MediaReference& ref, const std::string& name, MediaKind kind, uint16_t id) {
        if (!ref.path.empty()) jobs.push_back({&ref, name, kind, id, {}, {}});
    };
    int kind = source.content.kind;
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        const QuestionSource& q = source.questions[i];
        int number = static_cast<int>(i) + 1;
        uint16_t id = static_cast<uint16_t>(QuestionMediaBaseId + number);
        if (kind == KindPicture) add(q.picture, field(number, "image"), MediaKind::Picture, id);
        if (kind == KindSound) add(q.clip, field(number, "son"), MediaKind::Sound, id);
        if (kind == KindVideo) add(q.clip, field(number, "video"), MediaKind::Video, id);
    }
    // Answer pictures after the question media, both in question order.
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        add(source.questions[i].answerPicture, field(number, "image_reponse"), MediaKind::Picture,
            static_cast<uint16_t>(AnswerPictureBaseId + number));
    }

    if (progress) progress->total = static_cast<int>(jobs.size());
    std::vector<bool> readable(jobs.size());
    for (std::size_t i = 0; i < jobs.size() && !stopped(progress); ++i)
        readable[i] = mediaPathProblem(source.folder, jobs[i].ref->path).empty() &&
                      readFileBytes(mediaFilePath(source.folder, jobs[i].ref->path), jobs[i].bytes);
    PictureOptions pictureOptions;
    pictureOptions.keepOriginal = options.keepOriginals;
    pictureOptions.background = {source.content.red, source.content.green, source.content.blue};
    fitAll(jobs, pictureOptions, aids);

    QuizMedia media;
    if (stopped(progress)) return media;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        MediaJob& job = jobs[i];
        const std::string& path = job.ref->path;
        auto error = [&](const std::string& message) {
            diagnostics.error(source.file, job.ref->line, job.field, message);
        };
        if (!readable[i]) {
            std::string problem = mediaPathProblem(source.folder, path);
            error(problem.empty() ? path + " : " + unreadableReason(mediaFilePath(source.folder, path)) : problem);
            continue;
        }
        switch (job.kind) {
        case MediaKind::Picture: {
            const std::string problem = pictureError(path, job.picture);
            if (!problem.empty()) {
                error(problem);
                continue;
            }
            auto warning = [&](const std::string& message) {
                diagnostics.warning(source.file, job.ref->line, job.field, message);
            };
            if (job.picture.keptProgressive)
                warning(path + " est un JPEG progressif, gardé tel quel : certains Windows "
                               "ne l'afficheront pas ; enregistrez-le en JPEG de base (baseline)");
            if (job.picture.keptMetadata)
                warning(path + " est gardée telle quelle (--keep-originals) avec ses métadonnées EXIF ou XMP "
                               "(lieu, appareil, date...) : elles partent avec le quiz");
            if (job.picture.result == PictureResult::Fitted) ++media.picturesFitted;
            media.resources.push_back({job.id, std::move(job.picture.bytes)});
            break;
        }
        case MediaKind::Sound:
        case MediaKind::Video:
            if (!clipFits(job.kind, clipFormatOf(job.bytes.data(), job.bytes.size()))) {
                error(path + (job.kind == MediaKind::Sound ? SoundFormats : VideoFormats));
                continue;
            }
            media.resources.push_back({job.id, std::move(job.bytes)});
            break;
        }
    }
    return media;
}
