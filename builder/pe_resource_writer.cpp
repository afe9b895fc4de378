/*
 * Rewrites a parsed PE template so that a newly laid-out resource section is its last section, in
 * two passes. planResourceLayout, with chooseTail, decides which trailing sections are dropped and
 * refuses images it cannot rewrite. It records the new section headers, header sizes and a list of
 * byte ranges to copy from the template. streamImage then produces the file front to back: the
 * first copied range passes through patchHeaders, the resource directory and data follow at their
 * planned offsets, then the moved relocations and any overlay, with zero padding between them and
 * a running checksum. emitImage and writeImageWithResources collect that stream in memory and
 * store the checksum.
 */
#include "builder/pe_resource_writer.h"

#include <algorithm>
#include <cstring>

#include "builder/byte_reader.h"

namespace {

constexpr uint32_t ResourceSectionCharacteristics = 0x40000040;  // initialised data, readable
// The flag alone, tested on kept sections when SizeOfInitializedData is rebuilt.
constexpr uint32_t InitializedData = 0x00000040;
constexpr char ResourceSectionName[] = ".rsrc";
constexpr char RelocSectionName[] = ".reloc";

// Rounds up to a multiple of alignment: 0x5A30 with an alignment of 0x200 gives 0x5C00.
uint64_t alignUp(uint64_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

bool fail(std::string& reason, const std::string& text) {
    reason = text;
    return false;
}

// Zeroes all 40 bytes first, so the fields not set here (relocation and line-number pointers and
// counts) and the name's padding are zero; a name longer than 8 characters is cut.
void writeSectionHeader(std::vector<uint8_t>& out, uint32_t at, const PeSection& s) {
    std::fill(out.begin() + at, out.begin() + at + PeSectionHeaderSize, 0);
    std::memcpy(out.data() + at, s.name.data(), std::min<std::size_t>(s.name.size(), 8));
    putU32(out, at + 8, s.virtualSize);
    putU32(out, at + 12, s.virtualAddress);
    putU32(out, at + 16, s.rawSize);
    putU32(out, at + 20, s.rawOffset);
    putU32(out, at + 36, s.characteristics);
}

// Which sections are rewritten: the trailing run made of the resource section
// and a relocation section. Sets keptSections and, when one must move, the
// relocation section's index.
bool chooseTail(const PeImage& pe, PeLayoutPlan& plan, int& reloc, std::string& reason) {
    const PeDataDirectory rsrcDir = pe.directory(PeDirectoryResource);
    const PeDataDirectory relocDir = pe.directory(PeDirectoryBaseReloc);
    // A directory is present when its size is non-zero, whatever its RVA; an absent one maps to
    // section -1.
    const int rsrc = rsrcDir.size ? pe.sectionOf(rsrcDir.rva) : -1;
    reloc = relocDir.size ? pe.sectionOf(relocDir.rva) : -1;
    if (rsrcDir.size && rsrc < 0) return fail(reason, "répertoire de ressources hors des sections");
    // Only a section that holds nothing but base relocations can be moved.
    if (reloc >= 0 && (pe.sections[reloc].name != RelocSectionName || reloc == rsrc)) reloc = -1;

    const int sectionCount = static_cast<int>(pe.sections.size());
    // Walks back over trailing sections that are the resource or movable relocation section:
    // [.text, .data, .rsrc, .reloc] stops at 2, and [.text, .reloc, .rsrc] stops at 1, so the
    // relocations move too.
    int tail = sectionCount;
    while (tail > 0 && (tail - 1 == rsrc || tail - 1 == reloc)) --tail;
    // For [.text, .rsrc, .data] the walk stops at once with tail 3, rsrc 1 is below it, and the
    // image is refused.
    if (rsrc >= 0 && rsrc < tail)
        return fail(reason, "la section des ressources n'est pas en fin d'image (suivie de « " +
                                pe.sections[rsrc + 1].name + " ») : ce lecteur ne peut pas être modifié");
    // Every section is resource or relocation data, so nothing would be kept before the new
    // section.
    if (tail == 0) return fail(reason, "image sans section de code");
    // No other data directory may point into a section about to be dropped, or its contents would
    // be lost. The security entry is skipped because planResourceLayout has already refused a
    // non-zero one, and its address is a file offset, not an RVA.
    for (int i = 0; i < static_cast<int>(pe.directories.size()); ++i) {
        if (i == PeDirectoryResource || i == PeDirectoryBaseReloc || i == PeDirectorySecurity) continue;
        const int holder = pe.directories[i].size ? pe.sectionOf(pe.directories[i].rva) : -1;
        if (holder >= tail)
            return fail(reason,
                        "la section « " + pe.sections[holder].name + " » contient d'autres données que des ressources");
    }
    // A .reloc section before the tail is copied in place with the kept sections, so nothing
    // moves.
    if (reloc < tail) reloc = -1;
    // The whole relocation directory must lie inside the section, because the moved section keeps
    // the directory's offset from its start.
    if (reloc >= 0 && (relocDir.rva < pe.sections[reloc].virtualAddress ||
                       uint64_t(relocDir.rva) + relocDir.size > pe.sections[reloc].virtualEnd()))
        return fail(reason, "relocations hors de leur section");
    plan.keptSections = tail;
    plan.oldSectionCount = sectionCount;
    return true;
}

}  // namespace

bool planResourceLayout(const PeImage& pe, std::size_t imageSize, const ResourceList& resources, PeLayoutPlan& plan,
                        std::string& reason) {
    if (pe.directory(PeDirectorySecurity).size != 0)
        return fail(reason,
                    "le lecteur est signé : le modifier casserait sa signature (utilisez un lecteur non signé)");
    if (pe.symbolTablePointer != 0)
        return fail(reason, "le lecteur contient une table de symboles COFF (liez-le avec -s)");
    // The resource directory entry must exist in the optional header, because patchHeaders
    // overwrites it in place.
    if (pe.directories.size() <= PeDirectoryResource) return fail(reason, "pas de répertoire pour les ressources");

    // Everything goes into a local plan that is moved into `plan` only once complete, so a refusal
    // leaves `plan` unchanged.
    PeLayoutPlan p;
    int reloc = -1;
    if (!chooseTail(pe, p, reloc, reason)) return false;
    const int tail = p.keptSections;

    // Where the kept sections end, in memory and in the file.
    // Nothing goes below the headers' page, even after degenerate sections.
    uint64_t keptVirtualEnd = alignUp(pe.sizeOfHeaders, pe.sectionAlignment);
    // fileDataEnd covers every section, dropped ones included, so only bytes past all section data
    // count as overlay; a section without raw data adds nothing.
    uint64_t keptRawEnd = pe.sizeOfHeaders, fileDataEnd = pe.sizeOfHeaders;
    for (int i = 0; i < p.oldSectionCount; ++i) {
        const PeSection& s = pe.sections[i];
        const uint64_t rawEnd = s.rawSize ? static_cast<uint64_t>(s.rawOffset) + s.rawSize : 0;
        fileDataEnd = std::max(fileDataEnd, rawEnd);
        if (i < tail) {
            keptVirtualEnd = std::max(keptVirtualEnd, alignUp(s.virtualEnd(), pe.sectionAlignment));
            keptRawEnd = std::max(keptRawEnd, rawEnd);
        } else if (s.rawSize) {
            for (int k = 0; k < tail; ++k)
                if (pe.sections[k].rawSize && pe.sections[k].rawOffset + uint64_t(pe.sections[k].rawSize) > s.rawOffset)
                    return fail(reason, "les données des sections ne sont pas dans l'ordre attendu");
        }
    }

    p.movesRelocations = reloc >= 0;
    // One header per kept section, one for resources and one for moved relocations: 4 sections
    // with .rsrc and .reloc dropped give 2 + 1 + 1 = 4.
    const int newCount = tail + 1 + (p.movesRelocations ? 1 : 0);
    const uint64_t tableEnd = pe.sectionTableOffset + uint64_t(newCount) * PeSectionHeaderSize;
    uint32_t firstRaw = UINT32_MAX;
    for (const PeSection& s : pe.sections)
        if (s.rawSize) firstRaw = std::min(firstRaw, s.rawOffset);
    // Section data are never shifted to make room, so the table must end inside the headers and
    // before the first raw data. A table at 0x178 with 4 headers ends at 0x218.
    if (tableEnd > pe.sizeOfHeaders || tableEnd > firstRaw)
        return fail(reason, "pas de place pour une section de plus dans l'en-tête du lecteur");
    // Half the 32-bit range keeps the uint32 cast of the new address exact with room left for the
    // new sections; keptRawEnd cannot pass the template's end, because the first copy reads that
    // many bytes from it.
    if (keptVirtualEnd > UINT32_MAX / 2 || keptRawEnd > imageSize) return fail(reason, "sections PE incohérentes");

    p.resources.name = ResourceSectionName;
    p.resources.virtualAddress = static_cast<uint32_t>(keptVirtualEnd);
    uint64_t dataSize = 0;
    // Each resource's data is counted rounded up to 8 bytes, so 13 bytes count as 16.
    for (const ResourceEntry& r : resources) dataSize += alignUp(r.data.size(), 8);
    if (dataSize > UINT32_MAX / 2) return fail(reason, "ressources trop volumineuses pour un exécutable");
    // The layout is given the section's address, and its total size becomes the section's virtual
    // size.
    p.resourceLayout = layoutResources(resources, p.resources.virtualAddress);
    p.resources.virtualSize = p.resourceLayout.size;
    // Offset and size are file-aligned; the gap between keptRawEnd and this offset is filled with
    // zeros by streamImage's padding.
    p.resources.rawOffset = static_cast<uint32_t>(alignUp(keptRawEnd, pe.fileAlignment));
    p.resources.rawSize = static_cast<uint32_t>(alignUp(p.resourceLayout.size, pe.fileAlignment));
    p.resources.characteristics = ResourceSectionCharacteristics;

    // imageEnd and fileEnd track the next free address and file offset as each new section is
    // appended; fileEnd is already file-aligned.
    uint64_t imageEnd = alignUp(uint64_t(p.resources.virtualAddress) + p.resources.virtualSize, pe.sectionAlignment);
    uint64_t fileEnd = uint64_t(p.resources.rawOffset) + p.resources.rawSize;
    // Headers and kept sections stay at unchanged offsets; streamImage treats this copy, the one
    // with destination 0, as the part it patches.
    p.copies.push_back({0, 0, keptRawEnd});
    if (p.movesRelocations) {
        const PeSection& old = pe.sections[reloc];
        // The moved section keeps its old name, sizes and characteristics; only its address and
        // file offset change, and its raw data are copied unchanged.
        p.relocations = old;
        p.relocations.virtualAddress = static_cast<uint32_t>(imageEnd);
        p.relocations.rawOffset = static_cast<uint32_t>(fileEnd);
        // The directory keeps its offset inside the section: a section at 0x9000 holding the
        // directory at 0x9010, moved to 0xC000, gives 0xC010.
        p.relocationDirectoryRva =
            p.relocations.virtualAddress + (pe.directory(PeDirectoryBaseReloc).rva - old.virtualAddress);
        p.copies.push_back({old.rawOffset, fileEnd, old.rawSize});
        imageEnd = alignUp(uint64_t(p.relocations.virtualAddress) + p.relocations.virtualSize, pe.sectionAlignment);
        fileEnd += p.relocations.rawSize;
    }
    // Whatever followed the sections in the file (an overlay) stays at the end.
    const uint64_t overlay = imageSize > fileDataEnd ? imageSize - fileDataEnd : 0;
    // Both limits are checked in 64 bits before the casts below narrow them.
    if (imageEnd > UINT32_MAX || fileEnd + overlay > UINT32_MAX)
        return fail(reason, "exécutable trop volumineux (plus de 4 Go)");
    // The overlay starts where the template's section data ended, and is written right after the
    // new sections.
    if (overlay) p.copies.push_back({imageSize - overlay, fileEnd, overlay});
    p.fileSize = fileEnd + overlay;
    p.sizeOfImage = static_cast<uint32_t>(imageEnd);

    // Rebuilt from the kept sections flagged as initialised data, plus both new sections' raw
    // sizes; dropped sections no longer count.
    uint64_t initialized = 0;
    for (int i = 0; i < tail; ++i)
        if (pe.sections[i].characteristics & InitializedData) initialized += pe.sections[i].rawSize;
    initialized += p.resources.rawSize + (p.movesRelocations ? p.relocations.rawSize : 0);
    p.sizeOfInitializedData = static_cast<uint32_t>(initialized);

    plan = std::move(p);
    return true;
}

namespace {

// The headers as the plan makes them: the section table, the sizes and the
// resource directory's place, the checksum field zero. `head` holds at
// least the template's headers.
void patchHeaders(std::vector<uint8_t>& head, const PeImage& pe, const PeLayoutPlan& plan) {
    // Section table: the kept headers are already in place.
    for (int i = plan.keptSections; i < plan.oldSectionCount; ++i) {
        // Dropped slots are zeroed, then the new headers overwrite the first slots after the kept
        // ones; any slot past the new count stays zero.
        const uint32_t at = pe.sectionTableOffset + i * PeSectionHeaderSize;
        std::fill(head.begin() + at, head.begin() + at + PeSectionHeaderSize, 0);
    }
    // `head` reaches past the new table because planResourceLayout required tableEnd ≤
    // sizeOfHeaders ≤ keptRawEnd, the first copy's length.
    const uint32_t firstNew = pe.sectionTableOffset + plan.keptSections * PeSectionHeaderSize;
    writeSectionHeader(head, firstNew, plan.resources);
    if (plan.movesRelocations) writeSectionHeader(head, firstNew + PeSectionHeaderSize, plan.relocations);
    const int newCount = plan.keptSections + 1 + (plan.movesRelocations ? 1 : 0);
    putU16(head, pe.numberOfSectionsOffset(), static_cast<uint16_t>(newCount));
    putU32(head, pe.sizeOfImageOffset(), plan.sizeOfImage);
    putU32(head, pe.sizeOfInitializedDataOffset(), plan.sizeOfInitializedData);

    // Each data directory entry is 8 bytes, an RVA then a size; the relocation entry keeps its
    // size because the section moves whole.
    putU32(head, pe.directoryOffset + 8 * PeDirectoryResource, plan.resources.virtualAddress);
    putU32(head, pe.directoryOffset + 8 * PeDirectoryResource + 4, plan.resources.virtualSize);
    if (plan.movesRelocations) putU32(head, pe.directoryOffset + 8 * PeDirectoryBaseReloc, plan.relocationDirectoryRva);
    // The checksum is taken over these bytes with the field zero, as PeChecksum expects; emitImage
    // stores the real value afterwards.
    putU32(head, pe.checksumOffset(), 0);
}

}  // namespace

bool streamImage(const std::vector<uint8_t>& image, const PeImage& pe, const PeLayoutPlan& plan,
                 ResourceList& resources, const ImageSink& sink, uint32_t& checksum) {
    PeChecksum sum;
    uint64_t at = 0;
    // The only way bytes leave: each passes through the checksum and advances `at`, the offset in
    // the new file, before reaching the sink.
    auto put = [&](const uint8_t* bytes, std::size_t size) {
        sum.add(bytes, size);
        at += size;
        return sink(bytes, size);
    };
    // Fills with zeros up to `to` in chunks of at most 4096 bytes; when `at` is already at or past
    // `to` it writes nothing, so everything must be emitted in ascending offset order.
    auto padTo = [&](uint64_t to) {
        static const uint8_t Zeros[4096] = {};
        while (at < to)
            if (!put(Zeros, static_cast<std::size_t>(std::min<uint64_t>(to - at, sizeof Zeros)))) return false;
        return true;
    };
    std::vector<PeCopy> copies = plan.copies;
    // Sorting by destination puts the patched first part (destination 0) first and lets the loops
    // below keep file order around the resource section.
    std::sort(copies.begin(), copies.end(), [](const PeCopy& a, const PeCopy& b) { return a.to < b.to; });
    // The first part, the headers and the kept sections, is patched on its way.
    std::vector<uint8_t> head(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(copies.front().size));
    patchHeaders(head, pe, plan);
    if (!put(head.data(), head.size())) return false;
    // `next` is shared by both loops: copies landing before the resource section go first, and the
    // rest (moved relocations, overlay) go after it.
    std::size_t next = 1;
    auto copyFromTemplate = [&](const PeCopy& c) {
        return padTo(c.to) && put(image.data() + c.from, static_cast<std::size_t>(c.size));
    };
    for (; next < copies.size() && copies[next].to < plan.resources.rawOffset; ++next)
        if (!copyFromTemplate(copies[next])) return false;
    const ResourceLayout& layout = plan.resourceLayout;
    if (!padTo(plan.resources.rawOffset) || !put(layout.directory.data(), layout.directory.size())) return false;
    for (std::size_t i = 0; i < layout.order.size(); ++i) {
        // Data go in layout order, each padded out to its planned offset from the section start.
        std::vector<uint8_t>& data = resources[layout.order[i]].data;
        if (!padTo(uint64_t(plan.resources.rawOffset) + layout.dataOffsets[i]) || !put(data.data(), data.size()))
            return false;
        // Swapping with an empty vector releases the buffer's memory at once; clear() alone would
        // keep its capacity.
        std::vector<uint8_t>().swap(data);
    }
    // Pads to the section's file-aligned end before the copies that follow it.
    if (!padTo(uint64_t(plan.resources.rawOffset) + plan.resources.rawSize)) return false;
    for (; next < copies.size(); ++next)
        if (!copyFromTemplate(copies[next])) return false;
    // Reaches the planned size even when nothing follows the resources.
    if (!padTo(plan.fileSize)) return false;
    checksum = sum.value();
    return true;
}

std::vector<uint8_t> emitImage(const std::vector<uint8_t>& image, const PeImage& pe, const PeLayoutPlan& plan,
                               ResourceList& resources) {
    // Reserved room is given by the system as it is filled.
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(plan.fileSize));
    uint32_t checksum = 0;
    // The sink always accepts, so streamImage cannot stop early and its result is not needed.
    streamImage(
        image, pe, plan, resources,
        [&out](const uint8_t* bytes, std::size_t size) {
            out.insert(out.end(), bytes, bytes + size);
            return true;
        },
        checksum);
    // Written after streaming, so the sum was taken with the field at zero, as peChecksum computes
    // it over the finished file.
    putU32(out, pe.checksumOffset(), checksum);
    return out;
}

// `resources` is taken by value, so emitImage may free each data buffer without touching the
// caller's list.
bool writeImageWithResources(const std::vector<uint8_t>& image, const PeImage& pe, ResourceList resources,
                             std::vector<uint8_t>& out, std::string& reason) {
    PeLayoutPlan plan;
    if (!planResourceLayout(pe, image.size(), resources, plan, reason)) return false;
    out = emitImage(image, pe, plan, resources);
    return true;
}
