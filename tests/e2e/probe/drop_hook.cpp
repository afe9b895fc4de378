// The probe's hook DLL: runs inside the target process and turns a drop
// request into a real WM_DROPFILES (see drop_hook.h).

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "drop_hook.h"

// Runs as a message hook in the target's thread. The trigger is registered by name, so it has the
// same number in the probe and the target. The trigger is handled only when it is removed from the
// queue, so a peek does not trigger it.
extern "C" __declspec(dllexport) LRESULT CALLBACK dropHookProc(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT trigger = RegisterWindowMessageW(DropTriggerMessage);
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == trigger) {
        HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, DropRequestMapping);
        auto* request = mapping ? static_cast<DropRequest*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0,
                                                                         sizeof(DropRequest)))
                                : nullptr;
        if (request && request->state == DropRequested) {
            size_t chars = 0;
            while (request->files[chars] || request->files[chars + 1]) ++chars;
            chars += 2;
            // The names are placed right after the header, at offset `pFiles`, in zero-filled
            // memory.
            HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
            auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
            drop->pFiles = sizeof(DROPFILES);
            drop->pt = request->point;
            drop->fNC = FALSE;
            drop->fWide = TRUE;
            std::memcpy(drop + 1, request->files, chars * sizeof(wchar_t));
            GlobalUnlock(memory);
            PostMessageW(request->target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
            // Marks the request as done, so the probe can see it and a repeated trigger posts
            // nothing more.
            request->state = DropPosted;
        }
        if (request) UnmapViewOfFile(request);
        if (mapping) CloseHandle(mapping);
    }
    // Each message is passed on to the next hook, whether or not it was the trigger.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
