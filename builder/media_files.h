#pragma once
// The media of a quiz, read from the author's files and checked by their
// content: question pictures or clips ("IMG" 400 + q) and answer pictures
// ("IMG" 10400 + q).

#include <cstdint>
#include <vector>

#include "builder/build_aids.h"
#include "builder/diagnostics.h"
#include "builder/quiz_source.h"
#include "content/resource_contract.h"

struct MediaOptions {
    bool keepOriginals = false;  // store JPEGs as given, never fitted (other formats are converted)
};

struct MediaResource {
    uint16_t id = 0;
    std::vector<uint8_t> bytes;
};

struct QuizMedia {
    std::vector<MediaResource> resources;  // in question order
    int picturesFitted = 0;
};

// What the media files say against the quiz without being read whole (a
// missing file, its size, what its first bytes show it to be, a picture's
// size from its headers), in the build's words: the atelier's live check.
void checkQuizMedia(const QuizSource& source, Diagnostics& diagnostics);

// With a progress, each file counts when it is through, and a cancelled
// build stops between files and returns nothing; with a cache, pictures
// fitted before are not fitted again.
QuizMedia loadQuizMedia(const QuizSource& source, const MediaOptions& options, Diagnostics& diagnostics,
                        const BuildAids& aids = {});
