#include "atelier/quiz_job_win.h"

#include <exception>
#include <memory>
#include <vector>

#include "builder/file_io.h"

DWORD WINAPI buildWorker(void* parameter) {
    std::unique_ptr<BuildJob> job(static_cast<BuildJob*>(parameter));
    try {
        std::vector<uint8_t> player;
        OutputMaterials materials;
        materials.player = &player;
        materials.answersName = pathToUtf8(job->output.stem());
        if (job->kind == QuizOutput::Executable && !readFileBytes(job->player, player))
            job->result.failure = "lecteur introuvable ou illisible : " + pathToUtf8(job->player);
        else
            job->result = makeQuizOutput(job->document, job->displayName, job->folder, job->kind, materials,
                                         BuildAids{job->progress.get(), job->pictures.get()});
    } catch (const std::exception& e) {
        job->result = MadeQuiz{};
        job->result.failure = std::string("le quiz n'a pas pu être fabriqué : ") + e.what();
    }
    // The window takes the job over; when it is gone, the job ends here.
    if (PostMessageW(job->notify, WmQuizMade, 0, reinterpret_cast<LPARAM>(job.get()))) job.release();
    return 0;
}

