#pragma once
// A quiz made from the document in memory into any of its outputs (the
// executable, the web page, the SCORM package), by the builder's own road.
// Nothing is written here: the caller writes the result, all or nothing, or
// drops it when cancelled.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "atelier/model/document.h"
#include "builder/build_aids.h"
#include "builder/diagnostics.h"
#include "builder/output_safety.h"
#include "builder/quiz_build.h"

struct MadeQuiz {
    Diagnostics diagnostics;
    std::string failure;         // a problem outside the quiz (the player); empty when none
    std::vector<uint8_t> bytes;  // the output; empty unless made
    int questionCount = 0;
    bool cancelled = false;            // stopped on request: nothing made, nothing to report
    std::vector<ProtectedFile> media;  // the media files it was made from, which the output must not replace
};

// A progress, when lent, follows the media and can stop the work between
// files; a picture cache keeps fitted pictures from one making to the next.
// The player is needed for the executable only.
MadeQuiz makeQuizOutput(const Document& document, const std::string& displayName, const std::filesystem::path& folder,
                        QuizOutput output, const OutputMaterials& materials, const BuildAids& aids = {});

// What zelto-build would refuse to replace, the atelier refuses too, in the
// same words: the source (when the document has one), the media the quiz was
// made from, a read-only file, a file that is not a Zelto output of that kind.
// Empty when `output` may be written.
std::string refuseMadeOutput(const MadeQuiz& made, const std::filesystem::path& source,
                             const std::filesystem::path& output, QuizOutput kind);

// What a made quiz depends on: the document's text and, for each media file
// it names, its size and time of change. Equal keys: the quiz made before is
// still right, and F5 need not make it again.
std::string quizInputsKey(const Document& document, const std::filesystem::path& folder);
