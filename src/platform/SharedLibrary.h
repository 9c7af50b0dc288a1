#pragma once

#include <dlfcn.h>

#include <initializer_list>
#include <string>

namespace wimbly {

// Opening a library on first need instead of linking it: the network and the sound mixer pull in
// some fifty libraries of their own, which the loader would otherwise map and relocate before the
// window opens, on every start, and keep resident whether used or not.
//
// A library opened here is never closed: its own exit handlers may run at the very end.
class SharedLibrary {
public:
    // Tries each name in turn (the sonames of one ABI). Empty, with Why() saying why, when none
    // opens.
    explicit SharedLibrary(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            handle_ = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (handle_) return;
            if (!why_.empty()) why_ += "; ";
            const char* error = ::dlerror();
            why_ += error ? error : name;
        }
    }

    explicit operator bool() const { return handle_ != nullptr; }
    const std::string& Why() const { return why_; }

    // Points `function` at the library's `name`; false, noting it in Why(), when it has none.
    template <class Function>
    bool Find(const char* name, Function*& function) {
        function = handle_ ? reinterpret_cast<Function*>(::dlsym(handle_, name)) : nullptr;
        if (!function && handle_) {
            if (!why_.empty()) why_ += "; ";
            why_ += std::string("no ") + name + " in it";
        }
        return function != nullptr;
    }

private:
    void* handle_ = nullptr;
    std::string why_;
};

}  // namespace wimbly
