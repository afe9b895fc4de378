#pragma once
// The one EXIF field the builder needs: how the camera says the stored
// pixels must be turned to be seen upright.

#include <cstddef>
#include <cstdint>

// 1 (as stored) .. 8, the TIFF Orientation tag of the first image directory.
// `data` is a TIFF block ("II*\0" or "MM\0*"), optionally behind JPEG's
// "Exif\0\0" prefix. Anything unreadable or out of range gives 1.
int exifOrientation(const uint8_t* data, std::size_t size);
