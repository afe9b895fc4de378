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
// any step fails; GetLastError() then tells why. The temporary file is
// TARGET.tmpNNNNNN; those that earlier writes of the target left when they
// were cut short (a killed program) are removed first.
bool replaceFileAtomically(const std::string& target, const void* bytes, std::size_t size);

// Removes TARGET.tmpNNNNNN files last written before this process started:
// left by writes that never finished (a killed program), while a write under
// way keeps its file fresh.
void removeStaleTemporaries(const std::string& target);
