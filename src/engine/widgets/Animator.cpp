/*
 * Plays named clips of keyframes, moving the properties of target objects and sending events as
 * their times pass. Bind fills clips_ from the template and AddClip from code. Play picks a clip
 * and shows its first moment; after that Update looks at the transitions, moves time_ forward, and
 * has Sample set the properties and Fire send the events. What is playing is kept as a name and a
 * time, and Update looks the clip up again each frame. Handlers run in the middle of Update and
 * may play another clip or destroy the animator, so Update checks for both before it goes on.
 */
#include "engine/widgets/Animator.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {

constexpr float kHair = 1e-4f;

// The value of one property at `time`, from the keys that set it; null when none does.
template <class T>
std::optional<T> SampleTrack(const std::vector<Animator::Key>& keys, const Object* target,
                             std::optional<T> Animator::Key::*property, float time) {
    // The nearest key on each side of `time` that sets this property. Keys need no order. Of
    // several keys at one time the first listed is approached and the last listed is left from,
    // which makes a jump.
    const Animator::Key* before = nullptr;
    const Animator::Key* after = nullptr;
    for (const auto& key : keys) {
        if (key.target.Get() != target || !(key.*property)) continue;
        if (key.time <= time) {
            if (!before || key.time >= before->time) before = &key;
        } else if (!after || key.time < after->time) {
            after = &key;
        }
    }
    if (!before && !after) return std::nullopt;
    // With keys on one side only, the nearest one's value holds, so a lone key at 0.5 already
    // counts at time 0.
    if (!before) return *(after->*property);
    if (!after) return *(before->*property);
    if constexpr (std::is_same_v<T, bool>) {
        return *(before->*property);
    } else {
        // Keys that leave the property out are passed over. In the header's Intro, alpha has keys
        // at 0 and 0.8 only, so at 0.4 it is 0.5, whatever the key at 0.6 does.
        const float span = after->time - before->time;
        const float t = span > 0 ? Evaluate(after->ease, (time - before->time) / span) : 1.f;
        const T from = *(before->*property), to = *(after->*property);
        return from + (to - from) * t;
    }
}

// Empty both when the attribute is absent and when it does not parse; only the second is reported.
// Callers then fall back on their default.
template <class T>
std::optional<T> Read(const TemplateElement& element, std::string_view name, Binder& b) {
    const std::string* text = element.Find(name);
    if (!text) return std::nullopt;
    T value{};
    if (!Binder::ParseInto(value)(*text)) {
        b.Fail(&element, fmt::format("\"{}\" is no value for {}", *text, name));
        return std::nullopt;
    }
    return value;
}

// Reports a misspelt attribute, which would otherwise go unnoticed. A newly read attribute must be
// added to the caller's list too.
void CheckAttributes(const TemplateElement& element, std::initializer_list<std::string_view> known,
                     Binder& b) {
    for (const auto& [name, value] : element.attributes) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            b.Fail(&element, fmt::format("unknown attribute {} on <{}>", name, element.tag));
    }
}

}  // namespace

void Animator::Bind(Binder& b) {
    b.Field("default", defaultClip);
    b.Field("speed", speed);
    for (const TemplateElement& element : b.Children()) {
        if (element.tag != "Clip") {
            b.Fail(&element, fmt::format("unknown element <{}> in <Animator>", element.tag));
            continue;
        }
        CheckAttributes(element, {"name", "length", "loop", "next"}, b);
        Clip clip;
        clip.name = element.Find("name") ? *element.Find("name") : "";
        if (clip.name.empty()) b.Fail(&element, "a clip needs a name");
        clip.length = Read<float>(element, "length", b).value_or(1.f);
        clip.loop = Read<bool>(element, "loop", b).value_or(false);
        if (auto next = element.Find("next")) clip.next = *next;
        for (const TemplateElement& child : element.children) {
            if (child.tag == "Key") {
                CheckAttributes(
                    child, {"time", "target", "pos", "scale", "rot", "alpha", "active", "ease"}, b);
                Key key;
                key.time = Read<float>(child, "time", b).value_or(0.f);
                key.target = &GetObject();
                if (const std::string* id = child.Find("target")) {
                    key.target = b.Lookup(*id);
                    if (!key.target)
                        b.Fail(&child, fmt::format("target \"{}\" is no object's id", *id));
                }
                key.pos = Read<Vec2>(child, "pos", b);
                key.scale = Read<Vec3>(child, "scale", b);
                // A scale without any space is one number for all axes, so "0" stays 0 on z as
                // well. Otherwise a z of 0 becomes 1: "2 3 0" gives 2, 3, 1.
                if (key.scale && child.Find("scale")->find(' ') == std::string::npos)
                    key.scale = Vec3(key.scale->x);
                else if (key.scale && key.scale->z == 0)
                    key.scale->z = 1;
                key.rot = Read<float>(child, "rot", b);
                key.alpha = Read<float>(child, "alpha", b);
                key.active = Read<bool>(child, "active", b);
                if (const std::string* ease = child.Find("ease")) {
                    if (auto parsed = ParseEase(*ease))
                        key.ease = *parsed;
                    else
                        b.Fail(&child, fmt::format("no ease \"{}\"", *ease));
                }
                clip.keys.push_back(key);
            } else if (child.tag == "Event") {
                CheckAttributes(child, {"time", "name"}, b);
                Event event;
                event.time = Read<float>(child, "time", b).value_or(0.f);
                event.name = child.Find("name") ? *child.Find("name") : "";
                if (event.name.empty())
                    b.Fail(&child, "an event needs a name");
                else {
                    // Indices, not pointers: `clip` is still a local that is moved into clips_
                    // below, and both vectors may grow. They name the slots this clip and event
                    // are about to get, so the callback may only run once the clip has been
                    // pushed.
                    const size_t clipIndex = clips_.size(), eventIndex = clip.events.size();
                    b.RequestHandler(
                        event.name, [this, clipIndex, eventIndex](Binder::HandlerCall call) {
                            Ref<Object> object(&GetObject());
                            clips_[clipIndex].events[eventIndex].handler = [call, object] {
                                call(nullptr, object.Get());
                            };
                        });
                }
                clip.events.push_back(event);
            } else if (child.tag == "Go") {
                CheckAttributes(child, {"when", "is", "to"}, b);
                Transition go;
                go.parameter = child.Find("when") ? *child.Find("when") : "";
                go.value = Read<int>(child, "is", b).value_or(0);
                go.to = child.Find("to") ? *child.Find("to") : "";
                if (go.parameter.empty() || go.to.empty()) b.Fail(&child, "<Go> needs when and to");
                clip.transitions.push_back(go);
            } else {
                b.Fail(&child, fmt::format("unknown element <{}> in <Clip>", child.tag));
            }
        }
        clips_.push_back(std::move(clip));
    }
    // Names are checked once all clips are known.
    auto known = [&](const std::string& name) { return name.empty() || HasClip(name); };
    if (!known(defaultClip)) b.Fail(nullptr, fmt::format("no clip \"{}\"", defaultClip));
    for (const Clip& clip : clips_) {
        if (!known(clip.next)) b.Fail(nullptr, fmt::format("no clip \"{}\"", clip.next));
        for (const auto& go : clip.transitions) {
            if (!known(go.to)) b.Fail(nullptr, fmt::format("no clip \"{}\"", go.to));
        }
    }
}

// Replaces a clip of the same name. If that one is playing, the new one carries on from the
// current time.
void Animator::AddClip(Clip clip) {
    std::erase_if(clips_, [&](const Clip& c) { return c.name == clip.name; });
    clips_.push_back(std::move(clip));
}

// The pointer leads into clips_ and holds only until that vector changes.
const Animator::Clip* Animator::Find(std::string_view name) const {
    for (const Clip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animator::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::Start() {
    // A clip played before Start is kept rather than replaced by the default.
    if (!defaultClip.empty() && current_.empty()) Play(defaultClip);
}

bool Animator::Play(std::string_view name) {
    const Clip* clip = Find(name);
    // An unknown name leaves the clip now playing as it was.
    if (!clip) {
        log::Warning("Animator {}: no clip \"{}\"", GetObject().Path(), name);
        return false;
    }
    current_ = clip->name;
    time_ = 0;
    playing_ = true;
    // Events at time 0 are not sent from here; they wait for the first Update that moves time.
    fresh_ = true;
    Sample(*clip, 0);
    return true;
}

// The name and time stay readable. Transitions are not looked at while stopped, which also holds
// after a one-shot clip has ended.
void Animator::Stop() {
    playing_ = false;
}

void Animator::SetInteger(const std::string& name, int value) {
    integers_[name] = value;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = integers_.find(name);
    // A parameter never set reads 0, so a <Go> with is="0" matches it from the start.
    return it == integers_.end() ? 0 : it->second;
}

bool Animator::CheckTransitions(const Clip& clip) {
    for (const auto& go : clip.transitions) {
        // The first match in template order wins. A transition to the clip itself is passed over,
        // or it would restart the clip every frame while the parameter keeps its value.
        if (GetInteger(go.parameter) == go.value && go.to != clip.name) {
            Play(go.to);
            return true;
        }
    }
    return false;
}

void Animator::Update() {
    if (!playing_) return;
    const Clip* clip = Find(current_);
    if (!clip) return Stop();
    // Comes before the time step, so transitions work even at speed 0. The new clip first moves in
    // the next frame.
    if (CheckTransitions(*clip)) return;
    const float dt = GetWorld().DeltaTime() * speed;
    if (dt <= 0) return;
    const float before = time_;
    // Events at 0 pass in the first frame.
    const float from = fresh_ ? -1.f : before;
    fresh_ = false;
    time_ += dt;
    // Turns null if a handler destroys the animator; no member may be touched after that.
    Ref<Component> self(this);
    const std::string playing = current_;
    // Frame times do not add up exactly; a clip ends, and an event passes, within a hair.
    if (time_ >= clip->length - kHair) {
        // A looping clip of length 0 is treated as one-shot, as there is nothing to wrap around.
        if (clip->loop && clip->length > 0) {
            Fire(*clip, from, clip->length);
            if (!self || current_ != playing || !playing_) return;
            // With length 2, a step from 1.95 to 2.05 fires what is left up to 2, then wraps to
            // 0.05 and fires from 0 on. The max keeps a time just short of the end from turning
            // negative.
            time_ = std::fmod(std::max(0.f, time_ - clip->length), clip->length);
            Fire(*clip, -1.f, time_);
            if (!self || current_ != playing || !playing_) return;
            Sample(*clip, time_);
            return;
        }
        // Held at the exact end, so the last keys are met in full. Time past the end is dropped:
        // the next clip starts at 0.
        time_ = clip->length;
        Sample(*clip, time_);
        Fire(*clip, from, time_);
        if (!self || current_ != playing || !playing_) return;
        playing_ = false;
        if (!clip->next.empty()) Play(clip->next);
        return;
    }
    // The properties are set first, so handlers find the objects as they stand at this time.
    Sample(*clip, time_);
    Fire(*clip, from, time_);
}

void Animator::Fire(const Clip& clip, float from, float to) {
    // Copied: a handler may play another clip, or destroy the animator.
    const std::vector<Event> events = clip.events;
    const auto listener = onEvent;
    Ref<Component> self(this);
    for (const Event& event : events) {
        // Both bounds shift by the same hair, so an event passes once. For an event at 1.4, a
        // frame ending at 1.39995 sends it, and the next frame, starting there, skips it.
        if (event.time <= from + kHair || event.time > to + kHair) continue;
        if (event.handler) event.handler();
        if (listener) listener(event.name);
        // Tested after the listener, which is a copy and can be called even if the handler
        // destroyed the animator. When a handler only plays another clip, the remaining events of
        // this step are still sent.
        if (!self) return;
    }
}

void Animator::Sample(const Clip& clip, float time) {
    // Each living target once, in order of first mention, so a property is worked out once per
    // object and not once per key.
    std::vector<Object*> targets;
    for (const Key& key : clip.keys) {
        Object* target = key.target.Get();
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    for (Object* target : targets) {
        // A property without keys in this clip is left alone and keeps what an earlier clip or
        // other code gave it.
        if (auto active = SampleTrack(clip.keys, target, &Key::active, time))
            target->SetActive(*active);
        if (auto pos = SampleTrack(clip.keys, target, &Key::pos, time))
            target->SetAnchoredPosition(*pos);
        if (auto scale = SampleTrack(clip.keys, target, &Key::scale, time))
            target->SetScale(*scale);
        if (auto rot = SampleTrack(clip.keys, target, &Key::rot, time)) target->SetRotation(*rot);
        if (auto alpha = SampleTrack(clip.keys, target, &Key::alpha, time)) {
            // An object with both a Graphic and a CanvasGroup has only its Graphic faded.
            if (auto* graphic = target->Get<Graphic>())
                graphic->SetAlpha(*alpha);
            else if (auto* group = target->Get<CanvasGroup>())
                group->SetAlpha(*alpha);
        }
    }
}

}  // namespace wimbly
