// Pictures as authors have them: every accepted format in every EXIF
// orientation comes out as a clean, upright, baseline JPEG of the player's
// size; transparency takes the quiz colour; what cannot be shown is refused
// with a message that says what to do.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "builder/jpeg_layout.h"
#include "builder/media_files.h"
#include "builder/parallel.h"
#include "builder/picture_cache.h"
#include "builder/picture_fit.h"
#include "builder_test_support.h"
#include "picture_samples.h"

namespace {

using samples::Colour;
using samples::Pixels;

// One accepted input format: its name labels failures, and its encoder turns upright pixels plus
// an orientation into file bytes.
struct Format {
    const char* name;
    bool carriesExif;  // whether the format has a place for the orientation
    // Formats without a place for the orientation take it as an int and ignore it, so every entry
    // has the same call shape.
    std::function<std::vector<uint8_t>(const Pixels&, int orientation)> encode;
};

// Every format the builder accepts, each paired with the sample encoder that writes it; the first
// test walks this table against all eight orientations.
const Format Formats[] = {
    {"JPEG", true, [](const Pixels& p, int o) { return samples::jpeg(p, o); }},
    {"PNG", true, [](const Pixels& p, int o) { return samples::png(p, o); }},
    {"WebP lossy", true, [](const Pixels& p, int o) { return samples::webp(p, o, false); }},
    {"WebP lossless", true, [](const Pixels& p, int o) { return samples::webp(p, o, true); }},
    {"GIF", false, [](const Pixels& p, int) { return samples::gif(p); }},
    {"BMP", false, [](const Pixels& p, int) { return samples::bmp(p); }},
};

// Byte search for a plain C string anywhere in a buffer, used to look for metadata that the parser
// might have missed; an empty text matches at offset zero, even in an empty buffer.
bool contains(const std::vector<uint8_t>& bytes, const char* text) {
    const std::size_t n = std::strlen(text);
    // The bound i + n <= size stops the compare window from running past the end, and it also
    // covers texts longer than the buffer.
    for (std::size_t i = 0; i + n <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, text, n) == 0) return true;
    return false;
}

// The stored JPEG decoded at full size.
Pixels decodeStored(const std::vector<uint8_t>& jpeg) {
    DecodedPicture decoded;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions that
    // return void; on failure the caller still gets whatever the decoder left.
    EXPECT_EQ(decodeJpeg(jpeg, {}, decoded), DecodeStatus::Decoded);
    // Always three channels: the stored picture is RGB, so nothing downstream has to handle an
    // alpha channel.
    return {decoded.width, decoded.height, 3, decoded.rgb};
}

// What the player needs and the author's privacy asks for.
void expectCleanBaseline(const std::vector<uint8_t>& stored, const std::string& what) {
    // The layout comes from the markers, not from the pixels, so a picture that decodes but is
    // progressive or carries APP segments still fails here.
    const JpegLayout layout = inspectJpeg(stored);
    EXPECT_TRUE(layout.readable) << what;
    EXPECT_TRUE(layout.baseline) << what;
    EXPECT_FALSE(layout.extras) << what << ": APP segment, comment or trailing bytes left";
    // Looks for the EXIF identifier and the XMP namespace as raw bytes, so the test fails even
    // when the layout check misses a segment.
    EXPECT_FALSE(contains(stored, "Exif")) << what;
    EXPECT_FALSE(contains(stored, "http://ns.adobe.com/xap")) << what;
}

// The quadrant centres of an upright picture have their colours.
void expectUpright(const Pixels& shown, const std::string& what, int tolerance = 48) {
    // Samples at a quarter and three quarters of each side; for 640 x 400 that is x 160 or 480 and
    // y 100 or 300, well inside each quadrant.
    const int xs[2] = {shown.width / 4, shown.width * 3 / 4}, ys[2] = {shown.height / 4, shown.height * 3 / 4};
    for (int q = 0; q < 4; ++q) {
        // q % 2 picks the column and q / 2 the row, so q runs top-left, top-right, bottom-left,
        // bottom-right, the order in which Quadrants is indexed.
        const Colour got = samples::pixelAt(shown, xs[q % 2], ys[q / 2]);
        EXPECT_TRUE(samples::near(got, samples::Quadrants[q], tolerance))
            << what << ": quadrant " << q << " is " << samples::describe(got) << ", expected "
            << samples::describe(samples::Quadrants[q]);
    }
}

// Formats without EXIF are tried only at orientation 1, so the loop makes 4 × 8 + 2 = 34 cases.
TEST(PictureFormats, EveryFormatAndOrientationIsStoredUprightCleanAndFitted) {
    const Pixels upright = samples::quadrants(640, 400);
    const PictureSize fitted = playerFittedSize(640, 400);
    for (const Format& format : Formats)
        for (int orientation = 1; orientation <= 8; ++orientation) {
            if (!format.carriesExif && orientation != 1) continue;
            const std::string what = std::string(format.name) + ", orientation " + std::to_string(orientation);
            const FittedPicture picture =
                fitPicture(format.encode(samples::storedAs(upright, orientation), orientation), {});
            ASSERT_EQ(picture.result, PictureResult::Fitted) << what;
            // The original size is expected as 640 x 400 even for orientations 5 to 8, where the
            // stored pixels are 400 wide, so it is reported after the turn.
            EXPECT_EQ(picture.original.width, 640) << what;
            EXPECT_EQ(picture.original.height, 400) << what;
            expectCleanBaseline(picture.bytes, what);
            const Pixels shown = decodeStored(picture.bytes);
            EXPECT_EQ(shown.width, fitted.width) << what;
            EXPECT_EQ(shown.height, fitted.height) << what;
            expectUpright(shown, what);
        }
}

// 120 x 200 is not shrunk, yet orientations 3, 6 and 8 need the pixels turned, so a kept JPEG is
// not enough and the result must be Converted.
TEST(PictureFormats, APictureThatFitsIsTurnedUprightAtItsOwnSize) {
    const Pixels upright = samples::quadrants(120, 200);
    for (int orientation : {3, 6, 8}) {
        const FittedPicture picture =
            fitPicture(samples::jpeg(samples::storedAs(upright, orientation), orientation), {});
        const std::string what = "orientation " + std::to_string(orientation);
        ASSERT_EQ(picture.result, PictureResult::Converted) << what;
        expectCleanBaseline(picture.bytes, what);
        const Pixels shown = decodeStored(picture.bytes);
        EXPECT_EQ(shown.width, 120) << what;
        EXPECT_EQ(shown.height, 200) << what;
        expectUpright(shown, what);
    }
}

TEST(PictureFormats, TransparentAreasTakeTheQuizColour) {
    // The third argument makes quadrant 3, the bottom right, transparent; sampling it checks the
    // background fill.
    const Pixels upright = samples::quadrants(400, 300, true);  // bottom right transparent
    PictureOptions options;
    options.background = {10, 180, 170};
    const Colour quizColour{10, 180, 170};
    // Only formats that can carry alpha are listed; JPEG and BMP samples have no transparency to
    // fill.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"PNG", samples::png(upright)},
        {"WebP lossless", samples::webp(upright, 0, true)},
        {"WebP lossy", samples::webp(upright, 0, false)},
        {"GIF", samples::gif(upright)},
    };
    for (const auto& [name, bytes] : cases) {
        const FittedPicture picture = fitPicture(bytes, options);
        ASSERT_EQ(picture.result, PictureResult::Fitted) << name;
        const Pixels shown = decodeStored(picture.bytes);
        // Quadrant 3 sampled at three quarters of each side; the tight tolerance of 12 checks that
        // the quiz colour is laid under it, not blended with something else.
        const Colour corner = samples::pixelAt(shown, shown.width * 3 / 4, shown.height * 3 / 4);
        EXPECT_TRUE(samples::near(corner, quizColour, 12)) << name << ": " << samples::describe(corner);
        const Colour opaque = samples::pixelAt(shown, shown.width / 4, shown.height / 4);
        EXPECT_TRUE(samples::near(opaque, samples::Quadrants[0], 40)) << name << ": " << samples::describe(opaque);
    }
}

TEST(PictureFormats, ACleanJpegThatFitsIsKeptAndOneWithMetadataIsRewrittenLosslessly) {
    const Pixels upright = samples::quadrants(200, 150);
    const std::vector<uint8_t> clean = samples::jpeg(upright);
    // Empty options: a clean baseline JPEG that already fits is expected back byte for byte, with
    // no re-encoding.
    FittedPicture kept = fitPicture(clean, {});
    EXPECT_EQ(kept.result, PictureResult::Stored);
    EXPECT_EQ(kept.bytes, clean);

    // Orientation 1 still writes an EXIF block, so the bytes differ from the clean version only in
    // metadata.
    const std::vector<uint8_t> withExif = samples::jpeg(upright, 1);
    FittedPicture rewritten = fitPicture(withExif, {});
    ASSERT_EQ(rewritten.result, PictureResult::Rewritten);
    expectCleanBaseline(rewritten.bytes, "rewritten");
    // The pixels are the same to the bit: only the markers went.
    const Pixels before = decodeStored(withExif), after = decodeStored(rewritten.bytes);
    EXPECT_EQ(before.width, after.width);
    // Both buffers decode to identical pixels, so the rewrite dropped segments without re-encoding
    // the scan.
    EXPECT_TRUE(before.data == after.data);

    // Kept as given on request, EXIF and all, and said so.
    PictureOptions keep;
    keep.keepOriginal = true;
    // keepOriginal on a JPEG returns its bytes untouched, and keptMetadata tells the caller that
    // EXIF went through.
    FittedPicture asGiven = fitPicture(withExif, keep);
    EXPECT_EQ(asGiven.result, PictureResult::Stored);
    EXPECT_EQ(asGiven.bytes, withExif);
    EXPECT_TRUE(asGiven.keptMetadata);
}

TEST(PictureFormats, OtherFormatsKeptOnRequestStillBecomeJpegsAtTheirOwnSize) {
    PictureOptions keep;
    keep.keepOriginal = true;
    // keepOriginal cannot keep a PNG as it is, since only JPEGs are stored, so it becomes a JPEG
    // at 500 x 300 rather than the player's fitted size.
    const FittedPicture picture = fitPicture(samples::png(samples::quadrants(500, 300)), keep);
    ASSERT_EQ(picture.result, PictureResult::Converted);
    expectCleanBaseline(picture.bytes, "PNG kept");
    PictureSize size;
    // jpegSize reads the size from the header without decoding the pixels.
    ASSERT_TRUE(jpegSize(picture.bytes, size));
    EXPECT_EQ(size.width, 500);
    EXPECT_EQ(size.height, 300);
}

// A phone's CMYK export and a greyscale scan read as the colours they show.
TEST(PictureFormats, CmykAndGreyJpegsAreRead) {
    ScratchFolder folder;
    folder.write("rgb.png", samples::png(samples::quadrants(400, 300)));
    const std::string in = (folder.path / "rgb.png").string();
    const std::string cmyk = (folder.path / "cmyk.jpg").string(), grey = (folder.path / "grey.jpg").string();
    // Both conversions run in one shell command; if either fails, or convert is missing, the test
    // is skipped rather than failed.
    if (std::system(("convert '" + in + "' -colorspace CMYK -quality 95 '" + cmyk + "' && convert '" + in +
                     "' -colorspace Gray '" + grey + "'")
                        .c_str()) != 0)
        GTEST_SKIP() << "ImageMagick's convert is needed to make CMYK and grey JPEGs";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readFileBytes(cmyk, bytes));
    // Four components confirm that the file really is CMYK before fitting, so a passing test
    // cannot come from a silent RGB export.
    ASSERT_EQ(inspectJpeg(bytes).components, 4);
    FittedPicture picture = fitPicture(bytes, {});
    ASSERT_EQ(picture.result, PictureResult::Fitted);
    expectCleanBaseline(picture.bytes, "CMYK");
    // A wider tolerance of 60 than the default 48, for colours that go through a CMYK round trip.
    expectUpright(decodeStored(picture.bytes), "CMYK", 60);

    ASSERT_TRUE(readFileBytes(grey, bytes));
    picture = fitPicture(bytes, {});
    ASSERT_EQ(picture.result, PictureResult::Fitted);
    const Pixels shown = decodeStored(picture.bytes);
    const Colour c = samples::pixelAt(shown, shown.width / 4, shown.height / 4);
    // A greyscale source must come out with equal red, green and blue, not a tinted conversion.
    EXPECT_TRUE(c.red == c.green && c.green == c.blue) << samples::describe(c);
}

// A PNG header for a 20000 x 20000 picture and a few bytes of pixel data.
std::vector<uint8_t> hugePngHeader() {
    // The eight-byte PNG signature.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk: a big-endian length of the data only, then the type and data, then a
    // CRC-32 over type and data, as PNG requires.
    auto chunk = [&](const char* type, std::vector<uint8_t> data) {
        const uint32_t n = static_cast<uint32_t>(data.size());
        b.insert(b.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        // zlib's crc32 seeded with 0 gives the standard CRC; without a correct one a decoder could
        // refuse the file as damaged before it looks at the size.
        const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
        b.insert(b.end(), body.begin(), body.end());
        b.insert(b.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
    };
    // 20000 × 20000 is 400 million pixels, eight times the 50 million limit used below.
    const uint32_t side = 20000;
    // Width then height, each big-endian over four bytes, followed by the remaining IHDR fields.
    std::vector<uint8_t> ihdr = {uint8_t(side >> 24),
                                 uint8_t(side >> 16),
                                 uint8_t(side >> 8),
                                 uint8_t(side),
                                 uint8_t(side >> 24),
                                 uint8_t(side >> 16),
                                 uint8_t(side >> 8),
                                 uint8_t(side),
                                 8,
                                 6,
                                 0,
                                 0,
                                 0};
    chunk("IHDR", ihdr);
    // Only a few bytes of compressed data stand for 400 million pixels, so a decoder that believed
    // the header would have to allocate for pixels that are not there.
    chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return b;
}

// getrusage's ru_maxrss is the process's highest resident size so far, in kilobytes on Linux; it
// never goes down, so only growth can be measured.
long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(PictureFormats, WhatCannotBeShownIsRefusedWithItsReason) {
    const std::vector<uint8_t> jpeg = samples::jpeg(samples::quadrants(640, 480)),
                               png = samples::png(samples::quadrants(640, 480)),
                               webp = samples::webp(samples::quadrants(640, 480));
    // Keeps three fifths of the bytes; for a 10000-byte file, 6000 remain, cutting into the pixel
    // data past the header.
    auto cut = [](std::vector<uint8_t> bytes) {
        bytes.resize(bytes.size() * 3 / 5);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PictureResult result;
    };
    // Each case pairs input bytes with the refusal expected for it; the cases separate not a
    // picture, HEIC, another format and damaged input.
    const Case cases[] = {
        {"text", bytesOf("Ceci n'est pas une image.\n"), PictureResult::NotPicture},
        {"empty", {}, PictureResult::NotPicture},
        {"HEIC",
         bytesOf(std::string("\0\0\0\x18"
                             "ftypheic\0\0\0\0mif1heic",
                             24)),
         PictureResult::Heic},
        {"TIFF", bytesOf(std::string("II*\0\x08\0\0\0", 8)), PictureResult::OtherFormat},
        {"truncated JPEG", cut(jpeg), PictureResult::Undecodable},
        {"truncated PNG", cut(png), PictureResult::Undecodable},
        {"truncated WebP", cut(webp), PictureResult::Undecodable},
        {"JPEG header only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20), PictureResult::Undecodable},
    };
    // Empty options, so refusals do not depend on background or keep settings.
    for (const Case& c : cases) EXPECT_EQ(fitPicture(c.bytes, {}).result, c.result) << c.what;

    // Refused from its header: the 1.6 GB of pixels are never asked for.
    const long before = peakMemoryKb();
    const FittedPicture huge = fitPicture(hugePngHeader(), {});
    EXPECT_EQ(huge.result, PictureResult::TooLarge);
    EXPECT_EQ(huge.original.width, 20000);
    // 64 × 1024 kilobytes is 64 MiB, far below 1.6 GB, so the refusal must come from the header
    // alone.
    EXPECT_LT(peakMemoryKb() - before, 64 * 1024) << "kilobytes more at the peak";
}

// A copy of a picture whose header claims another size; the pixel data stay
// those of the small picture.
std::vector<uint8_t> claimingSize(std::vector<uint8_t> b, uint32_t width, uint32_t height) {
    // Writes the low 16 bits of v at at and at + 1, big-endian or little-endian; 10000 and 20000
    // both fit in 16 bits.
    auto put16 = [&](std::size_t at, uint32_t v, bool big) {
        b[at + (big ? 0 : 1)] = uint8_t(v >> 8);
        b[at + (big ? 1 : 0)] = uint8_t(v);
    };
    // Picks the format from the first byte; any other format, PNG included, comes back unchanged.
    if (b[0] == 0xFF) {  // JPEG: the frame header's height then width
        // Walks marker segments from just after SOI: each step skips the two marker bytes plus the
        // big-endian length, which counts itself. The at + 9 bound keeps the width bytes inside
        // the buffer.
        for (std::size_t at = 2; at + 9 < b.size(); at += 2 + (b[at + 2] << 8 | b[at + 3]))
            if (b[at + 1] == 0xC0 || b[at + 1] == 0xC2) {
                // In a SOF0 or SOF2 frame header, the length sits at at + 2, the precision at at +
                // 4, the height at at + 5 and the width at at + 7.
                put16(at + 5, height, true);
                put16(at + 7, width, true);
                break;
            }
    } else if (b[0] == 'G') {  // GIF: the screen, then the first image's descriptor
        // The GIF logical screen width and height, little-endian at offsets 6 and 8.
        put16(6, width, false);
        put16(8, height, false);
    } else if (b[0] == 'B') {  // BMP: 32-bit width and height
        // The BMP info header's width at 18 and height at 22, each written as four little-endian
        // bytes.
        for (int i = 0; i < 4; ++i) b[18 + i] = uint8_t(width >> (8 * i)), b[22 + i] = uint8_t(height >> (8 * i));
    }
    return b;
}

// One rule, from the picture's own size, whatever its format and however it
// would be read (JPEGs too, though they could be read at an eighth of their
// size, and kept as given too): over 50 million pixels is too large.
TEST(PictureFormats, MoreThanFiftyMillionPixelsIsRefusedInEveryFormat) {
    const Pixels small = samples::quadrants(64, 48);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // 10200 × 5000 is 51 million pixels, just over the limit, so the rule is checked at its edge
    // as well as far past it.
    const Case cases[] = {
        {"baseline JPEG of 100 Mpx", claimingSize(samples::jpeg(small), 10000, 10000)},
        {"baseline JPEG of 400 Mpx", claimingSize(samples::jpeg(small), 20000, 20000)},
        {"JPEG of 51 Mpx", claimingSize(samples::jpeg(small), 10200, 5000)},
        {"PNG of 400 Mpx", hugePngHeader()},
        {"GIF of 100 Mpx", claimingSize(samples::gif(small), 10000, 10000)},
        {"BMP of 100 Mpx", claimingSize(samples::bmp(small), 10000, 10000)},
    };
    // Each case is tried with and without keepOriginal: keeping a file as given must not skip the
    // size rule.
    for (const Case& c : cases)
        for (bool keep : {false, true}) {
            PictureOptions options;
            options.keepOriginal = keep;
            const FittedPicture fitted = fitPicture(c.bytes, options);
            EXPECT_EQ(fitted.result, PictureResult::TooLarge) << c.what << (keep ? ", kept as given" : "");
            // A refusal carries no bytes, so a caller cannot store a picture that was refused.
            EXPECT_TRUE(fitted.bytes.empty()) << c.what;
        }
}

// A progressive JPEG keeps all its coefficients while it is read: past
// libjpeg's memory limit, the size is the cause, and the author is told so.
TEST(PictureFormats, AProgressiveJpegOverTheDecodersMemoryIsTooLargeNotDamaged) {
    std::vector<uint8_t> progressive;
    ScratchFolder folder;
    folder.write("small.jpg", samples::jpeg(samples::quadrants(64, 48)));
    const std::string command = "convert '" + (folder.path / "small.jpg").string() + "' -interlace JPEG '" +
                                (folder.path / "progressive.jpg").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ImageMagick's convert is needed to make a progressive JPEG";
    ASSERT_TRUE(readFileBytes(folder.path / "progressive.jpg", progressive));
    ASSERT_TRUE(inspectJpeg(progressive).progressive);
    DecodedPicture decoded;
    // Default DecodeRequest, so any TooLarge has to come from the decoder's own memory ceiling.
    DecodeRequest unlimited;  // no pixel limit: libjpeg's own ceiling is what stops it
    // 10000 × 10000 claimed on a 64 × 48 progressive scan: the coefficient buffers are sized from
    // the header, so the limit is hit before the short data run out, and this must read as too
    // large, not as damage.
    EXPECT_EQ(decodeJpeg(claimingSize(progressive, 10000, 10000), unlimited, decoded), DecodeStatus::TooLarge);
}

// A picture the decoder had to patch up still goes into the quiz, as it was
// shown, and the author is told which one.
TEST(PictureFormats, DamagedPicturesThatStillDecodeAreToldAbout) {
    const Pixels picture = samples::quadrants(300, 200);
    // Keeps two thirds of the bytes; GIF and BMP decoders can still show the part that arrived.
    auto cutThird = [](std::vector<uint8_t> bytes) {
        bytes.resize(bytes.size() * 2 / 3);
        return bytes;
    };
    // A stray marker half-way through the JPEG's entropy-coded data, as a
    // bad sector or a broken transfer leaves: the rest of the scan is guessed.
    auto scrambled = [](std::vector<uint8_t> jpeg) {
        // Finds the first FF DA, start of scan; if none is found, sos stays 0 and the midpoint
        // falls in the whole file.
        std::size_t sos = 0;
        for (std::size_t i = 0; i + 1 < jpeg.size() && !sos; ++i)
            if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) sos = i;
        // Halfway between SOS and the end of the file, so the header stays readable and the damage
        // falls in the entropy-coded data.
        const std::size_t at = sos + (jpeg.size() - sos) / 2;
        // FF D5 is a restart marker out of sequence; libjpeg recovers and guesses the rest, so the
        // picture decodes but is flagged as repaired.
        jpeg[at] = 0xFF;
        jpeg[at + 1] = 0xD5;
        return jpeg;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool repaired;
    };
    // 200 x 150 already fits, so these cases check that repair is noticed even when the fitting
    // path would keep the JPEG as it is.
    const std::vector<uint8_t> smallJpeg = samples::jpeg(samples::quadrants(200, 150));
    const Case cases[] = {
        {"corrupt JPEG", scrambled(samples::jpeg(picture)), true},
        {"corrupt JPEG that fits (stored as it is)", scrambled(smallJpeg), true},
        {"cut GIF", cutThird(samples::gif(picture)), true},
        {"cut BMP", cutThird(samples::bmp(picture)), true},
        {"whole JPEG", samples::jpeg(picture), false},
        {"whole JPEG that fits", smallJpeg, false},
        {"whole GIF", samples::gif(picture), false},
        {"whole BMP", samples::bmp(picture), false},
    };
    for (const Case& c : cases) {
        const FittedPicture fitted = fitPicture(c.bytes, {});
        EXPECT_FALSE(fitted.bytes.empty()) << c.what << ": still stored";
        // Whole pictures must not be flagged, so repaired is true only when the decoder had to
        // patch something up.
        EXPECT_EQ(fitted.repaired, c.repaired) << c.what;
    }

    ScratchFolder folder;
    folder.write("rayures.jpg", scrambled(samples::jpeg(picture)));
    Diagnostics d;
    QuizSource source = readQuizSourceText(
        "genre = \"image\"\ntitre = \"T\"\ncodes = [\"a\"]\n"
        "[[question]]\nreponse = \"A\"\nimage = \"rayures.jpg\"\n",
        "quiz.toml", folder.path, d);
    QuizMedia media = loadQuizMedia(source, {}, d);
    ASSERT_EQ(media.resources.size(), 1u);
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].severity, Severity::Warning);
    // The warning points at the line of the image key in the source, not at the question header.
    EXPECT_EQ(d.items[0].line, 6);
    // rfind with position 0 succeeds only at the start, so this checks that the message begins
    // with the file name and the word abîmée.
    EXPECT_EQ(d.items[0].message.rfind("rayures.jpg est abîmée", 0), 0u) << d.items[0].message;
}

TEST(PictureFormats, TheAuthorIsToldFileLineFieldAndWhatToDo) {
    ScratchFolder folder;
    folder.write("photo.heic", std::string("\0\0\0\x18"
                                           "ftypheic\0\0\0\0mif1heic",
                                           24));
    folder.write("notes.txt", "pas une image");
    folder.write("huge.png", hugePngHeader());
    std::vector<uint8_t> cut = samples::png(samples::quadrants(300, 200));
    cut.resize(cut.size() / 2);
    folder.write("cut.png", cut);
    folder.write("gps.jpg", samples::jpeg(samples::quadrants(100, 80), 1));
    Diagnostics d;
    // Each question takes three lines, so its image key lands at 6, 9, 12, 15 and 18, the lines
    // expected below.
    QuizSource source = readQuizSourceText(
        "genre = \"image\"\ntitre = \"T\"\ncodes = [\"a\", \"b\", \"c\", \"d\", \"e\"]\n"
        "[[question]]\nreponse = \"A\"\nimage = \"photo.heic\"\n"
        "[[question]]\nreponse = \"B\"\nimage = \"notes.txt\"\n"
        "[[question]]\nreponse = \"C\"\nimage = \"huge.png\"\n"
        "[[question]]\nreponse = \"D\"\nimage = \"cut.png\"\n"
        "[[question]]\nreponse = \"E\"\nimage = \"gps.jpg\"\n",
        "quiz.toml", folder.path, d);
    // Reading the source alone must report nothing, so every diagnostic below comes from loading
    // the media.
    ASSERT_FALSE(d.hasErrors());
    MediaOptions keep;
    // Keeping originals makes gps.jpg go through with its metadata, which is why it gets a warning
    // about EXIF rather than being rewritten in silence.
    keep.keepOriginals = true;
    loadQuizMedia(source, keep, d);
    struct Expected {
        Severity severity;
        int line;
        const char* field;
        const char* words;
    };
    const Expected expected[] = {
        {Severity::Error, 6, "question 1, image", "Le plus compatible"},
        {Severity::Error, 9, "question 2, image", "n'est pas une image (formats acceptés : JPEG, PNG, WebP, GIF, BMP)"},
        {Severity::Error, 12, "question 3, image", "image trop grande (20000 x 20000 pixels"},
        {Severity::Error, 15, "question 4, image", "cut.png : image PNG illisible ou abîmée"},
        {Severity::Warning, 18, "question 5, image", "métadonnées EXIF"},
    };
    // Exactly one diagnostic per question, in source order; an extra or missing one stops the test
    // before the comparisons are done by index.
    ASSERT_EQ(d.items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(d.items[i].severity, expected[i].severity) << i;
        EXPECT_EQ(d.items[i].line, expected[i].line) << i;
        // where() joins the question number and the field, so the author sees which question and
        // which key.
        EXPECT_EQ(d.items[i].where(), expected[i].field) << i;
        EXPECT_NE(d.items[i].message.find(expected[i].words), std::string::npos) << d.items[i].message;
    }
}

// A quiz made again fits only what it has not fitted before: same bytes and
// options give the same result from the cache, anything else is fitted anew.
TEST(FittedPictureCache, GivesWhatFittingGivesAndFitsEachPictureOnce) {
    // The true argument gives a transparent quadrant, so the background option changes the output;
    // this is what lets red and blue give different cache entries.
    std::vector<uint8_t> large = samples::png(samples::quadrants(1200, 900, true));
    std::vector<uint8_t> other = samples::jpeg(samples::quadrants(1000, 800));
    PictureOptions red;
    red.background = {200, 0, 0};
    PictureOptions blue;
    blue.background = {0, 0, 200};

    FittedPictureCache cache;
    const FittedPicture direct = fitPicture(large, red);
    ASSERT_EQ(direct.result, PictureResult::Fitted);
    // Sixteen slots: even indices fit the large PNG and odd ones the JPEG.
    std::vector<FittedPicture> results(16);
    // Workers sharing the cache, as a build's do.
    forEachOnAllCores(results.size(), [&](std::size_t i) { results[i] = cache.fit(i % 2 ? other : large, red); });
    // Only the even slots are compared, because direct was fitted from large; the cache must give
    // what a direct fit gives.
    for (std::size_t i = 0; i < results.size(); i += 2) EXPECT_EQ(results[i].bytes, direct.bytes);
    // Sixteen calls with two distinct inputs leave two entries, so concurrent misses on the same
    // key did not each add one.
    EXPECT_EQ(cache.entries(), 2u);
    EXPECT_EQ(cache.fit(large, red).bytes, direct.bytes);
    EXPECT_EQ(cache.entries(), 2u) << "found again, not fitted again";

    // Another quiz colour lays the transparent quadrant on another background.
    FittedPicture onBlue = cache.fit(large, blue);
    EXPECT_NE(onBlue.bytes, direct.bytes);
    EXPECT_EQ(cache.entries(), 3u);
    std::vector<uint8_t> changed = large;
    // Flipping one bit in the middle of the file makes a new key even if it breaks the picture;
    // the cache does not treat bytes that differ as the same picture.
    changed[changed.size() / 2] ^= 1;  // inside the compressed pixels: another picture, or a broken one
    cache.fit(changed, red);
    EXPECT_EQ(cache.entries(), 4u);
}

TEST(FittedPictureCache, StartsAfreshRatherThanGrowPastItsLimit) {
    std::vector<uint8_t> first = samples::png(samples::quadrants(900, 700));
    std::vector<uint8_t> second = samples::png(samples::quadrants(700, 900));
    // The size of one fitted result, used to set a limit that holds one result but not two.
    std::size_t oneFitted = fitPicture(first, {}).bytes.size();
    // A limit of one and a half fitted results: a second one of about the same size would push
    // past it.
    FittedPictureCache cache(oneFitted + oneFitted / 2);
    cache.fit(first, {});
    EXPECT_EQ(cache.entries(), 1u);
    FittedPicture again = cache.fit(second, {});
    // Still one entry after the second fit: the cache was emptied and the new result put in,
    // rather than holding both.
    EXPECT_EQ(cache.entries(), 1u);
    EXPECT_EQ(again.bytes, fitPicture(second, {}).bytes) << "a full cache still gives the right picture";
}

// However many cores fit pictures at once, what they hold together stays
// within the budget; a picture larger than the whole budget is fitted
// alone rather than never.
TEST(PictureMemory, WorkAtOnceNeverHoldsMoreThanTheBudget) {
    // Against a budget of 100: several 60s cannot run together, and 150 is more than the whole
    // budget.
    const std::uintmax_t needs[] = {60, 60, 60, 30, 30, 30, 150, 10, 60, 45};
    MemoryBudget budget(100);
    std::atomic<std::uintmax_t> held{0};
    std::atomic<int> over{0}, done{0};
    forEachOnAllCores(std::size(needs), [&](std::size_t i) {
        // BudgetShare's constructor is expected to wait until the need fits in the budget, and its
        // destructor to give it back at the end of the lambda.
        BudgetShare share(budget, needs[i]);
        const std::uintmax_t now = held += needs[i];
        // now counts everything held, this share included; it may pass 100 only when it equals
        // this share's own need, that is when the 150 job runs alone.
        if (now > 100 && now != needs[i]) ++over;  // past the budget, and not alone
        // The sleep keeps each share held long enough for other workers to overlap with it if the
        // budget let them.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        held -= needs[i];
        ++done;
    });
    EXPECT_EQ(over.load(), 0);
    EXPECT_EQ(done.load(), static_cast<int>(std::size(needs)));

    // The estimate is what decides: the file, and for a progressive JPEG all its coefficients.
    ScratchFolder folder;
    folder.write("small.jpg", samples::jpeg(samples::quadrants(64, 48)));
    const std::string command = "convert '" + (folder.path / "small.jpg").string() + "' -interlace JPEG '" +
                                (folder.path / "progressive.jpg").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ImageMagick's convert is needed to make a progressive JPEG";
    std::vector<uint8_t> progressive;
    ASSERT_TRUE(readFileBytes(folder.path / "progressive.jpg", progressive));
    // 8000 × 6000 claimed on a progressive scan, estimated against a second argument of 20 MiB (20
    // << 20).
    const std::uintmax_t huge = pictureMemoryNeed(claimingSize(progressive, 8000, 6000), 20u << 20, {});
    const std::uintmax_t baseline =
        pictureMemoryNeed(claimingSize(samples::jpeg(samples::quadrants(64, 48)), 8000, 6000), 20u << 20, {});
    // 8000 × 6000 × 2 is 96 million bytes for the coefficients, plus the 20 MiB, so the estimate
    // must count every coefficient at full size.
    EXPECT_GT(huge, 8000u * 6000 * 2 + (20u << 20)) << "every coefficient of the full size";
    // The same claimed size as a baseline JPEG must come to less than half, since it can be read
    // at an eighth of its size.
    EXPECT_LT(baseline, huge / 2) << "a baseline JPEG is read at an eighth of its size";
    // With a second argument of 1000, a 10000 × 10000 claim must cost no more than 20 MiB, because
    // the picture is refused before any decoding.
    EXPECT_LE(pictureMemoryNeed(claimingSize(progressive, 10000, 10000), 1000, {}), 20u << 20)
        << "refused before decoding: only the file";
}

}  // namespace
