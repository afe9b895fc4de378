/*
 * Checks a quiz source against what the web page and the SCORM package need, working from
 * per-media summaries. The summaries are built either from the built resources or from the files
 * the source names. Both public checks go through one routine that differs by use: for an export
 * an AVI clip is an error, for the live check it is a warning. The media-size warning is the same
 * in both. The saved-answers warning applies to a SCORM export or to any live check.
 * savedAnswersLength follows the page's saving format, so its count matches what a platform would
 * store.
 */
#include "builder/web_checks.h"

#include <algorithm>
#include <fstream>

#include "builder/file_io.h"
#include "builder/media_path.h"
#include "content/resource_contract.h"

namespace {

enum class Use { Export, LiveCheck };

// Points a diagnostic at the question's media field for this quiz kind.
SourcePlace clipPlace(int kind, int number) { return SourcePlace(number, mediaFieldOf(kind)); }

// Rounds to the nearest megabyte: 50'000'000 gives "50 Mo", and 1'499'999 gives "1 Mo".
std::string megabytes(uint64_t bytes) { return std::to_string((bytes + 500'000) / 1'000'000) + " Mo"; }

void check(const QuizSource& source, const std::vector<MediaSummary>& media, QuizOutput output, Use use,
           Diagnostics& d) {
    const int kind = source.content.kind;
    uint64_t total = 0;
    for (const MediaSummary& m : media) {
        total += m.size;
        // Ids that do not map to a question number in range are only added to the total. They are
        // never reported as clips.
        const int number = m.id - QuestionMediaBaseId;
        if (m.clip != ClipFormat::Avi || number < 1 || number > static_cast<int>(source.questions.size())) continue;
        const MediaReference& clip = source.questions[static_cast<std::size_t>(number - 1)].clip;
        const std::string how =
            "convertissez-la en MP4 (H.264), par exemple avec VLC (Média > Convertir / "
            "Enregistrer, profil « Video - H.264 + MP3 (MP4) ») ou avec « ffmpeg -i " +
            clip.path + " clip.mp4 », puis nommez le fichier .mp4 dans le quiz";
        if (use == Use::Export)
            d.error(source.file, clip.line, clipPlace(kind, number),
                    clip.path + " est une vidéo AVI, qu'aucun navigateur ne lit : " + how);
        else
            d.warning(source.file, clip.line, clipPlace(kind, number),
                      clip.path +
                          " est une vidéo AVI : le quiz exécutable la lit, mais pas la page web ni le "
                          "paquet SCORM ; pour eux, " +
                          how);
    }
    // The total sums every summary, pictures and clips alike, before the limit is compared.
    if (total > WebMediaWarningBytes)
        d.warning(source.file, 0, "",
                  "la page web porterait " + megabytes(total) + " de médias (plus de " +
                      megabytes(WebMediaWarningBytes) +
                      ") : elle sera longue à ouvrir sur une tablette ou un "
                      "téléphone ; raccourcissez ou réduisez les vidéos");
    const std::size_t saved = savedAnswersLength(source);
    // For an export, only a SCORM package triggers this warning. The live check always warns,
    // whatever is built later.
    if ((use == Use::LiveCheck || output == QuizOutput::ScormPackage) && saved > SuspendDataLimit)
        d.warning(source.file, 0, "",
                  "les réponses justes de ce quiz font " + std::to_string(saved) + " caractères, plus que les " +
                      std::to_string(SuspendDataLimit) +
                      " qu'une plateforme SCORM garde pour un élève : dans "
                      "Moodle ou l'ENT, les dernières réponses d'un élève ne seront pas retrouvées quand il "
                      "reprendra le quiz ; raccourcissez les réponses, ou faites deux quiz");
}

}  // namespace

// The format is sniffed from each resource's full bytes, and the size is exact.
std::vector<MediaSummary> mediaSummaries(const std::vector<MediaResource>& media) {
    std::vector<MediaSummary> summaries;
    for (const MediaResource& m : media)
        summaries.push_back({m.id, clipFormatOf(m.bytes.data(), m.bytes.size()), m.bytes.size()});
    return summaries;
}

std::vector<MediaSummary> mediaSummariesOfFiles(const QuizSource& source) {
    // A fitted picture, 260 x 260 at most, is rarely over this.
    constexpr uint64_t FittedPictureMost = 60'000;
    std::vector<MediaSummary> summaries;
    // A reference with no path, or a file that cannot be opened, is skipped without a diagnostic.
    // Opening at the end (ios::ate) gives the size, and only the first 16 bytes are read.
    const auto add = [&](const MediaReference& ref, int id, bool clip) {
        if (ref.path.empty()) return;
        std::ifstream file(mediaFilePath(source.folder, ref.path), std::ios::binary | std::ios::ate);
        if (!file) return;
        const uint64_t size = static_cast<uint64_t>(file.tellg());
        uint8_t head[16] = {};
        file.seekg(0);
        file.read(reinterpret_cast<char*>(head), sizeof head);
        const std::size_t read = static_cast<std::size_t>(file.gcount());
        // A short file leaves gcount under 16, so the format is judged from what was read. A
        // picture counts at most FittedPictureMost, because it is refitted when built.
        summaries.push_back({static_cast<uint16_t>(id), clip ? clipFormatOf(head, read) : ClipFormat::Unknown,
                             clip ? size : std::min(size, FittedPictureMost)});
    };
    for (std::size_t i = 0; i < source.questions.size(); ++i) {
        const QuestionSource& q = source.questions[i];
        const int number = static_cast<int>(i) + 1;
        // Clip and picture both take the question's id, so a question naming both gives two
        // summaries under one id.
        add(q.clip, QuestionMediaBaseId + number, true);
        add(q.picture, QuestionMediaBaseId + number, false);
        add(q.answerPicture, AnswerPictureBaseId + number, false);
    }
    return summaries;
}

// "1|" then the boxes' answers separated by "|", each with "\" and "|"
// escaped by a "\", the empty ones at the end left out.
std::size_t savedAnswersLength(const QuizSource& source) {
    const QuizContent& c = source.content;
    const int boxes = c.answersPerQuestion == 2 ? 2 : 1;
    std::vector<std::size_t> lengths;
    for (std::size_t q = 0; q < c.questions.size(); ++q) {
        for (int box = 0; box < boxes; ++box) {
            std::vector<std::string> accepted{box == 0 ? c.questions[q].answer1 : c.questions[q].answer2};
            if (q < source.extension.alternatives.size()) {
                const auto& more = source.extension.alternatives[q][static_cast<std::size_t>(box)];
                accepted.insert(accepted.end(), more.begin(), more.end());
            }
            // The longest accepted answer, after escaping, sets the room for the box, because any
            // of them may be the one saved.
            std::size_t longest = 0;
            for (const std::string& answer : accepted) {
                const std::size_t escapes = static_cast<std::size_t>(
                    std::count_if(answer.begin(), answer.end(), [](char ch) { return ch == '\\' || ch == '|'; }));
                longest = std::max(longest, answer.size() + escapes);
            }
            lengths.push_back(longest);
        }
    }
    while (!lengths.empty() && lengths.back() == 0) lengths.pop_back();
    // Example: one box per question with answers "PARIS" and "" gives lengths 5 and 0. The 0 is
    // dropped, so the total is 1 + (1 + 5) = 7, as in "1|PARIS".
    std::size_t total = 1;  // the format's version
    for (std::size_t length : lengths) total += 1 + length;
    return total;
}

void checkForWeb(const QuizSource& source, const std::vector<MediaSummary>& media, QuizOutput output,
                 Diagnostics& diagnostics) {
    // For an export, the output decides whether the saved-answers warning applies.
    check(source, media, output, Use::Export, diagnostics);
}

void warnForWeb(const QuizSource& source, const std::vector<MediaSummary>& media, Diagnostics& diagnostics) {
    // ScormPackage is passed only to satisfy the signature: with LiveCheck the saved-answers
    // warning applies anyway.
    check(source, media, QuizOutput::ScormPackage, Use::LiveCheck, diagnostics);
}
