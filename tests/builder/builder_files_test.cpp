// The builder's files: reads bounded by a size known before reading, names
// Windows refuses, system errors in words, and the temporary files that
// killed writes leave, cleaned by the next write of the same file only.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>

#include "builder/file_io.h"
#include "builder/size_limits.h"
#include "builder_test_support.h"

namespace fs = std::filesystem;

namespace {

// Peak resident memory of this process so far, from getrusage. ru_maxrss is in kilobytes on Linux,
// and being a peak it never falls, so a difference measures only growth.
long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 600 MB is over MaxClipFileBytes, and the refusal must come from the size alone: bytes stays
// empty and the peak grows by less than 16 MB.
TEST(BoundedReads, AFileOverItsLimitIsRefusedFromItsSizeBeforeAnyByteIsRead) {
    ScratchFolder folder;
    const fs::path big = folder.write("video.avi", std::string("RIFF"));
    fs::resize_file(big, 600 * Megabyte);  // sparse: no disk, and no memory unless read
    const long before = peakMemoryKb();
    std::vector<uint8_t> bytes;
    std::string reason;
    EXPECT_FALSE(readFileBytes(big, MaxClipFileBytes, bytes, reason));
    EXPECT_EQ(reason, "fichier trop volumineux : 600 Mo (512 Mo au plus)");
    EXPECT_TRUE(bytes.empty());
    EXPECT_LT(peakMemoryKb() - before, 16 * 1024) << "kilobytes more at the peak";

    // A file exactly at its limit, 1 MB against 1 MB, is read whole.
    fs::resize_file(big, Megabyte);
    EXPECT_TRUE(readFileBytes(big, Megabyte, bytes, reason)) << reason;
    EXPECT_EQ(bytes.size(), Megabyte);
    EXPECT_FALSE(readFileBytes(folder.path / "absent.toml", MaxTextFileBytes, bytes, reason));
    EXPECT_EQ(reason, "fichier introuvable");
}

// sizeText rounds up to the next whole Ko or Mo: a single byte is 1 Ko, 1025 bytes is 2 Ko and one
// byte over a megabyte is 2 Mo. From 1024 Mo it writes Go, with a decimal comma, so 1536 Mo is 1,5
// Go.
TEST(BoundedReads, SizesAreWrittenAsAnAuthorReadsThem) {
    const std::pair<std::uintmax_t, const char*> cases[] = {
        {1, "1 Ko"},
        {1024, "1 Ko"},
        {1025, "2 Ko"},
        {Megabyte, "1 Mo"},
        {Megabyte + 1, "2 Mo"},
        {512 * Megabyte, "512 Mo"},
        {1024 * Megabyte, "1 Go"},
        {1536 * Megabyte, "1,5 Go"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeText(bytes), text) << bytes;
}

// Reserved device names are caught in any case, with an extension, with a space before the dot,
// and for CONOUT$. The name must sit at byte 3 of the message, after the two-byte UTF-8 '«' and a
// space.
TEST(FileNames, NamesWindowsRefusesAreSaidSo) {
    const char* const reserved[] = {"NUL", "nul.exe",  "CON",  "con.toml", "Aux.txt",
                                    "PRN", "COM1.exe", "lpt9", "nul .exe", "CONOUT$"};
    for (const char* name : reserved) {
        const std::string problem = windowsNameProblem(fs::path("dossier") / name);
        EXPECT_NE(problem.find("est un nom réservé par Windows"), std::string::npos) << name << ": " << problem;
        EXPECT_EQ(problem.find(name), 3u) << "the name is quoted first: " << problem;
    }
    // Names that only begin like a reserved one are accepted, and so is COM10, which is past the
    // numbered devices listed above.
    for (const char* name : {"console.exe", "nullable.toml", "com10.exe", "quiz.exe", "auxiliaire.toml"})
        EXPECT_EQ(windowsNameProblem(name), "") << name;
    // 300 letters plus '.exe' make 304 characters, over the 255 allowed. The message starts with
    // the quoted name and gives both counts.
    const std::string problem = windowsNameProblem(std::string(300, 'a') + ".exe");
    EXPECT_EQ(problem.rfind("nom trop long : « aaaa", 0), 0u) << problem;
    EXPECT_NE(problem.find("a 304 caractères (255 au plus)"), std::string::npos) << problem;
    // A read of such a name says why, rather than "fichier introuvable".
    EXPECT_EQ(unreadableReason(std::string(300, 'a') + ".toml").rfind("nom trop long", 0), 0u);
}

// Each listed error, and the unknown code 9999, must turn into non-empty French words with no
// digit in them.
TEST(FileNames, SystemErrorsAreWordsWithoutNumbers) {
    for (int error : {EACCES, EPERM, ENOSPC, EROFS, ENAMETOOLONG, EINVAL, ENOENT, EISDIR, ENOTDIR, EFBIG, EIO, EBADF,
                      EMFILE, ENOMEM, EXDEV, 9999}) {
        const std::string text = frenchSystemError(std::error_code(error, std::generic_category()));
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << error << ": " << text;
    }
    EXPECT_EQ(frenchSystemError(std::error_code(ENOSPC, std::generic_category())), "disque plein");
    // bad_alloc is described as a lack of memory.
    EXPECT_EQ(frenchFailure(std::bad_alloc()).rfind("mémoire insuffisante", 0), 0u);
}

// Files a killed build left beside its output go at the next write of that
// output; anything else stays: other names, other outputs, and a temporary
// file still being written (fresher than this program).
TEST(TemporaryFiles, AWriteRemovesOnlyTheStaleTemporariesOfItsOwnTarget) {
    ScratchFolder folder;
    // longAgo and soon lie an hour before and an hour after now, so one is older than this program
    // and the other is fresher.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto soon = fs::file_time_type::clock::now() + std::chrono::hours(1);
    struct Case {
        const char* name;
        fs::file_time_type written;
        bool removed;
    };
    // Only files named quiz.exe.tmp followed by digits, and also old, are removed. A fresh one,
    // letters instead of digits, no number at all, another target or another suffix all stay.
    const Case cases[] = {
        {"quiz.exe.tmp123456", longAgo, true}, {"quiz.exe.tmp7", longAgo, true},
        {"quiz.exe.tmp424242", soon, false},    // another build writing it now
        {"quiz.exe.tmpnotes", longAgo, false},  // not our pattern
        {"quiz.exe.tmp", longAgo, false},      {"autre.exe.tmp123456", longAgo, false},
        {"quiz.exe.bak", longAgo, false},      {"notes.tmp123", longAgo, false},
    };
    // Each file is written first and then given its case's time.
    for (const Case& c : cases) fs::last_write_time(folder.write(c.name, std::string("x")), c.written);
    std::string reason;
    ASSERT_TRUE(writeFileAtomic(folder.path / "quiz.exe", bytesOf("quiz"), reason)) << reason;
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder.path / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(folder.path / "quiz.exe"));
}

// The 300000-byte photo must be copied whole under its new name. A missing source is reported with
// its display path and 'fichier introuvable'.
TEST(TemporaryFiles, ACopyTakesItsNameOnlyWholeAndLeavesNothingWhenItFails) {
    ScratchFolder folder;
    const std::string photo(300000, 'p');
    folder.write("photo.jpg", photo);
    std::string reason;
    ASSERT_TRUE(copyFileAtomic(folder.path / "photo.jpg", folder.path / "copie.jpg", reason)) << reason;
    std::vector<uint8_t> copied;
    ASSERT_TRUE(readFileBytes(folder.path / "copie.jpg", copied));
    EXPECT_EQ(std::string(copied.begin(), copied.end()), photo);

    EXPECT_FALSE(copyFileAtomic(folder.path / "absente.jpg", folder.path / "autre.jpg", reason));
    EXPECT_EQ(reason, displayPath(folder.path / "absente.jpg") + " : fichier introuvable");
    // A missing destination folder gives a message starting 'le dossier '. Afterwards only the
    // photo and its copy remain, so neither failure left a temporary file behind.
    EXPECT_FALSE(copyFileAtomic(folder.path / "photo.jpg", folder.path / "absent" / "photo.jpg", reason));
    EXPECT_EQ(reason.rfind("le dossier ", 0), 0u) << reason;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 2) << "nothing else left";
}

}  // namespace
