#pragma once

#include <string_view>

#include "framework/Singleton.h"

namespace wimbly {

// Starts the install-attribution helper of the phone's native side. That helper lives outside
// the program and reports nothing back; on the desktop there is none, and Init does nothing.
class ZuYozio : public Singleton<ZuYozio> {
public:
    static constexpr std::string_view kTypeName = "ZuYozio";
    // The native class the phone port creates and starts.
    static constexpr std::string_view kNativeClass = "com.quillfern.zuyozio.ZuYozio";

    bool LogEnabled = false;

    void Init();
    bool IsStarted() const { return m_started; }

private:
    bool m_started = false;
};

}  // namespace wimbly
