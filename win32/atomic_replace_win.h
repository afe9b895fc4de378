#pragma once
// All-or-nothing file writes: the bytes go to a fresh file beside the target,
// are flushed, and only then take the target's place, so a write that fails
// half-way leaves the previous file whole.

#include <windows.h>

#include <cstddef>
#include <string>

// Writes every byte through the handle; false on the first failed write.
bool writeAllBytes(HANDLE file, const void* bytes, std::size_t size);

// False, with the target untouched and no temporary file left behind, when
// any step fails; GetLastError() then tells why.
bool replaceFileAtomically(const std::string& target, const void* bytes, std::size_t size);
