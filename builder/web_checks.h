#pragma once
// What the web outputs need beyond what the executable needs: clips that
// browsers play, a page that a tablet can open, and answers that fit what a
// learning platform keeps for a pupil.

#include <cstdint>
#include <vector>

#include "builder/diagnostics.h"
#include "builder/media_files.h"
#include "builder/quiz_output.h"
#include "builder/quiz_source.h"
#include "media/clip_format.h"

// More media than this in one page makes it slow to open on a phone.
constexpr uint64_t WebMediaWarningBytes = 50'000'000;
// What a SCORM 1.2 platform keeps for a pupil (cmi.suspend_data).
constexpr std::size_t SuspendDataLimit = 4096;

struct MediaSummary {
    uint16_t id = 0;  // "IMG" resource id
    ClipFormat clip = ClipFormat::Unknown;
    uint64_t size = 0;
};

std::vector<MediaSummary> mediaSummaries(const std::vector<MediaResource>& media);

// The same from the files the source names, without reading them whole: a
// clip by its first bytes and size, a picture by what fitting it leaves at
// most. Missing files are left out (the build names them).
std::vector<MediaSummary> mediaSummariesOfFiles(const QuizSource& source);

// The characters the page needs to keep every box's longest accepted answer
// for a learning platform, by the page's own rule (web/answers.js).
std::size_t savedAnswersLength(const QuizSource& source);

// For a web output: an AVI clip is an error (no browser plays it); too much
// media, and for a SCORM package answers too long to keep, are warnings.
void checkForWeb(const QuizSource& source, const std::vector<MediaSummary>& media, QuizOutput output,
                 Diagnostics& diagnostics);

// The same problems as warnings about the web outputs, for the atelier's
// live check, where the executable is the first output.
void warnForWeb(const QuizSource& source, const std::vector<MediaSummary>& media, Diagnostics& diagnostics);
