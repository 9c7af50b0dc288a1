#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Image;
class Text;
class CanvasGroup;

// The splash animation: the bulb pops in, lights up, the name and the tagline follow, and the
// whole card fades away. It runs on a clock of its own, so that a speed of 0 freezes it exactly
// where it is while the game scene wakes. Named events along the way go to `onEvent`, which the
// splash's event component takes: they decide when the next scene loads and becomes active and
// when the splash goes.
class ZuSplashAnimator : public Component {
public:
    // The animation starts once the parameter "animation" is set to 1.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    float speed = 1;

    // An event: its name and its integer argument (0 when it has none).
    std::function<void(std::string_view name, int argument)> onEvent;

    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }
    static constexpr float kLength = 2.7f;

    void Bind(Binder& b) override;
    void Awake() override;
    void Update() override;

private:
    void Pose(float time);
    void Raise(float from, float to);

    Ref<Object> bulb, glow, title, tagline;
    std::vector<Ref<Object>> rays;
    Ref<CanvasGroup> curtain;
    std::map<std::string, int, std::less<>> parameters_;
    bool playing_ = false;
    float time_ = 0;
    Vec2 titleRest_{0};
};

}  // namespace wimbly
