#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuBackdoor : public Singleton<ZuBackdoor> {
public:
    static constexpr std::string_view kTypeName = "ZuBackdoor";

    bool LogEnabled = false;
    enum class BackdoorKnobPosition { TopLeft, TopRight, BottomLeft, BottomRight };
    using OnClickEvent = std::function<void()>;

    void Init(BackdoorKnobPosition) {}
    void SetKnobTextColor(Color) {}
    void SetRemoteConfigVersion(const std::string&, int) {}
    void ShowKnob() {}
    void HideKnob() {}
    void _OpenBackdoorWithoutAuthenication() {}
    void _RegisterBackdoor() {}
    void AddTitle(const std::string&) {}
    void AddButton(const std::string&, OnClickEvent) {}
    void AddSpacing() {}
    void SetStatus(const std::string&) {}

    Event<> onBackdoorAuthorizedDelegate, onBackdoorShowDelegate, onBackdoorHideDelegate;
};

}  // namespace wimbly
