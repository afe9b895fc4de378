/*
 * Builds a minimal 64-bit PE image in memory from a resource list, laid out as headers, then
 * `.text`, `.rsrc` and an optional `.reloc` section, each padded to the file alignment.
 * `serializeResources` encodes the resource section for its fixed address 0x2000. The section
 * table, data directories and image size are filled as the sections are placed. The overlay is
 * appended last, and the checksum is computed after it, over the finished bytes.
 * `syntheticTemplateResources` supplies a typical resource set, including stale quiz entries that
 * a build is expected to replace.
 */
#pragma once
// A small PE32+ image made in memory, so the PE reader, the layout plan and
// the writer are tested without a mingw-built template: a code section, a
// resource section holding `resources`, and optionally a base relocation
// section after it and an overlay after the sections.

#include <cstdint>
#include <vector>

#include "builder/byte_reader.h"
#include "builder/pe_image.h"
#include "builder/resource_directory.h"

// Defaults give a relocation section, no overlay and 0x400 bytes of headers, so the first section
// starts at file offset 0x400.
struct SyntheticPeOptions {
    bool relocations = true;
    std::vector<uint8_t> overlay;  // bytes after the last section, like a signature-less installer's payload
    uint32_t sizeOfHeaders = 0x400;
};

inline std::vector<uint8_t> syntheticPe(const ResourceList& resources, const SyntheticPeOptions& options = {}) {
    constexpr uint32_t PeOffset = 0x80;
    constexpr uint32_t FileAlign = 0x200;
    constexpr uint32_t SectionAlign = 0x1000;
    // Header offsets follow one another: the file header at 0x84, the optional header at 0x98, and
    // the section table at 0x98 + 240 = 0x188.
    constexpr uint32_t FileHeader = PeOffset + 4;
    constexpr uint32_t Optional = FileHeader + 20;
    constexpr uint32_t OptionalSize = 240;
    constexpr uint32_t Table = Optional + OptionalSize;
    // Rounds up to a multiple of a, for example align(0x180, 0x200) = 0x200 and align(0x2000,
    // 0x1000) = 0x2000.
    auto align = [](uint32_t v, uint32_t a) { return (v + a - 1) / a * a; };

    struct Part {
        const char* name;
        uint32_t rva;
        uint32_t characteristics;
        std::vector<uint8_t> bytes;
    };
    std::vector<Part> parts;
    parts.push_back({".text", 0x1000, 0x60000020, std::vector<uint8_t>(0x180, 0xC3)});
    const std::vector<uint8_t> rsrc = serializeResources(resources, 0x2000);
    parts.push_back({".rsrc", 0x2000, 0x40000040, rsrc});
    // The relocation section follows the resource section on the next section boundary: a resource
    // section of 0x300 bytes puts it at 0x3000.
    const uint32_t relocRva = 0x2000 + align(static_cast<uint32_t>(rsrc.size()), SectionAlign);
    // One block of base relocations: page 0x1000, two entries.
    const std::vector<uint8_t> relocs = {0x00, 0x10, 0, 0, 12, 0, 0, 0, 0x10, 0xA0, 0x20, 0xA0};
    if (options.relocations) parts.push_back({".reloc", relocRva, 0x42000040, relocs});

    std::vector<uint8_t> image(options.sizeOfHeaders, 0);
    image[0] = 'M';
    image[1] = 'Z';
    putU32(image, 0x3C, PeOffset);
    putU32(image, PeOffset, 0x4550);
    putU16(image, FileHeader, 0x8664);
    putU16(image, FileHeader + 2, static_cast<uint16_t>(parts.size()));
    putU16(image, FileHeader + 16, OptionalSize);
    putU16(image, FileHeader + 18, 0x22);
    putU16(image, Optional, 0x20B);
    putU32(image, Optional + 16, 0x1000);  // entry point
    putU32(image, Optional + 32, SectionAlign);
    putU32(image, Optional + 36, FileAlign);
    putU32(image, Optional + 60, options.sizeOfHeaders);
    putU16(image, Optional + 68, 2);  // GUI subsystem
    putU32(image, Optional + 108, 16);
    uint32_t imageEnd = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        // Each section's raw data starts where the image currently ends, so sections are placed in
        // the order of `parts`, after the headers.
        const uint32_t rawOffset = static_cast<uint32_t>(image.size());
        const uint32_t rawSize = align(static_cast<uint32_t>(part.bytes.size()), FileAlign);
        image.resize(rawOffset + rawSize, 0);
        std::copy(part.bytes.begin(), part.bytes.end(), image.begin() + rawOffset);
        const uint32_t h = Table + static_cast<uint32_t>(i) * PeSectionHeaderSize;
        for (int k = 0; part.name[k]; ++k) image[h + k] = static_cast<uint8_t>(part.name[k]);
        putU32(image, h + 8, static_cast<uint32_t>(part.bytes.size()));
        putU32(image, h + 12, part.rva);
        putU32(image, h + 16, rawSize);
        putU32(image, h + 20, rawOffset);
        putU32(image, h + 36, part.characteristics);
        // Overwritten on each pass, so it ends as the end of the last section, which has the
        // highest address. With 0x300 bytes of resources and relocations, that is align(0x3000 +
        // 12, 0x1000) = 0x4000.
        imageEnd = align(part.rva + static_cast<uint32_t>(part.bytes.size()), SectionAlign);
    }
    const uint32_t directories = Optional + 112;
    putU32(image, directories + 8 * PeDirectoryResource, 0x2000);
    putU32(image, directories + 8 * PeDirectoryResource + 4, static_cast<uint32_t>(rsrc.size()));
    if (options.relocations) {
        putU32(image, directories + 8 * PeDirectoryBaseReloc, relocRva);
        putU32(image, directories + 8 * PeDirectoryBaseReloc + 4, static_cast<uint32_t>(relocs.size()));
    }
    putU32(image, Optional + 56, imageEnd);
    image.insert(image.end(), options.overlay.begin(), options.overlay.end());
    // Computed last, over every byte including the overlay, with the offset of the checksum field
    // passed in; any write after this leaves the stored checksum stale.
    putU32(image, Optional + 64, peChecksum(image.data(), image.size(), Optional + 64));
    return image;
}

// Resources a real player carries (a dialog, version information, a manifest)
// and a stale quiz from an earlier build.
inline ResourceList syntheticTemplateResources() {
    // Builds a byte vector from the text without its terminating zero.
    auto bytes = [](const char* text) {
        return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
    };
    return {
        {ResourceName::fromId(5), ResourceName::fromId(1001), 0, 0, bytes("dialog template")},
        {ResourceName::fromId(16), ResourceName::fromId(1), 0x40C, 1252, bytes("version information")},
        {ResourceName::fromId(24), ResourceName::fromId(1), 0x409, 0, bytes("<assembly/>")},
        {ResourceName::fromText("PATCH"), ResourceName::fromId(104), 0, 0, bytes("stale content")},
        {ResourceName::fromText("IMG"), ResourceName::fromId(499), 0, 0, bytes("stale picture")},
    };
}
