#pragma once
// A SCORM 1.2 package of the quiz for learning platforms (Moodle, the ENT):
// the manifest at the root and one SCO, the quiz's own web page, which
// reports the score to the platform that launches it.

#include <cstdint>
#include <string>
#include <vector>

#include "builder/quiz_build.h"

// The zip comment of every package Zelto writes: a build may replace such a package.
constexpr char ScormPackageComment[] = "Zelto SCORM 1.2";
constexpr char ScormLaunchPage[] = "index.html";

// imsmanifest.xml, UTF-8.
std::string scormManifest(const PreparedQuiz& quiz);

// The zip of the manifest and the page, or nothing when it would pass the
// 4 GB a zip can hold.
std::vector<uint8_t> makeScormPackage(const std::string& manifest, const std::vector<uint8_t>& page);
