#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace wimbly {

class Object;

// Keyframes in named clips. A key sets some properties of a target object (an id of the
// template; the animator's own object when left out) at a time: pos (anchored), scale, rot,
// alpha (of the target's graphic, or of its CanvasGroup) and active. Between two keys of one
// property the value moves along the later key's `ease` (linear unless given); `active` switches
// at its keys. Events call, as their time passes, the template handler of their name (found as an
// onClick handler is; none is an error) and the `onEvent` listener set from code.
//
// Integer parameters steer it: a clip's <Go when="state" is="2" to="Win"/> plays Win as soon as
// the parameter reads 2 while the clip plays, and `next` plays another clip when a one-shot clip
// ends.
//
//   <Animator default="Intro">
//     <Clip name="Intro" length="1.5" loop="false" next="Idle">
//       <Key time="0" target="logo" scale="0" alpha="0"/>
//       <Key time="0.6" target="logo" scale="1.1" ease="outQuad"/>
//       <Key time="0.8" target="logo" scale="1" alpha="1"/>
//       <Event time="1.4" name="IntroDone"/>
//     </Clip>
//     <Clip name="Idle" length="2" loop="true"> ... </Clip>
//   </Animator>
class Animator : public Component {
public:
    struct Key {
        float time = 0;
        Ref<Object> target;
        std::optional<Vec2> pos;
        std::optional<Vec3> scale;
        std::optional<float> rot, alpha;
        std::optional<bool> active;
        Ease ease = Ease::Linear;  // the way here from the key before
    };
    struct Event {
        float time = 0;
        std::string name;
        std::function<void()> handler;  // the template's, when any
    };
    struct Transition {
        std::string parameter;
        int value = 0;
        std::string to;
    };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        std::string next;  // played when a one-shot clip ends
        std::vector<Key> keys;
        std::vector<Event> events;
        std::vector<Transition> transitions;
    };

    float speed = 1;
    std::string defaultClip;
    // Told the name of every event as it passes.
    std::function<void(const std::string&)> onEvent;

    void AddClip(Clip clip);
    bool HasClip(std::string_view name) const;
    // From the start, setting the properties of its first moment at once; false for no such clip.
    bool Play(std::string_view name);
    void Stop();
    // The clip playing or last played; empty when none.
    const std::string& CurrentClip() const { return current_; }
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;

private:
    const Clip* Find(std::string_view name) const;
    void Sample(const Clip& clip, float time);
    void Fire(const Clip& clip, float from, float to);
    bool CheckTransitions(const Clip& clip);

    std::vector<Clip> clips_;
    std::map<std::string, int, std::less<>> integers_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false, fresh_ = false;
};

}  // namespace wimbly
