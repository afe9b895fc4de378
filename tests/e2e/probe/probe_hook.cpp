// The probe's hook DLL: runs inside the target process and turns a request
// into the real message (see hook_request.h).

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "hook_request.h"

namespace {

// Builds the block a shell drop would carry: a DROPFILES header followed by the wide names, each
// ending in a zero, with one more zero ending the list. Posting that handle as WM_DROPFILES makes
// it look like a real drop.
void postDrop(const HookRequest& request) {
    size_t chars = 0;
    while (request.files[chars] || request.files[chars + 1]) ++chars;
    chars += 2;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = request.point;
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(drop + 1, request.files, chars * sizeof(wchar_t));
    GlobalUnlock(memory);
    PostMessageW(request.target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

void sendDpiChanged(const HookRequest& request) {
    RECT rect = request.rect;
    // The rectangle is copied to a local so lParam points into this process; both halves of wParam
    // carry the one dpi.
    SendMessageW(request.target, WM_DPICHANGED, MAKEWPARAM(request.dpi, request.dpi), reinterpret_cast<LPARAM>(&rect));
}

// The text as drawn: a label's '&' marks the next letter, "&&" is one '&'.
void measureText(HookRequest& request) {
    wchar_t text[1024] = {};
    GetWindowTextW(request.target, text, 1024);
    wchar_t shown[1024] = {};
    int length = 0;
    // Example: "Save && &Quit" becomes "Save & Quit".
    for (int i = 0; text[i]; ++i) {
        if (text[i] == L'&' && text[i + 1] != L'&') continue;
        if (text[i] == L'&') ++i;
        shown[length++] = text[i];
    }
    HDC dc = GetDC(request.target);
    // Selects the control's own font so the width matches what it draws; the old font is put back
    // before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(request.target, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, shown, length, &size);
    SelectObject(dc, old);
    ReleaseDC(request.target, dc);
    request.width = size.cx;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK probeHookProc(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT trigger = RegisterWindowMessageW(HookTriggerMessage);
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Acting only on removal keeps a peek that leaves the message queued from running the request.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == trigger) {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, HookRequestMapping);
        auto* request =
            mapping ? static_cast<HookRequest*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HookRequest)))
                    : nullptr;
        // The state check runs each request at most once; HookDelivered is what the probe polls
        // for.
        if (request && request->state == HookRequested) {
            if (request->kind == HookKind::Drop)
                postDrop(*request);
            else if (request->kind == HookKind::TextWidth)
                measureText(*request);
            else
                sendDpiChanged(*request);
            request->state = HookDelivered;
        }
        if (request) UnmapViewOfFile(request);
        if (mapping) CloseHandle(mapping);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
