#pragma once
// Files dropped on a window of another process: the probe fills this request
// in a named mapping, and its hook, loaded into the target's thread, builds
// the HDROP there (an HDROP is memory of the receiving process) and posts
// WM_DROPFILES.

#include <windows.h>

constexpr wchar_t DropRequestMapping[] = L"ZeltoProbeDropRequest";
constexpr wchar_t DropTriggerMessage[] = L"ZeltoProbeDrop";
constexpr LONG DropRequested = 1;
constexpr LONG DropPosted = 2;

struct DropRequest {
    volatile LONG state;
    HWND target;
    POINT point;             // client coordinates of the drop
    wchar_t files[16384];    // each name ended by a zero, the list by a second zero
};
