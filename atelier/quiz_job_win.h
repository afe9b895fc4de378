#pragma once
// A quiz made from the document on a worker thread, so the window keeps
// answering; the job comes back to the window by message.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "atelier/model/document.h"
#include "atelier/model/quiz_making.h"
#include "builder/picture_cache.h"

constexpr UINT WmQuizMade = WM_APP + 1;  // lParam: the BuildJob, which the window then owns

struct BuildJob {
    // Tried in the player (F5) or in the browser (Maj+F5), or created where the author chose.
    enum class Purpose { Try, TryInBrowser, Create } purpose = Purpose::Try;
    QuizOutput kind = QuizOutput::Executable;
    Document document;
    std::string displayName;
    std::filesystem::path folder;
    std::filesystem::path player;  // read for an executable only
    std::filesystem::path output;
    std::string inputsKey;  // what the quiz is made from, to know when it is unchanged
    HWND notify = nullptr;
    std::shared_ptr<BuildProgress> progress;       // shared with the window, which shows it and may cancel
    std::shared_ptr<FittedPictureCache> pictures;  // the window's, kept from one build to the next
    MadeQuiz result;
};

// The thread's procedure: owns the job until it is posted back.
DWORD WINAPI buildWorker(void* parameter);
