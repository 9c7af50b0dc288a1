#pragma once

#include <clocale>
#include <cstdlib>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define WIMBLY_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define WIMBLY_LEAK_CHECKER 1
#endif
#endif

namespace wimbly::testing {

// Puts the whole process, C and C++ alike, in a locale that writes and reads "1,5" for one and a
// half, and puts the previous locale back when it goes. A machine rarely has such a locale built,
// so when it lacks one it is built for the test alone, into a folder of its own, from the locale
// sources of the system (Debian's package "locales", which tools/setup.sh installs): nothing of
// the machine needs setting up, and the tests that use it never skip.
class CommaLocale {
public:
    CommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
            if (Enter(name)) return;
        }
        // localedef leaves a warning's exit status for harmless warnings; -c writes the locale
        // all the same, and whether it works is what counts.
        const std::string made = (folder_ / "de_DE.UTF-8").string();
        const std::string command = "localedef -c -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
        std::optional<std::string> kept;
        if (const char* before = std::getenv("LOCPATH")) kept = before;
        // Read when a locale is opened by name, so it can go again once this one is in use.
        ::setenv("LOCPATH", folder_.Path().c_str(), 1);
        Enter("de_DE.UTF-8");
        if (kept)
            ::setenv("LOCPATH", kept->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
        if (!active_)
            why_ = "no locale with a decimal comma could be made: \"" + command +
                   "\" needs the \"locales\" package (tools/setup.sh installs it)";
    }
    ~CommaLocale() {
        if (previousCpp_) std::locale::global(*previousCpp_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }
    const std::string& Why() const { return why_; }

private:
    bool Enter(const char* name) {
        if (!std::setlocale(LC_ALL, name)) return false;
        // Only a decimal comma makes the tests worth their names.
        if (std::localeconv()->decimal_point != std::string(",")) {
            std::setlocale(LC_ALL, previousC_.c_str());
            return false;
        }
        try {
            previousCpp_ = std::locale::global(MakeLocale(name));
        } catch (const std::runtime_error&) {
            std::setlocale(LC_ALL, previousC_.c_str());
            return false;
        }
        active_ = true;
        return true;
    }

    static std::locale MakeLocale(const char* name) {
#ifdef WIMBLY_LEAK_CHECKER
        // glibc's newlocale never frees the copy it makes of LOCPATH, a few bytes for each
        // locale made while it is set; the leak checker looks away from this one call.
        __lsan_disable();
        struct Resume {
            ~Resume() { __lsan_enable(); }
        } resume;
#endif
        return std::locale(name);
    }

    TempFolder folder_;
    std::string previousC_;
    std::optional<std::locale> previousCpp_;
    bool active_ = false;
    std::string why_;
};

}  // namespace wimbly::testing
