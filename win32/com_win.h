#pragma once
// COM for the length of a scope (balanced only when it was set up), and one
// interface reference released once.

#include <windows.h>

#include "win32/owned_handle_win.h"

class ComScope {
public:
    ComScope() : result_(CoInitialize(nullptr)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool started() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

template <typename Interface>
struct ComInterfaceKind : NullIsEmpty<Interface*> {
    static bool release(Interface* object) {
        object->Release();
        return true;
    }
};

template <typename Interface>
class ComRef : public Owned<ComInterfaceKind<Interface>> {
public:
    Interface** out() { return this->address(); }
    Interface* operator->() const { return this->get(); }
    explicit operator bool() const { return this->valid(); }
};
