#pragma once
// One owner for one Windows handle, whatever its kind: released once, when
// it is replaced, given up or its owner ends. A kind says what an empty
// handle is and how one is released; every owner of a handle in the program
// is an Owned of some kind.

#include <windows.h>

template <typename Kind>
class Owned {
public:
    using Handle = typename Kind::Handle;

    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    ~Owned() { close(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : handle_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }

    Handle get() const { return handle_; }
    bool valid() const { return Kind::valid(handle_); }
    // Takes ownership of another handle, releasing the one held.
    void reset(Handle handle = Kind::empty()) {
        if (handle == handle_) return;
        close();
        handle_ = handle;
    }
    // Gives the handle up to the caller, who releases it.
    Handle release() {
        Handle handle = handle_;
        handle_ = Kind::empty();
        return handle;
    }
    // Releases it now. False when the system could not (a file's last
    // writes may not have reached the disk).
    bool close() {
        const Handle handle = release();
        return !Kind::valid(handle) || Kind::release(handle);
    }

protected:
    Handle* address() { return &handle_; }  // for an API that hands a new one out

private:
    Handle handle_ = Kind::empty();
};

// Most kinds: null is the empty handle.
template <typename H>
struct NullIsEmpty {
    using Handle = H;
    static H empty() { return nullptr; }
    static bool valid(H handle) { return handle != nullptr; }
};

// A kernel object (a file, a mapping, a thread, a process); CreateFile's
// failure is INVALID_HANDLE_VALUE, others' null: both are empty.
struct KernelHandleKind {
    using Handle = HANDLE;
    static HANDLE empty() { return INVALID_HANDLE_VALUE; }
    static bool valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static bool release(HANDLE handle) { return CloseHandle(handle) != FALSE; }
};
using KernelHandle = Owned<KernelHandleKind>;
using FileHandle = KernelHandle;

struct FindHandleKind : KernelHandleKind {
    static bool release(HANDLE handle) { return FindClose(handle) != FALSE; }
};
using FindHandle = Owned<FindHandleKind>;

struct MappedViewKind : NullIsEmpty<const void*> {
    static bool release(const void* view) { return UnmapViewOfFile(view) != FALSE; }
};
using MappedView = Owned<MappedViewKind>;

struct LoadedResourceKind : NullIsEmpty<HGLOBAL> {
    static bool release(HGLOBAL loaded) { return FreeResource(loaded) == FALSE; }  // obsolete: says FALSE
};
using LoadedResource = Owned<LoadedResourceKind>;

struct RegistryKeyKind : NullIsEmpty<HKEY> {
    static bool release(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};
using RegistryKey = Owned<RegistryKeyKind>;

struct AcceleratorsKind : NullIsEmpty<HACCEL> {
    static bool release(HACCEL table) { return DestroyAcceleratorTable(table) != FALSE; }
};
using Accelerators = Owned<AcceleratorsKind>;

struct ModuleKind : NullIsEmpty<HMODULE> {
    static bool release(HMODULE module) { return FreeLibrary(module) != FALSE; }
};
using Module = Owned<ModuleKind>;

struct BStringKind : NullIsEmpty<BSTR> {
    static bool release(BSTR text) {
        SysFreeString(text);
        return true;
    }
};
using BString = Owned<BStringKind>;
