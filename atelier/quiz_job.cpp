/*
 * Runs on a worker thread to build a quiz from a BuildJob, then hands the job back to the window.
 * It owns the job from the start, fills job->result with makeQuizOutput's output or a failure
 * message, and posts WmQuizMade carrying the job's pointer.
 */
#include "atelier/quiz_job_win.h"

#include <exception>
#include <memory>
#include <vector>

#include "builder/file_io.h"
#include "builder/size_limits.h"

DWORD WINAPI buildWorker(void* parameter) {
    std::unique_ptr<BuildJob> job(static_cast<BuildJob*>(parameter));
    try {
        std::vector<uint8_t> player;
        std::string reason;
        OutputMaterials materials;
        materials.player = &player;
        materials.answersName = pathToUtf8(job->output.stem());
        // Only an executable needs the player's bytes, read up to MaxQuizBytes; a failed read
        // reports the player's path and the reason.
        if (job->kind == QuizOutput::Executable && !readFileBytes(job->player, MaxQuizBytes, player, reason))
            job->result.failure = "lecteur " + pathToUtf8(job->player) + " : " + reason;
        else
            job->result = makeQuizOutput(job->document, job->displayName, job->folder, job->kind, materials,
                                         BuildAids{job->progress.get(), job->pictures.get()});
    } catch (const std::exception& e) {
        // The result is cleared so that no partial output is kept alongside the failure.
        job->result = MadeQuiz{};
        job->result.failure = job->displayName + " : le quiz n'a pas pu être fabriqué : " + frenchFailure(e);
    }
    // The window takes the job over; when it is gone, the job ends here.
    if (PostMessageW(job->notify, WmQuizMade, 0, reinterpret_cast<LPARAM>(job.get()))) job.release();
    return 0;
}
