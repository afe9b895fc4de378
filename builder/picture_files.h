#pragma once
// Picture files read and fitted several at a time, within one memory budget
// whatever the number of cores: a file's first bytes (its headers) tell what
// fitting it takes, and it waits for that much before it is read whole.

#include <cstdint>
#include <filesystem>
#include <string>

#include "builder/parallel.h"
#include "builder/picture_fit.h"
#include "builder/size_limits.h"

class FittedPictureCache;

// Memory for the pictures being fitted at once: the largest picture allowed
// fits in it alone.
constexpr std::uintmax_t PictureMemoryBudget = 1024 * Megabyte;

// Reads and fits one picture file. On a file that cannot be read (missing,
// over MaxPictureFileBytes, memory short), `problem` says why in French and
// the result is empty.
FittedPicture fitPictureFile(const std::filesystem::path& file, const PictureOptions& options, MemoryBudget& budget,
                             FittedPictureCache* cache, std::string& problem);
