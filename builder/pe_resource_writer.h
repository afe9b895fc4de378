#pragma once
// Writes a new PE image from a template image and a complete resource list,
// in two steps: a plan of where everything goes (a pure function of the
// parsed image and the resources), then the bytes written by that plan.
//
// The resource section becomes the last section (a base relocation section
// that followed it is moved after it), and the section table, SizeOfImage,
// the data directories and the checksum are made consistent. Portable: no
// Windows call.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "builder/pe_image.h"
#include "builder/resource_directory.h"

// A range of the template copied into the new image.
struct PeCopy {
    uint64_t from = 0;
    uint64_t to = 0;
    uint64_t size = 0;
};

struct PeLayoutPlan {
    int keptSections = 0;           // sections [0, keptSections) keep their place
    int oldSectionCount = 0;        // their headers beyond keptSections are cleared
    PeSection resources;            // the new resource section
    ResourceLayout resourceLayout;  // its directory, and where each resource's data go
    bool movesRelocations = false;
    PeSection relocations;  // the moved base relocation section
    uint32_t relocationDirectoryRva = 0;
    std::vector<PeCopy> copies;  // headers and kept sections, relocations, overlay
    uint64_t fileSize = 0;
    uint32_t sizeOfImage = 0;
    uint32_t sizeOfInitializedData = 0;
};

// Fails with a French reason for an image it cannot rewrite safely: a signed
// image (rewriting would break the signature), one with a COFF symbol table,
// one where other sections follow the resource section, or one without room
// for another section header. `imageSize` is the template file's size.
bool planResourceLayout(const PeImage& pe, std::size_t imageSize, const ResourceList& resources, PeLayoutPlan& plan,
                        std::string& reason);

// Where an image's bytes go, in file order; false stops the writing.
using ImageSink = std::function<bool(const uint8_t* bytes, std::size_t size)>;

// The new image, front to back: the template's bytes moved and patched as
// planned, the resources' data in place, the checksum field zero and its
// value in `checksum`. Each resource's data is let go of once written, so a
// large quiz is never held twice: `resources` keeps its names, not its
// bytes. False when the sink stopped it.
bool streamImage(const std::vector<uint8_t>& image, const PeImage& pe, const PeLayoutPlan& plan,
                 ResourceList& resources, const ImageSink& sink, uint32_t& checksum);

// The same in memory, checksum included.
std::vector<uint8_t> emitImage(const std::vector<uint8_t>& image, const PeImage& pe, const PeLayoutPlan& plan,
                               ResourceList& resources);

// Both steps; `out` is left alone on a failure.
bool writeImageWithResources(const std::vector<uint8_t>& image, const PeImage& pe, ResourceList resources,
                             std::vector<uint8_t>& out, std::string& reason);
