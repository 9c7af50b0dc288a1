#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// One event as the facade and the services hand it to the analytics client.
struct AnalyticsHit {
    enum class Kind { Screen, Basic, Once, Split };
    Kind kind = Kind::Basic;
    std::string uniqueString;  // once-events only
    std::string category;      // a screen view: the screen name
    std::string action;        // a screen view: the class name
    std::string label;
    float value = 0;

    bool operator==(const AnalyticsHit&) const = default;
};

class IZuGoogleAnalytics {
public:
    virtual ~IZuGoogleAnalytics() = default;
    virtual void Init() = 0;
    virtual void SetAnalyticsEnable(bool isEnable) = 0;
    virtual void LogScreen(const std::string& currentScreenName,
                           const std::string& currentClassName) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
    virtual void LogEmptyEvent(const std::string& eventName) = 0;
    virtual void LogIntParameterEvent(const std::string& eventName,
                                      const std::string& parameterName, int parameterValue) = 0;
    virtual void LogFloatParameterEvent(const std::string& eventName,
                                        const std::string& parameterName, float parameterValue) = 0;
    virtual void BasicEvent(const std::string& category, const std::string& action,
                            const std::string& label, float value) = 0;
    virtual void BasicEventSplitNTimes(const std::string& category, const std::string& action,
                                       const std::string& label, float value) = 0;
    virtual void BasicEventOnlyOnce(const std::string& uniqueString, const std::string& category,
                                    const std::string& action, const std::string& label,
                                    float value) = 0;
};

// The analytics client. This build has no analytics transport: nothing is recorded and nothing
// leaves the device. Each event is still passed to `onHit` as it would be sent, which is where a
// transport would attach (and what the developer tools and tests watch).
class ZuGoogleAnalytics : public Singleton<ZuGoogleAnalytics>, public IZuGoogleAnalytics {
public:
    static constexpr std::string_view kTypeName = "ZuGoogleAnalytics";

    void Init() override {}
    void SetAnalyticsEnable(bool) override {}
    void LogScreen(const std::string& currentScreenName,
                   const std::string& currentClassName) override;
    // Kept for the events of this run only; nothing is sent.
    void SetUserId(const std::string& userId) override { m_userId = userId; }
    const std::string& UserId() const { return m_userId; }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEmptyEvent(const std::string&) override {}
    void LogIntParameterEvent(const std::string&, const std::string&, int) override {}
    void LogFloatParameterEvent(const std::string&, const std::string&, float) override {}
    void BasicEvent(const std::string& category, const std::string& action,
                    const std::string& label, float value) override;
    void BasicEventSplitNTimes(const std::string& category, const std::string& action,
                               const std::string& label, float value) override;
    void BasicEventOnlyOnce(const std::string& uniqueString, const std::string& category,
                            const std::string& action, const std::string& label,
                            float value) override;

    // The developer panel's section: a button that asks for a user id.
    void _RegisterBackdoor();

    Event<const AnalyticsHit&> onHit;

private:
    std::string m_userId;
};

}  // namespace wimbly
