#pragma once
// From a quiz source to a quiz: read and check the source, load and fit the
// media, lay out and encode the content resources, then make one output of
// them (a copy of the player carrying them, a web page, a SCORM package).
// Nothing is written unless every step succeeded.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/diagnostics.h"
#include "builder/media_files.h"
#include "builder/output_safety.h"
#include "builder/pe_resource_writer.h"
#include "builder/quiz_output.h"
#include "builder/quiz_source.h"
#include "builder/resource_directory.h"
#include "content/resource_contract.h"

struct QuizResources {
    std::vector<uint8_t> content;      // "PATCH" 104, encoded
    std::vector<uint8_t> rewardCodes;  // "PATCH" 105, encoded
    std::vector<uint8_t> extension;    // "PATCH" 106, encoded; empty when the quiz needs none
    std::vector<MediaResource> media;  // "IMG"
    int picturesFitted = 0;
};

// Lays out and encodes the content and the reward codes; too large a result
// is an error naming its size and the limit.
bool encodeQuizResources(const QuizSource& source, Diagnostics& diagnostics, QuizResources& resources);

// The player with every "PATCH" and "IMG" resource replaced by the quiz's
// (all its other resources kept), laid out and ready to be written.
struct QuizImagePlan {
    PeImage pe;
    PeLayoutPlan layout;
    ResourceList resources;
};

// The media's bytes move into the plan rather than being copied: pass the
// resources with std::move when they are no longer needed. False, with the
// reason, for a player that cannot take them.
bool planQuizImage(const std::vector<uint8_t>& player, QuizResources resources, QuizImagePlan& plan,
                   std::string& reason);

// The planned image in memory.
bool buildQuizImage(const std::vector<uint8_t>& player, QuizResources resources, std::vector<uint8_t>& out,
                    std::string& reason);

// What every output is made from: the source read and checked, its answers
// looked at, its media loaded and fitted, its content encoded. The command
// line and the atelier only read the source before and write the result after.
struct PreparedQuiz {
    QuizSource source;
    QuizResources resources;
    bool cancelled = false;  // stopped on request: nothing made, nothing to report
};

// The diagnostics of the reading come in with `diagnostics`; those of the
// answers, the media and the encoding are added. With a progress, a cancelled
// preparation stops between media files.
PreparedQuiz prepareQuiz(QuizSource source, const MediaOptions& options, Diagnostics& diagnostics,
                         const BuildAids& aids = {});

struct OutputMaterials {
    const std::vector<uint8_t>* player = nullptr;  // the executable's template
    std::string answersName;                       // the web page's answers file, without ".txt"
};

// Checks what the output itself needs (a clip browsers cannot play is an
// error for a web output, a quiz too large for an executable) and makes its
// bytes in memory; the media move into them, so pass the quiz with std::move.
// False with `reason` for a problem outside the quiz, or with new errors in
// `diagnostics`.
bool makeQuizOutput(PreparedQuiz quiz, QuizOutput output, const OutputMaterials& materials, std::vector<uint8_t>& bytes,
                    Diagnostics& diagnostics, std::string& reason);

// The quiz's source file as one of those no output may replace.
ProtectedFile protectedSource(const std::filesystem::path& sourceFile);

// The files a quiz is made from (its source, when it has one on disk, and its
// media), which no output may replace.
std::vector<ProtectedFile> filesOfTheQuiz(const std::filesystem::path& sourceFile, const QuizSource& source);

// The planned image written to `output`, all or nothing, as it is made: no
// copy of the quiz is held in memory beside its media.
bool writeQuizImage(const std::filesystem::path& output, const std::vector<uint8_t>& player, QuizImagePlan& plan,
                    std::string& reason);

// The French reason why a quiz of these resources and this player would be
// larger than MaxQuizBytes, or empty.
std::string quizSizeProblem(const QuizResources& resources, std::size_t playerSize);

struct BuildRequest {
    std::filesystem::path source;
    std::string sourceName;  // as the user wrote it, for messages
    std::filesystem::path output;
    std::filesystem::path player;
    MediaOptions media;
    QuizOutput kind = QuizOutput::Executable;
};

struct BuildOutcome {
    Diagnostics diagnostics;
    std::string failure;  // a problem outside the source (player, output); empty when none
    bool written = false;
    int questionCount = 0;
    int picturesFitted = 0;
    std::size_t outputSize = 0;
};

BuildOutcome buildQuiz(const BuildRequest& request);
