/*
 * Turns each logging call into one AnalyticsHit and raises it on onHit, without storing, counting
 * or filtering it. The Kind in the hit is all that marks an event as once-only or split, so acting
 * on it is left to the listeners. The developer panel's button sets the user id, which is kept
 * apart from the hits.
 */
#include "services/ZuGoogleAnalytics.h"

#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

void ZuGoogleAnalytics::LogScreen(const std::string& currentScreenName,
                                  const std::string& currentClassName) {
    // The fields are filled by position: kind, uniqueString, category, action, label, value.
    // LogScreen("Shop", "ShopView") gives category "Shop" and action "ShopView", with an empty
    // label and value 0.
    onHit.Raise(
        AnalyticsHit{AnalyticsHit::Kind::Screen, {}, currentScreenName, currentClassName, {}, 0});
}

void ZuGoogleAnalytics::BasicEvent(const std::string& category, const std::string& action,
                                   const std::string& label, float value) {
    onHit.Raise(AnalyticsHit{AnalyticsHit::Kind::Basic, {}, category, action, label, value});
}

void ZuGoogleAnalytics::BasicEventSplitNTimes(const std::string& category,
                                              const std::string& action, const std::string& label,
                                              float value) {
    onHit.Raise(AnalyticsHit{AnalyticsHit::Kind::Split, {}, category, action, label, value});
}

void ZuGoogleAnalytics::BasicEventOnlyOnce(const std::string& uniqueString,
                                           const std::string& category, const std::string& action,
                                           const std::string& label, float value) {
    // No list of used strings is kept: two calls with the same uniqueString raise two hits.
    onHit.Raise(
        AnalyticsHit{AnalyticsHit::Kind::Once, uniqueString, category, action, label, value});
}

void ZuGoogleAnalytics::_RegisterBackdoor() {
    if (!ZuKey::EnableAllTech || !ZuKey::EnableZuGoogleAnalytics) return;
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddSpacing();
    backdoor->AddTitle("[ ZuGoogleAnalytics ]");
    backdoor->AddButton("Set user ID", [this] {
        ZuNativeHelper* helper = Singleton<ZuNativeHelper>::Instance();
        if (!helper) return;
        helper->OpenKeyboard(
            UserId(),
            [this](std::string text) {
                // The panel is looked up anew because this runs when the keyboard answers, after
                // the button's own call.
                ZuBackdoor* panel = Singleton<ZuBackdoor>::Instance();
                if (text.empty()) {
                    if (panel) panel->SetStatus("User ID unchanged.");
                    return;
                }
                SetUserId(text);
                if (panel) panel->SetStatus("User ID = [ " + text + " ]");
            },
            ZuNativeHelper::KeyboardType::Default, true, false, false, false, "Enter user ID");
    });
}

}  // namespace wimbly
