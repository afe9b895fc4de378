#pragma once
// Messages whose parameters are memory of the receiving process, delivered
// to a window of another process: the probe fills a request in a named
// mapping, and its hook, loaded into the target's thread, builds the
// parameters there and delivers the message.
//   Drop: WM_DROPFILES with an HDROP of the files, posted.
//   DpiChanged: WM_DPICHANGED with the new resolution and the proposed window
//   rectangle, sent (the rectangle lives only for the call).
//   TextWidth: how wide the window's text is in its own font, measured there
//   (fonts cannot be read from another process).

#include <windows.h>

constexpr wchar_t HookRequestMapping[] = L"ZeltoProbeHookRequest";
constexpr wchar_t HookTriggerMessage[] = L"ZeltoProbeHookTrigger";
constexpr LONG HookRequested = 1;
constexpr LONG HookDelivered = 2;

enum class HookKind : LONG { Drop, DpiChanged, TextWidth };

struct HookRequest {
    volatile LONG state;
    HookKind kind;
    HWND target;
    POINT point;           // Drop: client coordinates of the drop
    UINT dpi;              // DpiChanged: the new resolution
    RECT rect;             // DpiChanged: the window's proposed rectangle
    LONG width;            // TextWidth: the answer, in pixels
    wchar_t files[16384];  // Drop: each name ended by a zero, the list by a second zero
};
