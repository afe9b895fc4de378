#pragma once
// From a quiz source to a quiz executable: read and check the source, load
// and fit the media, lay out and encode the two content resources, and write
// them with the media into a copy of the player. Nothing is written unless
// every step succeeded.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/diagnostics.h"
#include "builder/media_files.h"
#include "builder/output_safety.h"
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

// Replaces every "PATCH" and "IMG" resource of the player with the quiz's,
// keeping all its other resources.
bool buildQuizImage(const std::vector<uint8_t>& player, const QuizResources& resources, std::vector<uint8_t>& out,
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
    std::string answersName;  // the web page's answers file, without ".txt"
};

// Checks what the output itself needs (a clip browsers cannot play is an
// error for a web output) and makes its bytes. False with `reason` for a
// problem outside the quiz, or with new errors in `diagnostics`.
bool makeQuizOutput(const PreparedQuiz& quiz, QuizOutput output, const OutputMaterials& materials,
                    std::vector<uint8_t>& bytes, Diagnostics& diagnostics, std::string& reason);

// The files a quiz is made from (its source, when it has one on disk, and its
// media), which no output may replace.
std::vector<ProtectedFile> filesOfTheQuiz(const std::filesystem::path& sourceFile, const QuizSource& source);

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
