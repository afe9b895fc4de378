#pragma once
// What makes two quizzes the same quiz: their content, codes, options and
// media, whatever the file is called and wherever it was built. The web page
// keeps its pupil's answers under it, and a SCORM package names itself by it.

#include <string>

#include "builder/quiz_build.h"

// 32 lower-case hexadecimal digits.
std::string quizIdentity(const QuizResources& resources);
