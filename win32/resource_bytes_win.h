#pragma once
// The bytes of one resource of a module, locked for as long as this object
// lives and freed once. A missing resource gives no bytes and size 0, and
// so does an entry whose bytes would lie outside the module's image.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "win32/owned_handle_win.h"

class ResourceBytes {
public:
    ResourceBytes(HMODULE module, const char* type, int id);
    ResourceBytes(const ResourceBytes&) = delete;
    ResourceBytes& operator=(const ResourceBytes&) = delete;

    const uint8_t* data() const { return bytes_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The resource exists but could not be loaded into memory.
    bool loadFailed() const { return loadFailed_; }

private:
    LoadedResource loaded_;
    const uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    bool loadFailed_ = false;
};
