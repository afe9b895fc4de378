/*
 * Copies a question's clip from the executable's "IMG" resources into a file named by
 * clipFileName, sniffing the format from the bytes to choose the extension, and deletes such files
 * later. Writing goes through an atomic replace, and a file that cannot be replaced is still
 * accepted when it already holds the same bytes.
 */
#include "media/clip_file_win.h"

#include <cstring>

#include "content/resource_contract.h"
#include "win32/atomic_replace_win.h"
#include "win32/owned_handle_win.h"
#include "win32/resource_bytes_win.h"

namespace {

constexpr DWORD CompareChunkSize = 4096;
const char* const InfoCaption = "Information";
const char* const SoundLoadFailed = "Impossible de charger le fichier audio.";
const char* const VideoLoadFailed = "Impossible de charger le fichier vid\xE9o.";

// A clip file that an outside program still holds (the shell's player of
// an earlier play) cannot be replaced; it may already hold this very clip.
bool holdsExactly(const std::string& name, const void* bytes, DWORD size) {
    // Every share mode is granted so the file can be read even while another program keeps it
    // open.
    FileHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    LARGE_INTEGER fileSize{};
    // A size mismatch settles the question without reading the file.
    if (!GetFileSizeEx(file.get(), &fileSize) || fileSize.QuadPart != LONGLONG(size)) return false;
    const char* expected = static_cast<const char*>(bytes);
    char chunk[CompareChunkSize];
    for (DWORD done = 0; done < size;) {
        // Reading in 4096-byte chunks lets a clip of any size be compared with one fixed buffer.
        DWORD want = size - done < CompareChunkSize ? size - done : DWORD(CompareChunkSize);
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk, want, &read, nullptr) || read != want) return false;
        if (std::memcmp(chunk, expected + done, want) != 0) return false;
        done += want;
    }
    return true;
}

// All or nothing, so the player never opens half a clip.
bool writeClipFile(const std::string& name, const void* bytes, DWORD size) {
    // The byte comparison runs only when the replace fails.
    return replaceFileAtomically(name, bytes, size) || holdsExactly(name, bytes, size);
}

}  // namespace

int extractClip(const Quiz& quiz, int32_t resourceId, ClipType type) {
    if (type != ClipSound && type != ClipVideo) return 0;
    ResourceBytes clip(GetModuleHandleA(nullptr), ImgType, resourceId);
    if (clip.loadFailed()) {
        MessageBoxA(nullptr, type == ClipSound ? SoundLoadFailed : VideoLoadFailed, InfoCaption, MB_OK);
        return 0;
    }
    // A missing or empty resource returns 0 with no message; a size over MAXDWORD could not be
    // passed to the DWORD writers.
    if (clip.empty() || clip.size() > MAXDWORD) return 0;
    // The question number is the resource id minus 400, so resource 403 becomes question 3's file.
    std::string name = clipFileName(quiz.mediaDirectory, type, resourceId - QuestionMediaBaseId,
                                    clipFormatOf(clip.data(), clip.size()));
    return writeClipFile(name, clip.data(), static_cast<DWORD>(clip.size())) ? 1 : 0;
}

ClipFormat clipFormatOfResource(int32_t resourceId) {
    ResourceBytes clip(GetModuleHandleA(nullptr), ImgType, resourceId);
    return clipFormatOf(clip.data(), clip.size());
}

// The DeleteFileA result is ignored.
void deleteClipFile(const std::string& name) { DeleteFileA(name.c_str()); }
