// The atelier's work on a full quiz (96 questions): opening the source, the
// builder's check that runs after each pause in typing, and making the quiz
// in memory as F5 does, beside the command-line builder's own build of the
// same source (read from disk, written to disk), a second F5 on the
// unchanged quiz, and F5 after an edit with the pictures already fitted.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "atelier/model/document_file.h"
#include "atelier/model/quiz_making.h"
#include "atelier/model/thumbnail.h"
#include "builder/file_io.h"
#include "builder/picture_cache.h"
#include "builder/quiz_build.h"

namespace {

namespace fs = std::filesystem;
constexpr int Questions = 96;

// A picture quiz of 96 camera-sized photos, made once with ImageMagick.
const fs::path& pictureQuiz() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / "zelto-atelier-bench";
        fs::create_directories(f);
        std::string source = "genre = \"image\"\ntitre = \"Photos\"\ncodes = [";
        for (int q = 1; q <= Questions; ++q) source += "\"C" + std::to_string(q) + "\",";
        source += "]\n";
        for (int q = 1; q <= Questions; ++q) {
            std::string name = "photo" + std::to_string(q) + ".jpg";
            if (!fs::exists(f / name)) {
                std::string command = "convert -size 1600x1200 gradient:'rgb(" + std::to_string(q * 2) +
                                      ",90,200)'-'rgb(250," + std::to_string(q) + ",40)' -quality 90 '" +
                                      (f / name).string() + "'";
                if (std::system(command.c_str()) != 0) std::abort();
            }
            source += "\n[[question]]\nreponse = \"PHOTO " + std::to_string(q) + "\"\nimage = \"" + name + "\"\n";
        }
        std::ofstream(f / "quiz.toml", std::ios::binary) << source;
        return f;
    }();
    return folder;
}

std::string textQuizSource() {
    std::string source = "genre = \"texte\"\ntitre = \"Capitales\"\nindices = \"indice\"\ncodes = [";
    for (int q = 1; q <= Questions; ++q) source += "\"Code " + std::to_string(q) + "\",";
    source += "]\n";
    for (int q = 1; q <= Questions; ++q)
        source += "\n[[question]]\nreponse = \"VILLE " + std::to_string(q) + "\"\ntexte = \"Quelle est la ville n° " +
                  std::to_string(q) + " ?\"\nindice = \"Elle est en Europe.\"\n";
    return source;
}

void BM_OpenTextQuiz96(benchmark::State& state) {
    std::string source = textQuizSource();
    for (auto _ : state) {
        OpenedSource opened;
        std::string reason;
        benchmark::DoNotOptimize(documentFromText(source, "quiz.toml", opened, reason));
    }
}

void BM_CheckWhileTyping96(benchmark::State& state) {
    OpenedSource opened;
    std::string reason;
    documentFromText(textQuizSource(), "quiz.toml", opened, reason);
    for (auto _ : state) benchmark::DoNotOptimize(checkDocument(opened.document, "quiz.toml", {}).items.size());
}

std::vector<uint8_t> player() {
    std::vector<uint8_t> bytes;
    readFileBytes(ZELTO_BENCH_PLAYER, bytes);
    return bytes;
}

MadeQuiz makeExecutable(const Document& document, const std::vector<uint8_t>& player, const BuildAids& aids = {}) {
    OutputMaterials materials;
    materials.player = &player;
    return makeQuizOutput(document, "quiz.toml", pictureQuiz(), QuizOutput::Executable, materials, aids);
}

// F5's work, in the atelier's process: the document to an executable in memory.
void BM_AtelierMakes96Photos(benchmark::State& state) {
    std::vector<uint8_t> playerBytes = player();
    if (playerBytes.empty()) return state.SkipWithError("no dist/zelto.exe: run scripts/build.sh");
    OpenedSource opened;
    std::string reason;
    openDocument(pictureQuiz() / "quiz.toml", opened, reason);
    for (auto _ : state) {
        MadeQuiz made = makeExecutable(opened.document, playerBytes);
        if (made.bytes.empty()) return state.SkipWithError("the quiz was not made");
        state.counters["bytes"] = double(made.bytes.size());
    }
}

// F5 after an edit (the title changed each time): the pictures come from the
// cache the first F5 filled, so only the content is made again.
void BM_AtelierRemakesEdited96Photos(benchmark::State& state) {
    std::vector<uint8_t> playerBytes = player();
    if (playerBytes.empty()) return state.SkipWithError("no dist/zelto.exe: run scripts/build.sh");
    OpenedSource opened;
    std::string reason;
    openDocument(pictureQuiz() / "quiz.toml", opened, reason);
    FittedPictureCache pictures;
    makeExecutable(opened.document, playerBytes, BuildAids{nullptr, &pictures});
    int edit = 0;
    for (auto _ : state) {
        opened.document.settings[field::Title] = "Photos " + std::to_string(++edit);
        MadeQuiz made = makeExecutable(opened.document, playerBytes, BuildAids{nullptr, &pictures});
        if (made.bytes.empty()) return state.SkipWithError("the quiz was not made");
    }
}

// F5 a second time on the unchanged quiz: only the inputs are compared.
void BM_AtelierUnchanged96Photos(benchmark::State& state) {
    OpenedSource opened;
    std::string reason;
    openDocument(pictureQuiz() / "quiz.toml", opened, reason);
    for (auto _ : state) benchmark::DoNotOptimize(quizInputsKey(opened.document, pictureQuiz()).size());
}

// The command-line builder on the same source, file to file.
void BM_BuilderBuilds96Photos(benchmark::State& state) {
    if (player().empty()) return state.SkipWithError("no dist/zelto.exe: run scripts/build.sh");
    BuildRequest request;
    request.source = pictureQuiz() / "quiz.toml";
    request.sourceName = "quiz.toml";
    request.output = fs::temp_directory_path() / "zelto-atelier-bench.exe";
    request.player = ZELTO_BENCH_PLAYER;
    for (auto _ : state) {
        BuildOutcome outcome = buildQuiz(request);
        if (!outcome.written) return state.SkipWithError("the quiz was not built");
        state.counters["bytes"] = double(outcome.outputSize);
    }
}

// Every thumbnail of the list (the worker's whole work on opening the quiz),
// at the size a 13-pixel system font gives, then the same again from the cache.
void BM_Thumbnails96Photos(benchmark::State& state) {
    const int side = thumbnailSide(ThumbnailUnits, 13);
    for (auto _ : state) {
        for (int q = 1; q <= Questions; ++q) {
            Thumbnail t = thumbnailOfFile(pictureQuiz() / ("photo" + std::to_string(q) + ".jpg"), side);
            if (t.placeholder) return state.SkipWithError("a photo gave no thumbnail");
        }
    }
}

void BM_ThumbnailsCached96Photos(benchmark::State& state) {
    const int side = thumbnailSide(ThumbnailUnits, 13);
    ThumbnailCache cache;
    std::vector<fs::path> files;
    for (int q = 1; q <= Questions; ++q) files.push_back(pictureQuiz() / ("photo" + std::to_string(q) + ".jpg"));
    for (const fs::path& file : files) cache.store(thumbnailKeyOf(file, side), thumbnailOfFile(file, side));
    // What reopening or refreshing the list costs: the key (the file's size and time) and a look-up.
    for (auto _ : state)
        for (const fs::path& file : files) benchmark::DoNotOptimize(cache.find(thumbnailKeyOf(file, side)));
}

BENCHMARK(BM_OpenTextQuiz96)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckWhileTyping96)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtelierMakes96Photos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AtelierUnchanged96Photos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtelierRemakesEdited96Photos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Thumbnails96Photos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThumbnailsCached96Photos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuilderBuilds96Photos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
