/*
 * Reads a Windows PE header from a byte buffer into PeImage, refusing any image whose headers,
 * directories or sections run past the file or into each other, and computes the PE checksum.
 * readPeImage must succeed before peRvaToOffset can map an address, which it does through
 * sectionOf. PeChecksum sums bytes as 16-bit words over several add calls, carrying an odd byte
 * from one call to the next.
 */
#include "builder/pe_image.h"

#include <algorithm>

#include "builder/byte_reader.h"

namespace {

constexpr uint16_t DosMagic = 0x5A4D;     // "MZ"
constexpr uint32_t PeSignature = 0x4550;  // "PE\0\0"
// Optional-header magic values for 32-bit and 64-bit images.
constexpr uint16_t Pe32Magic = 0x10B;
constexpr uint16_t Pe32PlusMagic = 0x20B;
// At most this many data directories are read, whatever the header claims.
constexpr uint32_t MaxDirectories = 16;
constexpr uint16_t MaxSections = 96;

// Sets the reason and returns false, so each failing check is a single return.
bool fail(std::string& reason, const char* text) {
    reason = text;
    return false;
}

}  // namespace

// The first section holding the RVA, or -1 when none does.
int PeImage::sectionOf(uint32_t rva) const {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].containsRva(rva)) return static_cast<int>(i);
    return -1;
}

bool readPeImage(const uint8_t* data, std::size_t size, PeImage& image, std::string& reason) {
    ByteReader r(data, size);
    uint16_t dosMagic = 0;
    uint32_t peOffset = 0, signature = 0;
    // The DOS header keeps the PE header's offset at 0x3C.
    if (!r.u16(0, dosMagic) || dosMagic != DosMagic || !r.u32(0x3C, peOffset))
        return fail(reason, "ce n'est pas un exécutable Windows (en-tête MZ absent)");
    if (!r.u32(peOffset, signature) || signature != PeSignature)
        return fail(reason, "ce n'est pas un exécutable Windows (signature PE absente)");

    PeImage pe;
    pe.fileHeaderOffset = peOffset + 4;
    uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    // File header fields: section count, symbol table pointer and optional header size.
    if (!r.u16(pe.fileHeaderOffset + 2, sectionCount) || !r.u32(pe.fileHeaderOffset + 8, pe.symbolTablePointer) ||
        !r.u16(pe.fileHeaderOffset + 16, optionalSize))
        return fail(reason, "en-tête PE tronqué");
    pe.optionalHeaderOffset = pe.fileHeaderOffset + 20;
    // The section table follows the optional header, whose size the file header gives.
    pe.sectionTableOffset = pe.optionalHeaderOffset + optionalSize;
    if (!r.u16(pe.optionalHeaderOffset, magic) || (magic != Pe32Magic && magic != Pe32PlusMagic))
        return fail(reason, "en-tête optionnel PE inconnu");
    pe.pe32Plus = magic == Pe32PlusMagic;
    uint32_t o = pe.optionalHeaderOffset;
    // The directory count sits 16 bytes further into a PE32+ optional header than into a PE32 one.
    pe.directoryCountOffset = o + (pe.pe32Plus ? 108 : 92);
    pe.directoryOffset = pe.directoryCountOffset + 4;
    uint32_t directoryCount = 0;
    if (!r.u32(o + 32, pe.sectionAlignment) || !r.u32(o + 36, pe.fileAlignment) || !r.u32(o + 56, pe.sizeOfImage) ||
        !r.u32(o + 60, pe.sizeOfHeaders) || !r.u32(o + 64, pe.checksum) ||
        !r.u32(pe.directoryCountOffset, directoryCount))
        return fail(reason, "en-tête optionnel PE tronqué");
    // A power of two has one bit set, so x & (x - 1) is zero: 0x200 & 0x1FF is 0.
    if (pe.fileAlignment == 0 || (pe.fileAlignment & (pe.fileAlignment - 1)) || pe.sectionAlignment == 0 ||
        (pe.sectionAlignment & (pe.sectionAlignment - 1)))
        return fail(reason, "alignements PE invalides");
    if (pe.sizeOfHeaders > size) return fail(reason, "en-tête PE plus grand que le fichier");
    // A larger count is cut down rather than refused.
    if (directoryCount > MaxDirectories) directoryCount = MaxDirectories;
    // The directories must end before the section table starts.
    if (pe.directoryOffset + 8 * directoryCount > pe.sectionTableOffset)
        return fail(reason, "répertoires de données PE hors de l'en-tête optionnel");
    for (uint32_t i = 0; i < directoryCount; ++i) {
        PeDataDirectory d;
        if (!r.u32(pe.directoryOffset + 8 * i, d.rva) || !r.u32(pe.directoryOffset + 8 * i + 4, d.size))
            return fail(reason, "répertoires de données PE tronqués");
        pe.directories.push_back(d);
    }
    if (sectionCount == 0 || sectionCount > MaxSections) return fail(reason, "nombre de sections PE invalide");
    // Widened to 64 bits so a large section count cannot wrap the sum.
    if (pe.sizeOfHeaders < pe.sectionTableOffset + uint64_t(sectionCount) * PeSectionHeaderSize)
        return fail(reason, "la table des sections déborde des en-têtes PE");
    for (uint16_t i = 0; i < sectionCount; ++i) {
        uint32_t h = pe.sectionTableOffset + i * PeSectionHeaderSize;
        if (!r.has(h, PeSectionHeaderSize)) return fail(reason, "table des sections PE tronquée");
        PeSection s;
        // A name holds up to 8 bytes and stops at the first zero.
        for (int k = 0; k < 8 && data[h + k]; ++k) s.name += static_cast<char>(data[h + k]);
        // These reads need no check, as has() above covered the whole section header.
        r.u32(h + 8, s.virtualSize);
        r.u32(h + 12, s.virtualAddress);
        r.u32(h + 16, s.rawSize);
        r.u32(h + 20, s.rawOffset);
        r.u32(h + 36, s.characteristics);
        // A section with no raw data may give any raw offset.
        if (s.rawSize && !r.has(s.rawOffset, s.rawSize))
            return fail(reason, "une section PE dépasse la fin du fichier");
        // Each section must start at or after the previous one's virtual end, which makes
        // sectionOf's first match the only one.
        if (!pe.sections.empty() && s.virtualAddress < pe.sections.back().virtualEnd())
            return fail(reason, "sections PE dans le désordre ou qui se chevauchent");
        pe.sections.push_back(s);
    }
    image = std::move(pe);
    return true;
}

bool peRvaToOffset(const PeImage& image, std::size_t fileSize, uint32_t rva, uint32_t length, uint32_t& offset) {
    if (length == 0) {  // empty data may sit right at the end of a section
        offset = 0;
        return true;
    }
    int index = image.sectionOf(rva);
    if (index < 0) return false;
    const PeSection& s = image.sections[index];
    uint32_t inSection = rva - s.virtualAddress;
    // Data must lie within the section's raw bytes: with a raw size of 0x200 and an RVA 0x1F0 into
    // the section, 0x20 bytes are refused, as only 0x10 remain.
    if (inSection > s.rawSize || length > s.rawSize - inSection) return false;
    // Summed in 64 bits so the file-size test cannot wrap.
    uint64_t end = static_cast<uint64_t>(s.rawOffset) + inSection + length;
    if (end > fileSize) return false;
    offset = s.rawOffset + inSection;
    return true;
}

uint32_t peChecksum(const uint8_t* data, std::size_t size, uint32_t checksumOffset) {
    static const uint8_t Zero[4] = {};
    PeChecksum checksum;
    // The checksum field's four bytes are summed as zeros; both bounds are clamped so a file too
    // short to hold the field still gets a sum.
    const std::size_t field = std::min<std::size_t>(checksumOffset, size);
    const std::size_t after = std::min<std::size_t>(field + sizeof Zero, size);
    checksum.add(data, field);
    checksum.add(Zero, after - field);
    checksum.add(data + after, size - after);
    return checksum.value();
}

void PeChecksum::add(const uint8_t* bytes, std::size_t size) {
    std::size_t i = 0;
    // A byte left from the previous add becomes the low half of a word whose high half is this
    // call's first byte.
    if (pending_ >= 0 && size > 0) {
        sum_ += static_cast<uint32_t>(pending_ | bytes[0] << 8);
        // Folds the carry back in: 0xFFFF + 0x0002 gives 0x10001, which folds to 0x0002.
        sum_ = (sum_ & 0xFFFF) + (sum_ >> 16);
        pending_ = -1;
        i = 1;
    }
    for (; i + 1 < size; i += 2) {
        sum_ += static_cast<uint32_t>(bytes[i] | bytes[i + 1] << 8);
        sum_ = (sum_ & 0xFFFF) + (sum_ >> 16);
    }
    // An odd last byte waits for the next call.
    if (i < size) pending_ = bytes[i];
    size_ += size;
}

uint32_t PeChecksum::value() const {
    uint64_t sum = sum_;
    if (pending_ >= 0) {
        // A final odd byte counts as a word whose high byte is zero.
        sum += static_cast<uint64_t>(pending_);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    // The total byte count is added last, as the PE checksum requires.
    return static_cast<uint32_t>(sum + size_);
}
