#include "win32/resource_bytes_win.h"

namespace {

// How far the module's image reaches in memory, from its own PE header.
std::size_t imageSize(HMODULE module) {
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->OptionalHeader.SizeOfImage;
}

// The loader trusts a resource entry's address and size; a damaged entry may
// point past the image, where reading would fault.
bool insideImage(HMODULE module, const void* bytes, std::size_t size) {
    const auto base = reinterpret_cast<uintptr_t>(module);
    const auto at = reinterpret_cast<uintptr_t>(bytes);
    const std::size_t reach = imageSize(module);
    return at >= base && at - base <= reach && size <= reach - (at - base);
}

}  // namespace

ResourceBytes::ResourceBytes(HMODULE module, const char* type, int id) {
    if (!module) module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return;
    loaded_.reset(LoadResource(module, found));
    if (!loaded_.valid()) {
        loadFailed_ = true;
        return;
    }
    const DWORD size = SizeofResource(module, found);
    const void* locked = LockResource(loaded_.get());
    if (!locked || size == 0 || !insideImage(module, locked, size)) return;
    bytes_ = static_cast<const uint8_t*>(locked);
    size_ = size;
}
