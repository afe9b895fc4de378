#pragma once
// The resources of a PE image as a flat list (type, name, language, bytes),
// read from an image's resource directory and serialised back to the bytes
// of a resource section. Serialising is a pure function of the list and the
// section's address, so the same quiz always gives the same bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/pe_image.h"

struct ResourceName {
    bool isString = false;
    uint16_t id = 0;
    std::u16string text;

    static ResourceName fromId(uint16_t id);
    static ResourceName fromText(std::string_view ascii);
};

bool operator==(const ResourceName& a, const ResourceName& b);
// Directory order: names first (by UTF-16 code units), then numbers.
bool operator<(const ResourceName& a, const ResourceName& b);

constexpr uint16_t LanguageNeutral = 0;

struct ResourceEntry {
    ResourceName type;
    ResourceName name;
    uint16_t language = LanguageNeutral;
    uint32_t codePage = 0;
    std::vector<uint8_t> data;
};

using ResourceList = std::vector<ResourceEntry>;

// Where a resource's bytes are in the image's file, without a copy of them.
struct ResourcePlace {
    ResourceName type;
    ResourceName name;
    uint16_t language = LanguageNeutral;
    uint32_t codePage = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Finds every resource of the image (none when it has no resource directory).
bool findResourcePlaces(const uint8_t* file, std::size_t fileSize, const PeImage& image,
                        std::vector<ResourcePlace>& places, std::string& reason);

// Reads every resource of the image, each with a copy of its bytes.
bool readResources(const uint8_t* file, std::size_t fileSize, const PeImage& image, ResourceList& resources,
                   std::string& reason);

// A resource section laid out at `sectionRva`: directory tables, data
// entries and names (`directory`), then the data of each resource at its
// offset, each part aligned to 8 bytes. A pure function of the list's
// names and sizes.
struct ResourceLayout {
    std::vector<uint8_t> directory;
    std::vector<std::size_t> order;     // indexes into the list, in the order their data follow
    std::vector<uint32_t> dataOffsets;  // from the section's start, parallel to `order`
    uint32_t size = 0;                  // the whole section
};
ResourceLayout layoutResources(const ResourceList& resources, uint32_t sectionRva);

// The bytes of that section: the layout with the data in place.
std::vector<uint8_t> serializeResources(const ResourceList& resources, uint32_t sectionRva);

void removeResourcesOfType(ResourceList& resources, const ResourceName& type);
// Adds the entry, replacing one with the same type, name and language.
void putResource(ResourceList& resources, ResourceEntry entry);
// A resource by type and numeric name, the neutral language preferred.
const ResourceEntry* findResource(const ResourceList& resources, const ResourceName& type, uint16_t id);
const ResourcePlace* findResource(const std::vector<ResourcePlace>& places, const ResourceName& type, uint16_t id);
