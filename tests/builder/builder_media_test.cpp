// Media of a quiz: the fitted picture size, fitting itself, recognising
// media by content, and the errors about media files.

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdlib>

#include "builder/media_files.h"
#include "builder/picture_fit.h"
#include "builder/start_view.h"
#include "builder_test_support.h"
#include "media/clip_format.h"

using namespace std::string_literals;

namespace {

// stb's write callback: it appends each chunk to the vector given as context, so the whole encoded
// JPEG builds up in memory.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A JPEG of the given size with a gradient, so that it is not trivial.
std::vector<uint8_t> makeJpeg(int width, int height) {
    // Red runs from left to right and green from top to bottom, both over 0..254, and blue is (x +
    // y) mod 256.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            p[2] = static_cast<uint8_t>((x + y) % 256);
        }
    std::vector<uint8_t> jpeg;
    stbi_write_jpg_to_func(appendBytes, &jpeg, width, height, 3, pixels.data(), 80);
    return jpeg;
}

// True when the byte pair 0xFF followed by the marker appears anywhere. The loop stops one byte
// early so that i + 1 stays in range.
bool hasMarker(const std::vector<uint8_t>& jpeg, uint8_t marker) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return true;
    return false;
}

TEST(PictureFit, FittedSizeIsThePlayersScaledSize) {
    struct Case {
        int w, h, fw, fh;
    };
    const Case cases[] = {
        {300, 300, 260, 260},  {301, 300, 260, 259},   {300, 301, 259, 260},   {100, 50, 260, 130},
        {520, 1040, 130, 260}, {1600, 1200, 260, 195}, {1200, 1600, 195, 260}, {7, 3, 260, 111},
    };
    for (const Case& c : cases) {
        PictureSize s = playerFittedSize(c.w, c.h);
        EXPECT_EQ(s.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.fh) << c.w << "x" << c.h;
    }
}

TEST(PictureFit, LargePicturesBecomeBaselineJpegsOfTheFittedSize) {
    // A picture over 260 on either side is re-encoded. Its stored size must equal
    // playerFittedSize, and it must carry a baseline frame marker but no progressive one. The 261
    // x 100 case shows that one pixel too wide is enough.
    for (auto [w, h] : {std::pair{1600, 1200}, {301, 300}, {261, 100}, {300, 2000}}) {
        FittedPicture picture = fitPicture(makeJpeg(w, h), {});
        ASSERT_EQ(picture.result, PictureResult::Fitted) << w << "x" << h;
        const std::vector<uint8_t>& stored = picture.bytes;
        PictureSize size, expected = playerFittedSize(w, h);
        ASSERT_TRUE(jpegSize(stored, size));
        EXPECT_EQ(size.width, expected.width) << w << "x" << h;
        EXPECT_EQ(size.height, expected.height) << w << "x" << h;
        EXPECT_TRUE(hasMarker(stored, 0xC0)) << "baseline frame";
        EXPECT_FALSE(hasMarker(stored, 0xC2)) << "no progressive frame";
    }
}

// A picture within 260 on both sides, even exactly 260 x 260, is stored byte for byte, and
// keepOriginal does the same for a large one.
TEST(PictureFit, PicturesThatFitAndKeptOriginalsAreStoredUnchanged) {
    std::vector<uint8_t> small = makeJpeg(100, 50), exact = makeJpeg(260, 260), large = makeJpeg(800, 600);
    PictureOptions keep;
    keep.keepOriginal = true;
    FittedPicture picture = fitPicture(small, {});
    EXPECT_EQ(picture.result, PictureResult::Stored);
    EXPECT_EQ(picture.bytes, small);
    picture = fitPicture(exact, {});
    EXPECT_EQ(picture.result, PictureResult::Stored);
    EXPECT_EQ(picture.bytes, exact);
    picture = fitPicture(large, keep);
    EXPECT_EQ(picture.result, PictureResult::Stored);
    EXPECT_EQ(picture.bytes, large);
}

// A PNG signature followed by junk and a JPEG cut to 20 bytes cannot be decoded.
TEST(PictureFit, BrokenPicturesAreRefused) {
    EXPECT_EQ(fitPicture(bytesOf("\x89PNG\r\n\x1a\n0000"), {}).result, PictureResult::Undecodable);
    std::vector<uint8_t> cut = makeJpeg(400, 300);
    cut.resize(20);
    EXPECT_EQ(fitPicture(cut, {}).result, PictureResult::Undecodable);
}

// clipFormatOf decides from the leading bytes alone: the RIFF form type separates AVI from WAV,
// and the ftyp brand separates MP4 from M4A. A JPEG start, an ftyp box cut before its brand, and
// empty input give Unknown.
TEST(MediaSniffing, ClipsAreRecognisedByContent) {
    const std::pair<std::string, ClipFormat> clips[] = {
        {std::string("ID3\x04\0\0\0\0\0\0", 10), ClipFormat::Mp3},
        {"\xFF\xFB\x90\x64", ClipFormat::Mp3},
        {"\xFF\xD8\xFF\xE0", ClipFormat::Unknown},  // a JPEG
        {"RIFF\x10\0\0\0AVI LIST"s, ClipFormat::Avi},
        {"RIFF\x10\0\0\0WAVEfmt "s, ClipFormat::Wav},
        {"\0\0\0\030ftypmp42\0\0\0\0"s, ClipFormat::Mp4},
        {"\0\0\0\034ftypM4A \0\0\0\0"s, ClipFormat::M4a},
        {"\0\0\0\030ftyp"s, ClipFormat::Unknown},  // cut before its brand
        {"", ClipFormat::Unknown},
    };
    for (const auto& [bytes, format] : clips)
        EXPECT_EQ(clipFormatOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), format) << bytes;
    EXPECT_TRUE(looksLikeJpeg(bytesOf("\xFF\xD8\xFF\xE0")));
    EXPECT_FALSE(looksLikeJpeg(bytesOf("GIF89a")));
}

TEST(MediaFiles, EachMediaErrorNamesItsLineAndField) {
    ScratchFolder folder;
    folder.write("photo.png", "\x89PNG\r\n\x1a\n0000");
    folder.write("clip.avi", "RIFF\x10\0\0\0AVI LIST"s);
    folder.write("clip.mp3", "ID3\x04\0\0\0\0\0\0"s);
    folder.write("ok.jpg", makeJpeg(40, 30));
    folder.write("voix.wav", "RIFF\x10\0\0\0WAVEfmt "s);
    struct Case {
        const char* toml;
        int line;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"genre = \"image\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nimage = \"absente.jpg\"\n",
         6, "question 1, image", "fichier introuvable : absente.jpg"},
        {"genre = \"image\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nimage = \"photo.png\"\n", 6,
         "question 1, image", "photo.png : image PNG illisible ou abîmée"},
        {"genre = \"son\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nson = \"clip.avi\"\n", 6,
         "question 1, son", "clip.avi n'est pas un son (formats acceptés : MP3, M4A, MP4, WAV)"},
        {"genre = \"vid\xC3\xA9o\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nvideo = "
         "\"clip.mp3\"\n",
         6, "question 1, video", "clip.mp3 n'est pas une vidéo (formats acceptés : MP4, AVI)"},
        {"genre = \"vid\xC3\xA9o\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nvideo = "
         "\"voix.wav\"\n",
         6, "question 1, video", "voix.wav n'est pas une vidéo"},
        {"genre = \"image\"\ntitre = \"T\"\nindices = 1\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nimage = "
         "\"ok.jpg\"\n"
         "image_reponse = \"photo.png\"\n",
         8, "question 1, image_reponse", "image PNG illisible ou abîmée"},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        QuizSource source = readQuizSourceText(c.toml, "quiz.toml", folder.path, d);
        // Reading the source must pass, so the one error counted comes from loading the media.
        ASSERT_FALSE(d.hasErrors()) << c.toml;
        loadQuizMedia(source, {}, d);
        ASSERT_EQ(d.errorCount(), 1) << c.toml;
        const Diagnostic& e = d.items.back();
        EXPECT_EQ(e.line, c.line) << c.toml;
        EXPECT_EQ(e.where(), c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

// The progressive JPEG is made by an external convert command, and the test is skipped when that
// command fails.
TEST(MediaFiles, AProgressivePictureKeptAsGivenIsWarnedAboutAndOtherwiseMadeBaseline) {
    ScratchFolder folder;
    std::filesystem::path baseline = folder.write("base.jpg", makeJpeg(120, 90));
    std::string command =
        "convert '" + baseline.string() + "' -interlace JPEG '" + (folder.path / "prog.jpg").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ImageMagick's convert is needed to make a progressive JPEG";
    std::vector<uint8_t> progressive;
    ASSERT_TRUE(readFileBytes(folder.path / "prog.jpg", progressive));
    EXPECT_TRUE(jpegIsProgressive(progressive));
    EXPECT_FALSE(jpegIsProgressive(makeJpeg(120, 90)));

    Diagnostics d;
    QuizSource source = readQuizSourceText(
        "genre = \"image\"\ntitre = \"T\"\ncodes = [\"a\", \"b\"]\n"
        "[[question]]\nreponse = \"R\"\nimage = \"prog.jpg\"\n"
        "[[question]]\nreponse = \"S\"\nimage = \"base.jpg\"\n",
        "quiz.toml", folder.path, d);
    MediaOptions keep;
    keep.keepOriginals = true;
    loadQuizMedia(source, keep, d);
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].severity, Severity::Warning);
    EXPECT_EQ(d.items[0].line, 6);
    EXPECT_NE(d.items[0].message.find("JPEG progressif"), std::string::npos);

    // Without --keep-originals the same coefficients go in a baseline file.
    Diagnostics quiet;
    // The same source gives no warning here, and the progressive picture's resource must be
    // baseline with bytes unlike the file's.
    QuizMedia media = loadQuizMedia(source, {}, quiet);
    EXPECT_TRUE(quiet.items.empty());
    ASSERT_EQ(media.resources.size(), 2u);
    EXPECT_FALSE(jpegIsProgressive(media.resources[0].bytes));
    EXPECT_NE(media.resources[0].bytes, progressive);
}

// The question pictures get ids 401 and 402 in order. Question 2's answer picture gets 10402 and
// counts as a third resource, although it is the same a.jpg as question 1's picture. Only b.jpg,
// at 500 x 500, is over the fitted size, so exactly one picture is fitted.
TEST(MediaFiles, QuestionAndAnswerPicturesGetTheirResourceIds) {
    ScratchFolder folder;
    folder.write("a.jpg", makeJpeg(40, 30));
    folder.write("b.jpg", makeJpeg(500, 500));
    Diagnostics d;
    QuizSource source = readQuizSourceText(
        "genre = \"image\"\ntitre = \"T\"\nindices = \"image-reponse\"\ncodes = [\"a\", \"b\"]\n"
        "[[question]]\nreponse = \"R\"\nimage = \"a.jpg\"\n"
        "[[question]]\nreponse = \"S\"\nimage = \"b.jpg\"\nimage_reponse = \"a.jpg\"\n",
        "quiz.toml", folder.path, d);
    QuizMedia media = loadQuizMedia(source, {}, d);
    ASSERT_FALSE(d.hasErrors());
    ASSERT_EQ(media.resources.size(), 3u);
    EXPECT_EQ(media.resources[0].id, 401);
    EXPECT_EQ(media.resources[1].id, 402);
    EXPECT_EQ(media.resources[2].id, 10402);
    EXPECT_EQ(media.picturesFitted, 1);
}

// A sound quiz takes M4A, WAV and even an MP4 as sound, and a video quiz takes MP4. Each question
// yields one resource and no error.
TEST(MediaFiles, ClipsPhonesRecordGoIntoSoundAndVideoQuizzes) {
    ScratchFolder folder;
    folder.write("memo.m4a", "\0\0\0\034ftypM4A \0\0\0\0isomM4A "s);
    folder.write("voix.wav", "RIFF\x10\0\0\0WAVEfmt "s);
    folder.write("film.mp4", "\0\0\0\030ftypmp42\0\0\0\0mp42isom"s);
    const char* const quizzes[] = {
        "genre = \"son\"\ntitre = \"T\"\ncodes = [\"a\", \"b\", \"c\"]\n[[question]]\nreponse = \"R\"\nson = "
        "\"memo.m4a\"\n"
        "[[question]]\nreponse = \"S\"\nson = \"voix.wav\"\n[[question]]\nreponse = \"T\"\nson = \"film.mp4\"\n",
        "genre = \"vid\xC3\xA9o\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\nreponse = \"R\"\nvideo = "
        "\"film.mp4\"\n",
    };
    for (const char* toml : quizzes) {
        Diagnostics d;
        QuizSource source = readQuizSourceText(toml, "quiz.toml", folder.path, d);
        const QuizMedia media = loadQuizMedia(source, {}, d);
        EXPECT_FALSE(d.hasErrors()) << toml;
        EXPECT_EQ(media.resources.size(), source.questions.size());
    }
}

// viewOf loads a quiz's media and returns the width and height startViewOf gives for it. Picture
// quizzes come out 910 wide and the text quiz 850. A row of hint labels adds 80 to the height,
// taking it from 335 to 415.
TEST(StartView, TheFirstRowIsShownWholeWhenTheUsualWindowCannot) {
    ScratchFolder folder;
    folder.write("portrait.jpg", makeJpeg(300, 400));
    folder.write("paysage.jpg", makeJpeg(400, 100));
    const auto viewOf = [&](const std::string& toml) {
        Diagnostics d;
        QuizSource source = readQuizSourceText(toml, "quiz.toml", folder.path, d);
        const QuizMedia media = loadQuizMedia(source, {}, d);
        EXPECT_FALSE(d.hasErrors()) << toml;
        const PanelView view = startViewOf(source.content, media.resources);
        return std::make_pair(int(view.width), int(view.height));
    };
    const std::string picture = "genre = \"image\"\ntitre = \"T\"\ncodes = [\"a\", \"b\"]\n";
    // Portrait photos fitted to 195 x 260: the first row's boxes are at 275, its bottom at 335.
    EXPECT_EQ(viewOf(picture + "[[question]]\nreponse = \"A\"\nimage = \"portrait.jpg\"\n"
                               "[[question]]\nreponse = \"B\"\nimage = \"paysage.jpg\"\n"),
              std::make_pair(910, 335));
    // Hint labels are part of the row.
    EXPECT_EQ(viewOf("genre = \"image\"\ntitre = \"T\"\nindices = 2\ncodes = [\"a\"]\n"
                     "[[question]]\nreponse = \"A\"\nimage = \"portrait.jpg\"\nindice = \"I\"\n"),
              std::make_pair(910, 415));
    // A text quiz's first row: its box and verdict stand right of a 550-pixel question.
    EXPECT_EQ(
        viewOf("genre = \"texte\"\ntitre = \"T\"\ncodes = [\"a\"]\n[[question]]\ntexte = \"Q\"\nreponse = \"A\"\n"),
        std::make_pair(850, 30));
}

}  // namespace
