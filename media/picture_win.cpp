/*
 * Turns a JPEG, GIF or BMP resource into a GDI bitmap scaled for a box. loadPicture reads the
 * resource bytes. decodePicture checks the first bytes, loads them through OLE from a memory
 * stream and keeps its own copy of the bitmap. scaleToFit stretches that copy with halftoning into
 * a new bitmap of the fitted size, and the caller owns the bitmap returned.
 */
#include "media/picture_win.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "media/picture_fit.h"
#include "win32/com_win.h"
#include "win32/gdi_object_win.h"
#include "win32/resource_bytes_win.h"

namespace {

// Only the formats the OLE picture loader turns into a bitmap; anything else
// (random bytes, metafiles, icons) is refused before it reaches the loader.
bool looksLikeBitmapPicture(const uint8_t* bytes, DWORD length) {
    static const uint8_t Jpeg[] = {0xFF, 0xD8, 0xFF};
    static const uint8_t Gif[] = {'G', 'I', 'F', '8'};
    static const uint8_t Bmp[] = {'B', 'M'};
    auto startsWith = [&](const uint8_t* magic, DWORD size) {
        return length >= size && std::memcmp(bytes, magic, size) == 0;
    };
    // "GIF8" covers both GIF87a and GIF89a.
    return startsWith(Jpeg, sizeof Jpeg) || startsWith(Gif, sizeof Gif) || startsWith(Bmp, sizeof Bmp);
}

bool bitmapSize(HBITMAP bitmap, int& width, int& height) {
    BITMAP info{};
    // GetObjectA returns the number of bytes it wrote, so anything short of a full BITMAP counts
    // as failure.
    if (!bitmap || GetObjectA(bitmap, sizeof info, &info) != sizeof info) return false;
    width = info.bmWidth;
    height = info.bmHeight;
    return width > 0 && height > 0;
}

// The stream takes the block and frees it when released.
bool streamOverCopy(const void* bytes, DWORD length, ComRef<IStream>& stream) {
    // With GMEM_FIXED the handle is the block's address, which is why memcpy can write straight
    // into it.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, length);
    if (!block) return false;
    std::memcpy(reinterpret_cast<void*>(block), bytes, length);
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.out())) || !stream) {
        // A stream that was never created does not own the block, so it is freed here.
        GlobalFree(block);
        return false;
    }
    return true;
}

}  // namespace

HBITMAP loadPicture(HMODULE module, int id, const char* type, int boxWidth, int boxHeight) {
    HBITMAP full = nullptr;
    {
        ResourceBytes resource(module, type, id);
        if (resource.empty() || resource.size() > MAXDWORD) return nullptr;
        full = decodePicture(resource.data(), static_cast<DWORD>(resource.size()));
    }
    if (!full) return nullptr;
    HBITMAP scaled = scaleToFit(full, boxWidth, boxHeight);
    DeleteObject(full);  // the full-size copy is only a step on the way
    return scaled;
}

HBITMAP decodePicture(const void* bytes, DWORD length) {
    // OleLoadPicture takes a LONG size, hence the MAXLONG limit.
    if (!bytes || length > static_cast<DWORD>(MAXLONG) ||
        !looksLikeBitmapPicture(static_cast<const uint8_t*>(bytes), length))
        return nullptr;
    ComScope com;
    ComRef<IStream> stream;
    if (!streamOverCopy(bytes, length, stream)) return nullptr;
    ComRef<IPicture> picture;
    if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(length), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(picture.out()))) ||
        !picture)
        return nullptr;
    SHORT pictureType = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    // Any picture that is not of the bitmap type is refused here as well.
    if (FAILED(picture->get_Type(&pictureType)) || pictureType != PICTYPE_BITMAP ||
        FAILED(picture->get_Handle(&handle)) || !handle)
        return nullptr;
    // The picture object owns its bitmap; keep a copy that outlives it.
    HBITMAP decoded = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    // Zero sizes ask CopyImage for a copy with the original's dimensions.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(decoded, IMAGE_BITMAP, 0, 0, 0));
    int width = 0, height = 0;
    // A copy without a positive width and height is dropped.
    if (copy && !bitmapSize(copy, width, height)) {
        DeleteObject(copy);
        copy = nullptr;
    }
    return copy;
}

HBITMAP scaleToFit(HBITMAP source, int boxWidth, int boxHeight) {
    int width = 0, height = 0;
    if (!bitmapSize(source, width, height)) return nullptr;
    const PictureSize fitted = fitPictureSize(width, height, boxWidth, boxHeight);
    // A fitted size with a zero side gives no bitmap at all.
    if (fitted.width <= 0 || fitted.height <= 0) return nullptr;

    ScreenDc screen;
    if (!screen.get()) return nullptr;
    HBITMAP target = CreateCompatibleBitmap(screen.get(), fitted.width, fitted.height);
    if (!target) return nullptr;
    bool drawn = false;
    {
        MemoryDc from(screen.get());
        MemoryDc to(screen.get());
        if (from.get() && to.get()) {
            Selection fromSelection(from.get(), source);
            Selection toSelection(to.get(), target);
            if (fromSelection.ok() && toSelection.ok()) {
                SetStretchBltMode(to.get(), HALFTONE);
                SetBrushOrgEx(to.get(), 0, 0, nullptr);  // required after choosing HALFTONE
                drawn = StretchBlt(to.get(), 0, 0, fitted.width, fitted.height, from.get(), 0, 0, width, height,
                                   SRCCOPY) != FALSE;
            }
        }
    }
    // The source bitmap is left to the caller in every case.
    if (!drawn) {
        DeleteObject(target);
        return nullptr;
    }
    return target;
}
