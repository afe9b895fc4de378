/*
 * Reads and writes the three-level resource directory of a PE image, keyed by type, name and
 * language. On reading, findResourcePlaces finds the section holding the directory, and
 * DirectoryReader walks its tables recursively, turning each leaf data entry into a ResourcePlace
 * with a file offset; readResources then copies each place's bytes. On writing, layoutResources
 * sorts the entries, builds root, type and name tables, assigns offsets and fills the directory
 * bytes, and serializeResources copies the data in behind them. The remaining functions edit a
 * ResourceList in place or look an entry up by type and numeric id.
 */
#include "builder/resource_directory.h"

#include <algorithm>
#include <map>

#include "builder/byte_reader.h"

namespace {

// In a name field this bit marks an offset to a string name; in a target field it marks a child
// table rather than a data entry.
constexpr uint32_t HighBit = 0x80000000u;
constexpr uint32_t DirectoryHeaderSize = 16;
constexpr uint32_t DirectoryEntrySize = 8;
constexpr uint32_t DataEntrySize = 16;
constexpr int LevelCount = 3;  // type, name, language
// Caps both the number of table visits and the number of leaves collected.
constexpr std::size_t MaxLeaves = 100000;

// Rounds up to a multiple of 8: 13 gives 16, and 16 stays 16.
uint32_t align8(uint32_t n) { return (n + 7u) & ~7u; }

// Every offset it reads is relative to the start of the directory, because `section` begins there.
// Results and the failure text go into the caller's `out` and `reason`.
struct DirectoryReader {
    ByteReader section;
    const uint8_t* file;
    std::size_t fileSize;
    const PeImage& image;
    std::vector<ResourcePlace>& out;
    std::string& reason;
    std::size_t visits = 0;  // bounds the work on a directory whose tables loop

    bool fail(const char* text) {
        reason = text;
        return false;
    }

    // A clear high bit means a numeric id, which must fit in 16 bits. Otherwise the low 31 bits
    // give the offset of a 16-bit length followed by that many UTF-16 units. For example,
    // 0x80000040 reads the length at 0x40 and the units from 0x42. The `has` check covers the
    // whole string, so the unchecked reads in the loop stay inside the section.
    bool name(uint32_t field, ResourceName& result) {
        if (!(field & HighBit)) {
            if (field > 0xFFFF) return fail("identifiant de ressource invalide");
            result = ResourceName::fromId(static_cast<uint16_t>(field));
            return true;
        }
        uint32_t at = field & ~HighBit;
        uint16_t length = 0;
        if (!section.u16(at, length) || !section.has(at + 2, 2u * length))
            return fail("nom de ressource hors de la section");
        result.isString = true;
        result.text.clear();
        for (uint16_t i = 0; i < length; ++i) {
            uint16_t unit = 0;
            section.u16(at + 2 + 2u * i, unit);
            result.text += static_cast<char16_t>(unit);
        }
        return true;
    }

    // The header holds the named and numbered entry counts at +12 and +14, and 8-byte entries
    // follow at +16. Entry i therefore sits at at + 16 + 8*i. `path` is shared across the
    // recursion: level 0 overwrites the type, level 1 the name and level 2 the language.
    bool table(uint32_t at, int level, ResourcePlace& path) {
        // Counts every call, so a table reached from several entries, or from itself, still uses
        // up the budget.
        if (++visits > MaxLeaves) return fail("trop de tables de ressources");
        uint16_t named = 0, numbered = 0;
        if (!section.u16(at + 12, named) || !section.u16(at + 14, numbered))
            return fail("table de ressources hors de la section");
        // Adding in 32 bits keeps 65535 + 65535 from wrapping.
        uint32_t count = static_cast<uint32_t>(named) + numbered;
        if (!section.has(at + DirectoryHeaderSize, count * DirectoryEntrySize))
            return fail("table de ressources hors de la section");
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t e = at + DirectoryHeaderSize + i * DirectoryEntrySize;
            uint32_t nameField = 0, target = 0;
            section.u32(e, nameField);
            section.u32(e + 4, target);
            ResourceName n;
            if (!name(nameField, n)) return false;
            bool isTable = (target & HighBit) != 0;
            if (level == 0) path.type = n;
            if (level == 1) path.name = n;
            if (level < LevelCount - 1) {
                if (!isTable) return fail("arborescence de ressources invalide");
                if (!table(target & ~HighBit, level + 1, path)) return false;
                continue;
            }
            // At the language level the target must be a data entry and the name a numeric id.
            if (isTable || n.isString) return fail("arborescence de ressources invalide");
            path.language = n.id;
            if (!leaf(target, path)) return false;
        }
        return true;
    }

    // Reads the data entry's RVA, size and code page, then maps the RVA to a file offset. The
    // mapping fails if the range lies outside the file.
    bool leaf(uint32_t at, ResourcePlace& path) {
        if (out.size() >= MaxLeaves) return fail("trop de ressources");
        uint32_t rva = 0, size = 0, codePage = 0, offset = 0;
        if (!section.u32(at, rva) || !section.u32(at + 4, size) || !section.u32(at + 8, codePage))
            return fail("entrée de ressource hors de la section");
        if (!peRvaToOffset(image, fileSize, rva, size, offset)) return fail("données de ressource hors du fichier");
        // Takes a copy, so later siblings overwriting `path` do not change places already stored.
        ResourcePlace place = path;
        place.codePage = codePage;
        place.offset = offset;
        place.size = size;
        out.push_back(std::move(place));
        return true;
    }
};

// One directory table: its entries' names and what each points to.
struct Table {
    std::vector<std::pair<ResourceName, uint32_t>> entries;  // name, index of child table or leaf
};

}  // namespace

ResourceName ResourceName::fromId(uint16_t id) {
    ResourceName n;
    n.id = id;
    return n;
}

// Widens each byte through unsigned char, so bytes of 0x80 and above become units 0x80–0xFF
// instead of being sign-extended.
ResourceName ResourceName::fromText(std::string_view ascii) {
    ResourceName n;
    n.isString = true;
    for (char c : ascii) n.text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return n;
}

bool operator==(const ResourceName& a, const ResourceName& b) {
    return a.isString == b.isString && (a.isString ? a.text == b.text : a.id == b.id);
}

// String names order before numeric ids, so each written table lists its named entries first,
// matching the header's named and numbered counts.
bool operator<(const ResourceName& a, const ResourceName& b) {
    if (a.isString != b.isString) return a.isString;
    return a.isString ? a.text < b.text : a.id < b.id;
}

// A missing or zero-size directory is not an error and yields an empty list.
bool findResourcePlaces(const uint8_t* file, std::size_t fileSize, const PeImage& image,
                        std::vector<ResourcePlace>& resources, std::string& reason) {
    resources.clear();
    PeDataDirectory dir = image.directory(PeDirectoryResource);
    if (dir.rva == 0 || dir.size == 0) return true;
    int index = image.sectionOf(dir.rva);
    if (index < 0) {
        reason = "répertoire de ressources hors des sections";
        return false;
    }
    const PeSection& s = image.sections[index];
    // This is the directory's offset within the section's raw data. A value equal to rawSize gives
    // an empty reader, and any table read then fails.
    uint32_t start = dir.rva - s.virtualAddress;
    if (start > s.rawSize) {
        reason = "répertoire de ressources hors du fichier";
        return false;
    }
    DirectoryReader reader{
        ByteReader(file + s.rawOffset + start, s.rawSize - start), file, fileSize, image, resources, reason};
    ResourcePlace path;
    return reader.table(0, 0, path);
}

bool readResources(const uint8_t* file, std::size_t fileSize, const PeImage& image, ResourceList& resources,
                   std::string& reason) {
    std::vector<ResourcePlace> places;
    resources.clear();
    if (!findResourcePlaces(file, fileSize, image, places, reason)) return false;
    // Relies on peRvaToOffset having checked offset + size against the file for every place.
    for (const ResourcePlace& p : places)
        resources.push_back(
            {p.type, p.name, p.language, p.codePage, std::vector<uint8_t>(file + p.offset, file + p.offset + p.size)});
    return true;
}

// `order` lists input indices sorted by type, name and language. The stable sort keeps duplicate
// keys in input order. The bytes are laid out as root, type tables, name tables, data entries and
// strings, padded to 8, followed by the 8-aligned data blocks.
ResourceLayout layoutResources(const ResourceList& input, uint32_t sectionRva) {
    ResourceLayout layout;
    for (std::size_t i = 0; i < input.size(); ++i) layout.order.push_back(i);
    std::stable_sort(layout.order.begin(), layout.order.end(), [&](std::size_t i, std::size_t j) {
        const ResourceEntry& a = input[i];
        const ResourceEntry& b = input[j];
        if (!(a.type == b.type)) return a.type < b.type;
        if (!(a.name == b.name)) return a.name < b.name;
        return a.language < b.language;
    });
    std::vector<const ResourceEntry*> sorted;
    for (std::size_t i : layout.order) sorted.push_back(&input[i]);

    // Tables in the order they are laid out: the root, every type table,
    // then every name table; leaves index `sorted`.
    std::vector<Table> tables(1);
    std::vector<Table> nameTables;
    std::vector<Table> typeTables;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const ResourceEntry& e = *sorted[i];
        // The list is sorted, so a new type or name starts wherever it differs from the previous
        // entry. For (A,1,en),(A,1,fr),(A,2,en),(B,1,en) this builds a root with 2 entries, 2 type
        // tables and 3 name tables.
        bool newType = i == 0 || !(sorted[i - 1]->type == e.type);
        bool newName = newType || !(sorted[i - 1]->name == e.name);
        if (newType) {
            tables[0].entries.push_back({e.type, static_cast<uint32_t>(typeTables.size())});
            typeTables.emplace_back();
        }
        if (newName) {
            typeTables.back().entries.push_back({e.name, static_cast<uint32_t>(nameTables.size())});
            nameTables.emplace_back();
        }
        nameTables.back().entries.push_back({ResourceName::fromId(e.language), static_cast<uint32_t>(i)});
    }

    auto tableSize = [](const Table& t) {
        return DirectoryHeaderSize + DirectoryEntrySize * static_cast<uint32_t>(t.entries.size());
    };
    // For that example: the root takes 32 bytes, type tables sit at 32 and 64, name tables at 88,
    // 120 and 144, and the data entries start at 168 and end at 232.
    uint32_t offset = tableSize(tables[0]);
    std::vector<uint32_t> typeOffsets, nameOffsets;
    for (const Table& t : typeTables) {
        typeOffsets.push_back(offset);
        offset += tableSize(t);
    }
    for (const Table& t : nameTables) {
        nameOffsets.push_back(offset);
        offset += tableSize(t);
    }
    uint32_t dataEntriesOffset = offset;
    offset += DataEntrySize * static_cast<uint32_t>(sorted.size());

    // Names, each stored once: a 16-bit length then UTF-16 units.
    std::map<std::u16string, uint32_t> nameOffsetsByText;
    // Only root and type-table names are noted, since language entries are always numeric. Each
    // text is stored once, even when it appears under several types.
    auto noteName = [&](const ResourceName& n) {
        if (n.isString && !nameOffsetsByText.count(n.text)) {
            nameOffsetsByText[n.text] = offset;
            offset += 2 + 2 * static_cast<uint32_t>(n.text.size());
        }
    };
    for (const auto& [n, child] : tables[0].entries) noteName(n);
    for (const Table& t : typeTables)
        for (const auto& [n, child] : t.entries) noteName(n);
    // Makes the first data block start on an 8-byte boundary.
    offset = align8(offset);

    const uint32_t directorySize = offset;
    std::vector<uint32_t>& dataOffsets = layout.dataOffsets;
    for (const ResourceEntry* e : sorted) {
        dataOffsets.push_back(offset);
        // Pads each block to 8 bytes: at offset 232 a 5-byte block moves the next one to 240.
        offset = align8(offset + static_cast<uint32_t>(e->data.size()));
    }
    layout.size = offset;

    std::vector<uint8_t>& out = layout.directory;
    out.assign(directorySize, 0);
    // `childOffset` turns an entry's child index into a byte offset. Table children get the high
    // bit set, and leaves point straight at their data entry.
    auto writeTable = [&](uint32_t at, const Table& t, auto childOffset, bool childIsTable) {
        uint16_t named = 0;
        for (const auto& entry : t.entries) named += entry.first.isString;
        putU16(out, at + 12, named);
        putU16(out, at + 14, static_cast<uint16_t>(t.entries.size() - named));
        uint32_t e = at + DirectoryHeaderSize;
        for (const auto& [n, child] : t.entries) {
            // The lookup always finds the name, because noteName registered every string name in
            // the root and type tables.
            putU32(out, e, n.isString ? (HighBit | nameOffsetsByText[n.text]) : n.id);
            putU32(out, e + 4, childIsTable ? (HighBit | childOffset(child)) : childOffset(child));
            e += DirectoryEntrySize;
        }
    };
    writeTable(
        0, tables[0], [&](uint32_t c) { return typeOffsets[c]; }, true);
    for (std::size_t i = 0; i < typeTables.size(); ++i)
        writeTable(
            typeOffsets[i], typeTables[i], [&](uint32_t c) { return nameOffsets[c]; }, true);
    // Leaf children point at data entry c, which lies 16*c bytes past dataEntriesOffset.
    for (std::size_t i = 0; i < nameTables.size(); ++i)
        writeTable(
            nameOffsets[i], nameTables[i], [&](uint32_t c) { return dataEntriesOffset + DataEntrySize * c; }, false);
    for (const auto& [text, at] : nameOffsetsByText) {
        putU16(out, at, static_cast<uint16_t>(text.size()));
        for (std::size_t k = 0; k < text.size(); ++k) putU16(out, at + 2 + 2 * k, static_cast<uint16_t>(text[k]));
    }
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        uint32_t at = dataEntriesOffset + DataEntrySize * static_cast<uint32_t>(i);
        // Stores the RVA, so the bytes must be placed at sectionRva for the entries to point at
        // their data.
        putU32(out, at, sectionRva + dataOffsets[i]);
        putU32(out, at + 4, static_cast<uint32_t>(sorted[i]->data.size()));
        putU32(out, at + 8, sorted[i]->codePage);
    }
    return layout;
}

// Builds the section image from the directory bytes and the data blocks.
std::vector<uint8_t> serializeResources(const ResourceList& resources, uint32_t sectionRva) {
    ResourceLayout layout = layoutResources(resources, sectionRva);
    std::vector<uint8_t> out = std::move(layout.directory);
    // Fills the alignment gaps and the room for data with zeros before the blocks are copied in.
    out.resize(layout.size, 0);
    for (std::size_t i = 0; i < layout.order.size(); ++i) {
        const std::vector<uint8_t>& data = resources[layout.order[i]].data;
        std::copy(data.begin(), data.end(), out.begin() + layout.dataOffsets[i]);
    }
    return out;
}

void removeResourcesOfType(ResourceList& resources, const ResourceName& type) {
    resources.erase(
        std::remove_if(resources.begin(), resources.end(), [&](const ResourceEntry& e) { return e.type == type; }),
        resources.end());
}

// Replaces the entry with the same type, name and language, or appends one when none matches.
void putResource(ResourceList& resources, ResourceEntry entry) {
    for (ResourceEntry& e : resources) {
        if (e.type == entry.type && e.name == entry.name && e.language == entry.language) {
            e = std::move(entry);
            return;
        }
    }
    resources.push_back(std::move(entry));
}

namespace {

// Matches only numeric names equal to `id`. A LanguageNeutral match returns at once; otherwise the
// first match in list order is returned, or null when nothing matches.
template <typename Entry>
const Entry* findIn(const std::vector<Entry>& entries, const ResourceName& type, uint16_t id) {
    const Entry* found = nullptr;
    for (const Entry& e : entries) {
        if (!(e.type == type) || e.name.isString || e.name.id != id) continue;
        if (e.language == LanguageNeutral) return &e;
        if (!found) found = &e;
    }
    return found;
}

}  // namespace

// Looks up loaded entries by type and numeric id.
const ResourceEntry* findResource(const ResourceList& resources, const ResourceName& type, uint16_t id) {
    return findIn(resources, type, id);
}

// Does the same lookup over places found in a file, without copying any data.
const ResourcePlace* findResource(const std::vector<ResourcePlace>& places, const ResourceName& type, uint16_t id) {
    return findIn(places, type, id);
}
