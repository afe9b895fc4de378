/*
 * Makes a quiz output in memory from the document's text, through the builder's own preparation
 * and output steps, and builds a key telling whether a quiz made earlier is still current.
 * makeQuizOutput reads the document as source text, prepares it and records its media files. It
 * then asks for the bytes only when preparation reported no error. refuseMadeOutput passes those
 * media, with the source in front, to the builder's own refusal check.
 */
#include "atelier/model/quiz_making.h"

#include "atelier/model/document_file.h"
#include "builder/file_io.h"

MadeQuiz makeQuizOutput(const Document& document, const std::string& displayName, const std::filesystem::path& folder,
                        QuizOutput output, const OutputMaterials& materials, const BuildAids& aids) {
    MadeQuiz made;
    Diagnostics& d = made.diagnostics;
    PreparedQuiz quiz =
        prepareQuiz(readQuizSourceText(documentText(document), displayName, folder, d), MediaOptions{}, d, aids);
    // A fresh MadeQuiz is returned, so no diagnostics or media from the stopped work reach the
    // caller.
    if (quiz.cancelled) {
        MadeQuiz stopped;
        stopped.cancelled = true;
        return stopped;
    }
    // The media are recorded even when errors stop the making just below.
    made.media = filesOfTheQuiz({}, quiz.source);
    if (d.hasErrors()) return made;
    // Counted before `quiz` is moved into the builder.
    const int questions = static_cast<int>(quiz.source.content.questions.size());
    if (!makeQuizOutput(std::move(quiz), output, materials, made.bytes, d, made.failure)) {
        // A failed making leaves no partial bytes, and questionCount stays 0.
        made.bytes.clear();
        return made;
    }
    made.questionCount = questions;
    return made;
}

std::string quizInputsKey(const Document& document, const std::filesystem::path& folder) {
    std::string key = documentText(document);
    for (const Record& question : document.questions) {
        for (const std::string& name : MediaFields) {
            auto found = question.find(name);
            const auto* path = found == question.end() ? nullptr : std::get_if<std::string>(&found->second);
            if (!path) continue;
            std::error_code error;
            std::filesystem::path file = folder / pathFromUtf8(*path);
            // A missing file gives "|0|0", so the key changes once the file appears.
            auto size = std::filesystem::file_size(file, error);
            auto time = std::filesystem::last_write_time(file, error);
            key += "\n" + *path + "|" + std::to_string(error ? 0 : size) + "|" +
                   std::to_string(error ? 0 : time.time_since_epoch().count());
        }
    }
    return key;
}

std::string refuseMadeOutput(const MadeQuiz& made, const std::filesystem::path& source,
                             const std::filesystem::path& output, QuizOutput kind) {
    std::vector<ProtectedFile> inputs = made.media;
    // The source goes in front of the media the quiz was made from.
    if (!source.empty()) inputs.insert(inputs.begin(), protectedSource(source));
    return refuseBuildOutput(output, kind, inputs);
}
