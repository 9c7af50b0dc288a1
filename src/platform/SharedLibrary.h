#pragma once

#include <dlfcn.h>

#include <initializer_list>
#include <set>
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

// A table of one library's functions, filled once for the whole process by `fill` (which finds
// each of them in the library). A library that cannot be opened, or lacks one of the functions,
// is tried only once.
template <class Calls>
class LibraryCalls {
public:
    using Fill = bool (*)(SharedLibrary& library, Calls& calls);

    // The table of `library`, opened on the first call; null when it cannot be used, or when
    // another library filled the table. `why` is set on the one call that found it unusable.
    const Calls* Open(const std::string& library, Fill fill, std::string* why) {
        if (!opened_.empty()) return opened_ == library ? &calls_ : nullptr;
        if (failed_.count(library)) return nullptr;
        SharedLibrary found({library.c_str()});
        if (!found || !fill(found, calls_)) {
            failed_.insert(library);
            *why = found.Why();
            return nullptr;
        }
        opened_ = library;
        return &calls_;
    }

private:
    Calls calls_{};
    std::string opened_;
    std::set<std::string> failed_;
};

}  // namespace wimbly
