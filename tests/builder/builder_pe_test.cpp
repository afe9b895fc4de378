// The PE resource writer: a template's own resources survive, a previous quiz
// leaves nothing behind, the headers stay consistent, rebuilding does not
// grow the file, and images it cannot rewrite safely are refused.

#include <gtest/gtest.h>

#include <cstring>

#include "builder/byte_reader.h"
#include "builder/pe_image.h"
#include "builder/pe_resource_writer.h"
#include "builder/quiz_build.h"
#include "builder_test_support.h"
#include "synthetic_pe.h"

namespace {

// A failed read is reported through EXPECT but does not stop the test. The caller then gets
// whatever bytes were read, possibly none.
std::vector<uint8_t> readAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(readFileBytes(path, bytes)) << path;
    return bytes;
}

// Each picture q adds two media: id 400+q with 1000+37q bytes all equal to q, and id 10400+q with
// q bytes equal to q. For q = 2 that is id 402 with 1074 bytes of 2, which is checked below.
// Distinct sizes and fill bytes make a misplaced or stale entry visible.
QuizResources quizWithPictures(int count) {
    QuizResources quiz;
    quiz.content = bytesOf("content-bytes");
    quiz.rewardCodes = bytesOf("codes");
    for (int q = 1; q <= count; ++q) {
        quiz.media.push_back({static_cast<uint16_t>(400 + q), std::vector<uint8_t>(1000 + 37 * q, uint8_t(q))});
        quiz.media.push_back({static_cast<uint16_t>(10400 + q), std::vector<uint8_t>(q, uint8_t(q))});
    }
    return quiz;
}

// Parses an image's headers and then its resource tree. Either failure is reported, and the list
// may then be partial.
ResourceList resourcesOf(const std::vector<uint8_t>& image) {
    PeImage pe;
    ResourceList list;
    std::string reason;
    EXPECT_TRUE(readPeImage(image.data(), image.size(), pe, reason)) << reason;
    EXPECT_TRUE(readResources(image.data(), image.size(), pe, list, reason)) << reason;
    return list;
}

// PATCH and IMG are the types compared against the quiz. Every other type counts as the template's
// own.
bool isQuizType(const ResourceEntry& e) {
    return e.type == ResourceName::fromText("PATCH") || e.type == ResourceName::fromText("IMG");
}

// Headers of a written image agree with its contents.
void expectConsistent(const std::vector<uint8_t>& image) {
    PeImage pe;
    std::string reason;
    ASSERT_TRUE(readPeImage(image.data(), image.size(), pe, reason)) << reason;
    EXPECT_EQ(pe.checksum, peChecksum(image.data(), image.size(), pe.checksumOffset()));
    const PeSection& last = pe.sections.back();
    uint32_t align = pe.sectionAlignment;
    EXPECT_EQ(pe.sizeOfImage, (last.virtualEnd() + align - 1) / align * align);
    for (std::size_t i = 1; i < pe.sections.size(); ++i) {
        const PeSection& prev = pe.sections[i - 1];
        EXPECT_EQ(pe.sections[i].virtualAddress, (prev.virtualEnd() + align - 1) / align * align) << i;
        EXPECT_EQ(pe.sections[i].rawOffset % pe.fileAlignment, 0u);
    }
    EXPECT_EQ(image.size(), std::size_t(last.rawOffset) + last.rawSize);
    int rsrc = pe.sectionOf(pe.directory(PeDirectoryResource).rva);
    ASSERT_GE(rsrc, 0);
    EXPECT_EQ(pe.sections[rsrc].name, ".rsrc");
    EXPECT_EQ(pe.directory(PeDirectoryResource).rva, pe.sections[rsrc].virtualAddress);
    EXPECT_EQ(pe.directory(PeDirectoryResource).size, pe.sections[rsrc].virtualSize);
}

// The "synthetic" template is built in memory. "tiny" and "player" are read from disk and are
// skipped when not yet built.
class TemplateTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "synthetic") {
            original_ = syntheticPe(syntheticTemplateResources());
            return;
        }
        path_ = std::string(GetParam()) == "tiny" ? tinyPe() : testPlayer();
        if (path_.empty()) GTEST_SKIP() << GetParam() << " template not built yet (run scripts/build.sh)";
        original_ = readAll(path_);
    }
    // On failure the reason is reported, and out may hold whatever buildQuizImage left in it.
    std::vector<uint8_t> build(const std::vector<uint8_t>& from, const QuizResources& quiz) {
        std::vector<uint8_t> out;
        std::string reason;
        EXPECT_TRUE(buildQuizImage(from, quiz, out, reason)) << reason;
        return out;
    }
    std::string path_;
    std::vector<uint8_t> original_;
};

// Every non-quiz entry must come through with the same type, name, language, data and code page.
// Quiz entries must be language-neutral and must carry only ids the new quiz uses: 104 and 105
// plus ids 401–403 and 10401–10403 for three pictures. That gives 2 + 2×3 = 8 entries.
TEST_P(TemplateTest, KeepsTheTemplatesOwnResourcesAndReplacesTheQuiz) {
    std::vector<uint8_t> built = build(original_, quizWithPictures(3));
    expectConsistent(built);
    ResourceList before = resourcesOf(original_), after = resourcesOf(built);
    for (const ResourceEntry& e : before) {
        if (isQuizType(e)) continue;
        bool kept = false;
        for (const ResourceEntry& a : after)
            kept = kept || (a.type == e.type && a.name == e.name && a.language == e.language && a.data == e.data &&
                            a.codePage == e.codePage);
        EXPECT_TRUE(kept) << "type " << e.type.id << " name " << e.name.id;
    }
    int quizResources = 0;
    for (const ResourceEntry& a : after) {
        if (!isQuizType(a)) continue;
        ++quizResources;
        EXPECT_EQ(a.language, LanguageNeutral);
        EXPECT_TRUE(a.name.id == 104 || a.name.id == 105 || (a.name.id > 400 && a.name.id <= 403) ||
                    (a.name.id > 10400 && a.name.id <= 10403))
            << "stale resource " << a.name.id;
    }
    EXPECT_EQ(quizResources, 2 + 6);
    // 402 is picture q = 2: 1000 + 37×2 = 1074 bytes, each equal to 2.
    const ResourceEntry* picture = findResource(after, ResourceName::fromText("IMG"), 402);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->data, std::vector<uint8_t>(1074, 2));
}

// Rebuilding over a built quiz must give exactly the bytes of a build from the clean template. The
// output therefore depends only on the template's own part and the new quiz, so it neither grows
// nor keeps ids such as 403 from a larger earlier quiz.
TEST_P(TemplateTest, RebuildingOverABuiltQuizNeitherGrowsNorKeepsStaleResources) {
    std::vector<uint8_t> big = build(original_, quizWithPictures(4));
    std::vector<uint8_t> small = build(original_, quizWithPictures(2));
    EXPECT_EQ(build(big, quizWithPictures(2)), small);
    EXPECT_EQ(build(small, quizWithPictures(2)), small);
    EXPECT_EQ(build(build(small, quizWithPictures(4)), quizWithPictures(4)), big);
    EXPECT_EQ(findResource(resourcesOf(build(big, quizWithPictures(2))), ResourceName::fromText("IMG"), 403), nullptr);
}

// The relocation block may move to a new RVA and offset, but its size and bytes must be unchanged
// and it must end up in .reloc. Templates without relocations are skipped.
TEST_P(TemplateTest, BaseRelocationsMoveWithTheirDirectory) {
    PeImage pe, out;
    std::string reason;
    ASSERT_TRUE(readPeImage(original_.data(), original_.size(), pe, reason));
    PeDataDirectory relocs = pe.directory(PeDirectoryBaseReloc);
    if (relocs.size == 0) GTEST_SKIP() << "template without base relocations";
    std::vector<uint8_t> built = build(original_, quizWithPictures(5));
    ASSERT_TRUE(readPeImage(built.data(), built.size(), out, reason));
    PeDataDirectory moved = out.directory(PeDirectoryBaseReloc);
    EXPECT_EQ(moved.size, relocs.size);
    uint32_t from = 0, to = 0;
    ASSERT_TRUE(peRvaToOffset(pe, original_.size(), relocs.rva, relocs.size, from));
    ASSERT_TRUE(peRvaToOffset(out, built.size(), moved.rva, moved.size, to));
    EXPECT_TRUE(std::equal(original_.begin() + from, original_.begin() + from + relocs.size, built.begin() + to));
    EXPECT_EQ(out.sections[out.sectionOf(moved.rva)].name, ".reloc");
}

// Appends 64 bytes and points the security directory entry at them. Each entry is 8 bytes, the
// address followed by the size, and for this directory the address is a file offset. The build
// must fail, the reason must mention signing, and out must stay empty.
TEST_P(TemplateTest, RefusesASignedTemplate) {
    PeImage pe;
    std::string reason;
    ASSERT_TRUE(readPeImage(original_.data(), original_.size(), pe, reason));
    std::vector<uint8_t> signedImage = original_;
    std::vector<uint8_t> certificate(64, 0xAB);
    uint32_t at = static_cast<uint32_t>(signedImage.size());
    signedImage.insert(signedImage.end(), certificate.begin(), certificate.end());
    putU32(signedImage, pe.directoryOffset + 8 * PeDirectorySecurity, at);
    putU32(signedImage, pe.directoryOffset + 8 * PeDirectorySecurity + 4, 64);
    std::vector<uint8_t> out;
    EXPECT_FALSE(buildQuizImage(signedImage, quizWithPictures(1), out, reason));
    EXPECT_NE(reason.find("sign"), std::string::npos) << reason;
    EXPECT_TRUE(out.empty());
}

// Starts from a built image because the check needs a section after the resources. Renaming the
// last section's header makes it an unknown section placed after .rsrc, and a rebuild must refuse
// it. The name is the first 8 bytes of the header.
TEST_P(TemplateTest, RefusesAResourceSectionFollowedByAnotherSection) {
    PeImage pe;
    std::string reason;
    std::vector<uint8_t> image = build(original_, quizWithPictures(1));
    ASSERT_TRUE(readPeImage(image.data(), image.size(), pe, reason));
    if (pe.sections.back().name != ".reloc") GTEST_SKIP() << "no section after the resources";
    // Renamed, the last section is no longer known to hold only relocations.
    uint32_t header = pe.sectionTableOffset + (static_cast<uint32_t>(pe.sections.size()) - 1) * PeSectionHeaderSize;
    std::memcpy(image.data() + header, ".other\0\0", 8);
    std::vector<uint8_t> out;
    EXPECT_FALSE(buildQuizImage(image, quizWithPictures(1), out, reason));
    EXPECT_NE(reason.find("pas en fin d'image"), std::string::npos) << reason;
}

// Each TemplateTest runs on all three templates.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateTest, ::testing::Values("synthetic", "tiny", "player"));

TEST(PeReader, DamagedImagesAreRefusedWithoutReadingOutside) {
    std::vector<uint8_t> good = syntheticPe(syntheticTemplateResources());
    PeImage pe;
    std::string reason;
    ASSERT_TRUE(readPeImage(good.data(), good.size(), pe, reason));
    // The four-byte PE signature sits just before the file header.
    uint32_t peOffset = pe.fileHeaderOffset - 4;
    struct Damage {
        const char* name;
        std::size_t keep;  // bytes kept (the file is cut there)
        std::size_t at;    // byte changed, or SIZE_MAX
        uint8_t value;
    };
    // Each damage either cuts the file after keep bytes or changes the byte at at. At 0x3F, the
    // high byte of the PE header offset stored at 0x3C, 0x7F pushes that offset far past the end
    // of the file. For "no sections", the 16-bit section count at file header +2 needs both bytes
    // zeroed, which the loop does.
    const Damage damages[] = {
        {"empty", 0, SIZE_MAX, 0},
        {"cut in the DOS header", 0x3C, SIZE_MAX, 0},
        {"cut in the PE header", peOffset + 10, SIZE_MAX, 0},
        {"cut in the section table", pe.sectionTableOffset + 50, SIZE_MAX, 0},
        {"cut in the last section", good.size() - 10, SIZE_MAX, 0},
        {"no MZ", good.size(), 0, 'X'},
        {"no PE signature", good.size(), peOffset, 'X'},
        {"PE header offset far away", good.size(), 0x3F, 0x7F},
        {"unknown optional header", good.size(), pe.optionalHeaderOffset, 0x99},
        {"no sections", good.size(), pe.fileHeaderOffset + 2, 0},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(d.keep));
        if (d.at != SIZE_MAX) bad[d.at] = d.value;
        // Clears the count's second byte, which one Damage field cannot express.
        if (d.name == std::string("no sections")) bad[d.at + 1] = 0;
        PeImage damaged;
        EXPECT_FALSE(readPeImage(bad.data(), bad.size(), damaged, reason)) << d.name;
        // A refusal must always give a reason, even for an empty file.
        EXPECT_FALSE(reason.empty()) << d.name;
    }
}

// The root resource directory has a 16-byte header whose id-entry count sits at offset 14, and its
// first entry follows at 16. In that entry's second field, the high bit marks a subdirectory and
// the low bits give its offset within the section.
TEST(PeReader, ALoopingOrOversizedResourceDirectoryIsRefused) {
    std::vector<uint8_t> image = syntheticPe(syntheticTemplateResources());
    PeImage pe;
    std::string reason;
    ASSERT_TRUE(readPeImage(image.data(), image.size(), pe, reason));
    uint32_t root = 0;
    ASSERT_TRUE(peRvaToOffset(pe, image.size(), pe.directory(PeDirectoryResource).rva, 16, root));
    ResourceList list;
    std::vector<uint8_t> tooMany = image;
    putU16(tooMany, root + 14, 0xFFFF);  // far more entries than the section holds
    EXPECT_FALSE(readResources(tooMany.data(), tooMany.size(), pe, list, reason));
    std::vector<uint8_t> loop = image;
    // High bit set with offset 0 makes the first type's subdirectory the root itself, so a reader
    // that follows it without a guard would recurse forever.
    putU32(loop, root + 16 + 4, 0x80000000u);  // the first type points back at the root
    EXPECT_FALSE(readResources(loop.data(), loop.size(), pe, list, reason));
}

// Order-independent: a shuffled list must serialise to the same bytes. In the root header, bytes
// 12–13 count the named entries and bytes 14–15 the id entries, so the two named types and type 5
// give 2 and 1.
TEST(ResourceSerialisation, IsAPureFunctionOfTheListAndTheAddress) {
    ResourceList list = {
        {ResourceName::fromText("PATCH"), ResourceName::fromId(105), 0, 0, bytesOf("b")},
        {ResourceName::fromId(5), ResourceName::fromId(1001), 1033, 0, bytesOf("dialog")},
        {ResourceName::fromText("IMG"), ResourceName::fromId(401), 0, 0, bytesOf("pic")},
        {ResourceName::fromText("PATCH"), ResourceName::fromId(104), 0, 0, bytesOf("a")},
    };
    ResourceList shuffled = {list[2], list[0], list[3], list[1]};
    EXPECT_EQ(serializeResources(list, 0x5000), serializeResources(shuffled, 0x5000));
    std::vector<uint8_t> bytes = serializeResources(list, 0x5000);
    // Root: two named types ("IMG" before "PATCH") and one numbered type.
    EXPECT_EQ(bytes[12] | (bytes[13] << 8), 2);
    EXPECT_EQ(bytes[14] | (bytes[15] << 8), 1);
}

// The plan alone, on images made here: where each part goes, and what it refuses.
TEST(PeLayoutPlan, PutsTheResourcesLastAndMovesRelocationsAndOverlayBehindThem) {
    const std::vector<uint8_t> overlay(100, 0x5A);
    // The synthetic image here is built with the option that gives it relocations and with a
    // 100-byte overlay appended.
    const std::vector<uint8_t> image = syntheticPe(syntheticTemplateResources(), {true, overlay});
    PeImage pe;
    std::string reason;
    ASSERT_TRUE(readPeImage(image.data(), image.size(), pe, reason)) << reason;
    const ResourceList resources = {
        {ResourceName::fromText("PATCH"), ResourceName::fromId(104), 0, 0, std::vector<uint8_t>(10000, 7)}};
    PeLayoutPlan plan;
    ASSERT_TRUE(planResourceLayout(pe, image.size(), resources, plan, reason)) << reason;
    // Only .text is copied as it stands. The resource section takes the place of the old .rsrc at
    // 0x2000 and at its file offset.
    EXPECT_EQ(plan.keptSections, 1);  // .text stays; .rsrc and .reloc are rewritten
    EXPECT_EQ(plan.resources.virtualAddress, 0x2000u);
    EXPECT_EQ(plan.resources.rawOffset, pe.sections[1].rawOffset);
    ASSERT_TRUE(plan.movesRelocations);
    // Relocations come next, at the resources' virtual size rounded up to 0x1000: a virtual size
    // of 0x2800 would put them at 0x2000 + 0x3000 = 0x5000. In the file they follow the resources'
    // raw bytes directly.
    EXPECT_EQ(plan.relocations.virtualAddress, 0x2000u + (plan.resources.virtualSize + 0xFFFu) / 0x1000u * 0x1000u);
    EXPECT_EQ(plan.relocations.rawOffset, uint64_t(plan.resources.rawOffset) + plan.resources.rawSize);
    EXPECT_EQ(plan.relocationDirectoryRva, plan.relocations.virtualAddress);
    // The three copies are the headers with code, the relocations, and the overlay. The overlay is
    // taken from the end of the original and placed so that it ends at the new file size.
    ASSERT_EQ(plan.copies.size(), 3u);  // headers and code, relocations, overlay
    EXPECT_EQ(plan.copies[2].to + plan.copies[2].size, plan.fileSize);
    EXPECT_EQ(plan.copies[2].from, image.size() - overlay.size());

    // Written by the plan, the image reads back with the same resources and the overlay last;
    // the data written are let go of.
    ResourceList emitted = resources;
    // A copy of the list is passed because emitImage empties the data it writes.
    std::vector<uint8_t> written = emitImage(image, pe, plan, emitted);
    EXPECT_TRUE(emitted[0].data.empty());
    ASSERT_EQ(written.size(), plan.fileSize);
    EXPECT_TRUE(
        std::equal(overlay.begin(), overlay.end(), written.end() - static_cast<std::ptrdiff_t>(overlay.size())));
    ResourceList back;
    PeImage again;
    ASSERT_TRUE(readPeImage(written.data(), written.size(), again, reason)) << reason;
    ASSERT_TRUE(readResources(written.data(), written.size(), again, back, reason)) << reason;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].data, resources[0].data);
    // Reading the written image back checks that the plan's headers, resource tree and checksum
    // agree.
    EXPECT_EQ(again.checksum, peChecksum(written.data(), written.size(), again.checksumOffset()));
}

// Two plans from the same input must emit identical bytes. The resource section must equal
// serializeResources at the planned address, with its size equal to the planned virtual size.
TEST(PeLayoutPlan, IsAFunctionOfTheImageAndTheResources) {
    const std::vector<uint8_t> image = syntheticPe(syntheticTemplateResources());
    PeImage pe;
    std::string reason;
    ASSERT_TRUE(readPeImage(image.data(), image.size(), pe, reason));
    const ResourceList resources = syntheticTemplateResources();
    PeLayoutPlan first, second;
    ASSERT_TRUE(planResourceLayout(pe, image.size(), resources, first, reason));
    ASSERT_TRUE(planResourceLayout(pe, image.size(), resources, second, reason));
    ResourceList once = resources, twice = resources;
    const std::vector<uint8_t> written = emitImage(image, pe, first, once);
    EXPECT_EQ(written, emitImage(image, pe, second, twice));
    // The section holds exactly what serialising the list gives.
    const std::vector<uint8_t> section = serializeResources(resources, first.resources.virtualAddress);
    ASSERT_EQ(section.size(), first.resources.virtualSize);
    EXPECT_TRUE(std::equal(section.begin(), section.end(), written.begin() + first.resources.rawOffset));
}

TEST(PeLayoutPlan, RefusesImagesItCannotRewriteSafely) {
    const ResourceList resources = syntheticTemplateResources();
    std::string reason;
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        const char* reasonPart;
    };
    // Renamed, the section after the resources is no longer known to hold only relocations.
    std::vector<uint8_t> notLast = syntheticPe(resources);
    std::memcpy(notLast.data() + 0x84 + 20 + 240 + 2 * PeSectionHeaderSize, ".other\0\0", 8);
    std::vector<uint8_t> symbols = syntheticPe(resources);
    // PointerToSymbolTable is at file header +8. Making it nonzero declares COFF symbols, which
    // the plan must refuse.
    putU32(symbols, 0x84 + 8, 0x1234);
    std::vector<uint8_t> signedImage = syntheticPe(resources);
    // In this optional header the data directories start at +112. This sets the size of the
    // security entry to 64, so the image counts as signed.
    putU32(signedImage, 0x84 + 20 + 112 + 8 * PeDirectorySecurity + 4, 64);
    const Case cases[] = {
        {"resources followed by another section", notLast, "pas en fin d'image"},
        {"COFF symbols", symbols, "symboles"},
        {"signed", signedImage, "sign"},
    };
    // Each image must still parse as a PE image; only the layout plan refuses it, and its reason
    // must contain the expected French fragment.
    for (const Case& c : cases) {
        PeImage pe;
        ASSERT_TRUE(readPeImage(c.image.data(), c.image.size(), pe, reason)) << c.name << ": " << reason;
        PeLayoutPlan plan;
        EXPECT_FALSE(planResourceLayout(pe, c.image.size(), resources, plan, reason)) << c.name;
        EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.name << ": " << reason;
    }
}

}  // namespace
