#pragma once
// Which clip a play or stop button means, and the file a clip is written to.
// Pure arithmetic and text: no Win32 header, so it is tested natively.

#include <cstdint>
#include <cstring>
#include <string>

#include "content/quiz.h"
#include "content/resource_contract.h"
#include "media/clip_format.h"

constexpr int32_t FirstClip = 1;
constexpr int32_t LastClip = 96;  // the clip files that shutdown cleans up

// The clip type handed to the extraction: the quiz kind minus one.
enum ClipType : int32_t {
    ClipNone = 0,
    ClipSound = 1,
    ClipVideo = 2,
};

inline ClipType clipTypeOf(int32_t kind) {
    if (kind == KindSound) return ClipSound;
    if (kind == KindVideo) return ClipVideo;
    return ClipNone;
}

enum class ClipAction { None, Play, Stop };

struct ClipCommand {
    ClipAction action = ClipAction::None;
    int32_t question = 0;
};

// The whole WM_COMMAND first parameter is compared, so only a button's click
// notification (high word 0) of questions 1 to 96 is a command.
inline ClipCommand decodeClipCommand(uint64_t wParam) {
    if (wParam >= uint64_t(PlayButtonBaseId + FirstClip) && wParam <= uint64_t(PlayButtonBaseId + LastClip))
        return {ClipAction::Play, int32_t(wParam) - PlayButtonBaseId};
    if (wParam >= uint64_t(StopButtonBaseId + FirstClip) && wParam <= uint64_t(StopButtonBaseId + LastClip))
        return {ClipAction::Stop, int32_t(wParam) - StopButtonBaseId};
    return {};
}

// "%szelto%d.mp3" (sound) or "%szelto%d.avi" (video) from the quiz's media
// directory, read up to its NUL or its full 512 bytes; an MP4, M4A or WAV
// clip takes its own extension instead, so that the system's player opens it.
// Empty for other types.
inline std::string clipFileName(const char (&mediaDirectory)[512], ClipType type, int32_t question,
                                ClipFormat format = ClipFormat::Unknown) {
    if (type != ClipSound && type != ClipVideo) return {};
    std::string name(mediaDirectory, strnlen(mediaDirectory, sizeof mediaDirectory));
    name += "zelto";
    name += std::to_string(question);
    const bool ownExtension = format == ClipFormat::Mp4 || format == ClipFormat::M4a || format == ClipFormat::Wav;
    name += ownExtension ? clipExtension(format) : type == ClipSound ? ".mp3" : ".avi";
    return name;
}
