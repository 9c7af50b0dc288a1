/*
 * Builds a silent, offscreen platform around the game, then turns script commands into finger,
 * sensor and app events and checks what comes of them. Start has to succeed before Run, which
 * hands each command whose condition holds to Execute and stops at the first failure. Game frames
 * advance through Step, which also moves the fingers that have queued motions, so a command that
 * does not step takes effect during a later one. Targets go through Resolve and Locate to become
 * screen points, while expectations go through Await, which steps until a condition holds or its
 * time is up.
 */
#include "play/Player.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/Files.h"
#include "engine/Object.h"
#include "engine/PlayHooks.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Render.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/net/CurlNetwork.h"
#include "platform/net/NullNetwork.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDisplay.h"

namespace wimbly::play {

namespace {

// Handed to Capture for each shot, so the size of a shot does not depend on the size of the
// offscreen display.
constexpr int kShotHeight = 960;
constexpr double kDefaultMoveSeconds = 0.5;

// Rounds to the nearest frame, so a time shorter than half a frame gives 0. Callers that divide by
// the count raise it to at least 1.
int FramesOf(double seconds) {
    return int(std::lround(seconds / World::kFrameSeconds));
}

std::string Quoted(const Object& object) {
    return fmt::format("\"{}\" ({})", object.Name(), object.Path());
}

// A settings value that is an address means a server to talk to.
bool NamesServer(const Settings& settings) {
    // One matching value is enough, whatever its key. The prefixes are compared as written, in
    // lower case.
    for (const auto& [key, value] : settings.Values()) {
        if (value.starts_with("http://") || value.starts_with("https://")) return true;
    }
    return false;
}

// The product of the group alphas from the object up.
float GroupAlpha(const Object& object) {
    // A disabled group is passed over as if its alpha were 1. Two enabled groups at 0.5, one
    // inside the other, give 0.25.
    float alpha = 1;
    for (const Object* o = &object; o; o = o->Parent()) {
        if (auto* group = o->Get<CanvasGroup>(); group && group->Enabled()) alpha *= group->alpha;
    }
    return alpha;
}

// Whether anything under the object (itself included) is drawn with some opacity; `any` tells
// whether there is a graphic at all.
bool AnyOpaqueGraphic(const Object& object, bool& any) {
    // An inactive or dying branch is left before `any` is touched, and so is one under a fully
    // transparent group. Their graphics therefore do not count as present.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return false;
    if (auto* group = object.Get<CanvasGroup>(); group && group->Enabled() && group->alpha <= 0)
        return false;
    if (auto* graphic = object.Get<Graphic>(); graphic && graphic->Enabled()) {
        any = true;
        if (graphic->Alpha() > 0) return true;
    }
    for (const auto& child : object.Children()) {
        if (AnyOpaqueGraphic(*child, any)) return true;
    }
    return false;
}

// Appends in depth-first order, each parent before its children, and leaves out the starting
// object itself. Resolve's choice of the first match and the nesting test in FindColourOf both
// rest on this order. A dying object is skipped with all that it holds.
void Gather(Object& object, std::vector<Object*>& all) {
    for (const auto& child : object.Children()) {
        if (child->IsDestroying()) continue;
        all.push_back(child.get());
        Gather(*child, all);
    }
}

// Whether the object answers to every segment of the path, from its end upwards.
bool MatchesPath(const Object& object, std::string_view path) {
    // For "Panel/Row/Icon" the object must answer to Icon, its parent to Row and the next one up
    // to Panel, each by name or by id. The path may begin at any depth, since what lies above its
    // first segment is not looked at. The root has no parent and so never matches a segment.
    const Object* o = &object;
    while (!path.empty()) {
        if (!o || !o->Parent()) return false;
        const size_t slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (o->Name() != last && o->Id() != last) return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        o = o->Parent();
    }
    return true;
}

}  // namespace

Player::Player(Setup setup) : setup_(std::move(setup)) {}

// Takes things down in the reverse of the order in which Start makes them, so the app goes while
// the device, display, sound and network it runs on still exist. The data folder goes last, once
// nothing is left to use it, and only if Start made it.
Player::~Player() {
    app_.reset();
    platform_.reset();
    network_.reset();
    audio_.reset();
    display_.reset();
    device_.reset();
    if (ownsDataFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

// The device and the sound are given this clock before the app exists, so it has to answer then
// too, with 0. Afterwards it follows the world's time, not the wall clock.
double Player::Now() const {
    return app_ ? app_->GetWorld().RealTime() : 0;
}

bool Player::Start(std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::error_code failure;
    if (setup_.dataFolder.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wimbly-play-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a
        // string that can be changed. Ownership is noted only after it succeeds, so a failed start
        // deletes nothing.
        if (!mkdtemp(pattern.data())) return fail("cannot make a temporary data folder");
        dataFolder_ = pattern;
        ownsDataFolder_ = true;
    } else {
        dataFolder_ = setup_.dataFolder;
        std::filesystem::create_directories(dataFolder_, failure);
        // The result of create_directories is not looked at by itself: a folder that was already
        // there is as good as a new one, and this test settles both cases.
        if (!std::filesystem::is_directory(dataFolder_, failure))
            return fail(dataFolder_.string() + ": cannot be made a folder");
    }
    // Nothing is shown or heard. The offscreen display needs no video driver, but SDL may still
    // look for one; and the mixer, which decodes the sounds for their lengths, opens whatever
    // audio driver SDL picks unless told.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The last argument, 0, keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    auto now = [this] { return Now(); };
    HeadlessDevice::Setup phone{setup_.assetFolder, dataFolder_, now, setup_.seed};
    phone.online = setup_.online;
    device_ = std::make_unique<HeadlessDevice>(std::move(phone));
    // Small, since nobody sees it: captures draw afresh at their own size.
    const int height = setup_.drawHeight > 0 ? setup_.drawHeight : 480;
    // Keeps the 9:16 shape of the 1080 x 1920 screen: a height of 480 gives a width of 270.
    display_ = SdlDisplay::Offscreen(setup_.assetFolder, height * 9 / 16, height);
    if (!display_) return fail("cannot draw offscreen");
    // Nobody sees the frames between shots, and a shot draws its own.
    display_->SetPresentsFrames(setup_.drawHeight > 0);
    audio_ =
        std::make_unique<SdlAudio>(setup_.assetFolder / "sounds", now, SdlAudio::Output::Silent);
    // Without an address in the settings the game gets the null network, even when the device
    // reports that it is online.
    if (NamesServer(setup_.settings))
        network_ = std::make_unique<CurlNetwork>();
    else
        network_ = std::make_unique<NullNetwork>();
    platform_ = std::make_unique<Platform>(Platform{*device_, *display_, *audio_, *network_});

    App::Options options;
    options.firstScene = setup_.firstScene;
    options.stage = setup_.stage;
    options.language = setup_.language;
    options.settings = setup_.settings;
    app_ = std::make_unique<App>(*platform_, std::move(options));
    std::string reason;
    if (!app_->Start(&reason)) return fail(reason);
    // Has to be set before the step below, because Step does nothing while it is false.
    running_ = true;
    Step();
    return true;
}

// Moves the fingers first and runs the game's frame second, so the game sees this frame's
// positions. Each finger has a queue of motions and only the front one advances; the next starts
// on the following frame. Stops early once the app reports that it has quit.
void Player::Step(int frames) {
    for (int i = 0; i < frames && running_; ++i) {
        for (auto it = motions_.begin(); it != motions_.end();) {
            Motion& motion = it->second.front();
            ++motion.done;
            // The count was raised just above, so a motion of 4 frames visits 0.25, 0.5, 0.75 and
            // 1: it leaves its start at once and reaches its end on its last frame.
            const float t = float(motion.done) / float(motion.frames);
            device_->Move(it->first, motion.from + (motion.to - motion.from) * t);
            if (motion.done >= motion.frames) it->second.pop_front();
            // A finger with no motions left is taken out of the map, so that its mere presence
            // there means it is still moving. The Release command waits on exactly that.
            it = it->second.empty() ? motions_.erase(it) : std::next(it);
        }
        // Real time, unlike Now: it measures how long the machine took over the game's own frame,
        // without the finger moves above.
        const auto started = std::chrono::steady_clock::now();
        running_ = app_->Step();
        longestFrame_ = std::max(
            longestFrame_,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}

// Reading also resets, so each call covers only the frames stepped since the call before.
double Player::TakeLongestFrame() {
    return std::exchange(longestFrame_, 0);
}

bool Player::Run(const Script& script, std::string* error) {
    for (const Command& command : script.commands) {
        std::string reason;
        // The condition is tested once, as things stand, without waiting. A command skipped this
        // way counts as neither failed nor run.
        if (command.when && !Holds(*command.when)) continue;
        if (!Execute(command, &reason)) {
            // A stage that did not load explains the failures that follow from it.
            if (const auto& problem = PlayHooks::Problem()) {
                if (auto why = problem()) reason += fmt::format(" ({})", *why);
            }
            if (error)
                *error = fmt::format("{}:{}: {}: {}", script.file, command.line,
                                     Echo(command.source, 100), reason);
            return false;
        }
    }
    return true;
}

// A name with a slash is matched as a path, any other against the name or the id alone. The first
// active match wins even if an inactive one comes before it; failing that, the first inactive
// match is returned, so that callers can tell a hidden object from a missing one.
Object* Player::Resolve(std::string_view name) {
    std::vector<Object*> all;
    Gather(GetWorld().Root(), all);
    const bool isPath = name.find('/') != std::string_view::npos;
    Object* first = nullptr;
    for (Object* object : all) {
        const bool matches =
            isPath ? MatchesPath(*object, name) : object->Name() == name || object->Id() == name;
        if (!matches) continue;
        if (object->ActiveInHierarchy()) return object;
        if (!first) first = object;
    }
    return first;
}

// Null for a point, which names no object. A picture is looked up with the same preference for
// active objects as a name.
Object* Player::Resolve(const Target& target) {
    if (target.IsPoint()) return nullptr;
    if (target.byColourOf) return FindColourOf(target.name, nullptr);
    if (!target.byPicture) return Resolve(target.name);
    std::vector<Object*> all;
    Gather(GetWorld().Root(), all);
    Object* first = nullptr;
    for (Object* object : all) {
        auto* image = object->Get<Image>();
        if (!image || image->PictureName() != target.name) continue;
        if (object->ActiveInHierarchy()) return object;
        if (!first) first = object;
    }
    return first;
}

// Finds the one other shown object drawn in the same colour as the named one. None and several are
// both failures, each with its own reason, since a script must not depend on which of several
// happens to come first.
Object* Player::FindColourOf(std::string_view name, std::string* why) {
    auto none = [why](std::string reason) -> Object* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    Object* model = Resolve(name);
    if (!model) return none("no such object");
    std::string hidden;
    if (!IsShown(*model, &hidden))
        return none(fmt::format("{} is hidden: {}", Quoted(*model), hidden));
    const Graphic* drawn = model->Get<Graphic>();
    if (!drawn || !drawn->Enabled()) return none(fmt::format("{} draws no colour", Quoted(*model)));
    // Alpha aside: a paler copy is still the same colour to the eye.
    const Color colour = drawn->GetColor();
    auto same = [&colour](Color other) {
        // Half of one step of an 8-bit channel, about 0.00196. Rounding noise passes, while
        // 200/255 and 201/255, about 0.0039 apart, are different colours.
        constexpr float kStep = 0.5f / 255;
        return std::abs(other.r - colour.r) < kStep && std::abs(other.g - colour.g) < kStep &&
               std::abs(other.b - colour.b) < kStep;
    };
    std::vector<Object*> all, found;
    Gather(GetWorld().Root(), all);
    for (Object* object : all) {
        // The model's own parts and whatever holds it would match trivially, and are not a second
        // thing to find.
        if (object == model || object->IsDescendantOf(*model) || model->IsDescendantOf(*object))
            continue;
        const Graphic* graphic = object->Get<Graphic>();
        if (!graphic || !graphic->Enabled() || !same(graphic->GetColor()) ||
            !IsShown(*object, nullptr))
            continue;
        // An empty text draws nothing to see.
        if (auto* text = dynamic_cast<const Text*>(graphic); text && text->GetText().empty())
            continue;
        // A part drawn in the colour of what holds it is the same thing to a finger.
        const bool held = std::any_of(found.begin(), found.end(), [object](const Object* outer) {
            return object->IsDescendantOf(*outer);
        });
        // Parents are gathered before their children, so an outer match is already in the list
        // when its parts are tested. In another order the parts would be counted separately and
        // make the answer ambiguous.
        if (!held) found.push_back(object);
    }
    if (found.empty())
        return none(fmt::format("nothing else shown is drawn in the colour of {}", Quoted(*model)));
    if (found.size() > 1) {
        std::string names;
        for (const Object* object : found) names += (names.empty() ? "" : ", ") + Quoted(*object);
        return none(fmt::format("{} objects are drawn in the colour of {}: {}", found.size(),
                                Quoted(*model), names));
    }
    return found.front();
}

// A point is given in canvas units and goes through the camera; an object gives the centre of its
// own rectangle, whether or not it is active. Empty only when no object is found.
std::optional<Vec2> Player::ScreenOf(const Target& target) {
    if (target.IsPoint())
        return GetWorld().MainCamera().WorldToScreen(target.canvas / Canvas::kUnitsPerWorldUnit);
    Object* object = Resolve(target);
    if (!object) return std::nullopt;
    return ScreenTransformOf(*object) * object->LocalRect().Centre();
}

// Gives the screen point for a finger, or the reason there is none: the target is missing, hidden,
// off screen or, if `uncovered` is asked for, under something else. Taps, presses and the start of
// a drag ask for it; moves and the end of a drag do not. A bare point is checked only against the
// screen.
std::optional<Vec2> Player::Locate(const Target& target, bool uncovered, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<Vec2> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    std::string missing = target.byPicture ? "nothing shows that picture" : "no such object";
    // The colour search is called directly here, not through Resolve, to get its more exact
    // reason.
    Object* object = target.byColourOf ? FindColourOf(target.name, &missing) : Resolve(target);
    if (!target.IsPoint() && !object) return fail(missing);
    if (object && !object->ActiveInHierarchy()) {
        // Climbs to the nearest object that is itself switched off, so that the message names the
        // one to blame. If that is the target, there is no outer object to name.
        const Object* inactive = object;
        while (inactive->Parent() && inactive->ActiveSelf()) inactive = inactive->Parent();
        if (inactive == object) return fail("hidden");
        return fail(fmt::format("hidden (inside inactive {})", Quoted(*inactive)));
    }
    // Cannot be empty here: the target is a point or has just been found, and no frame has passed
    // since.
    const Vec2 point = *ScreenOf(target);
    if (!kScreenRect.Contains(point))
        return fail(fmt::format("off screen (at {:.0f}, {:.0f} on the 1080 x 1920 screen)", point.x,
                                point.y));
    if (!uncovered || !object) return point;

    // A hit on a part of the target, or on something that holds it, counts as a hit on the target.
    auto related = [object](const Object* other) {
        return other == object || other->IsDescendantOf(*object) || object->IsDescendantOf(*other);
    };
    Object* hit = GetWorld().Pointers().Raycast(point);
    if (hit) {
        if (related(hit)) return point;
        // Only something that would take the touch from the target covers it; a target that takes
        // no touches itself lets the finger land on whatever lies there.
        const DrawList list = Collect(GetWorld(), false, true);
        for (const HitTarget& entry : list.targets) {
            Graphic* graphic = entry.graphic.Get();
            if (!graphic || !related(&graphic->GetObject()) || !entry.clip.Contains(point) ||
                entry.toScreen.IsCollapsed())
                continue;
            // Brings the point into the graphic's own space, so that turned or scaled graphics are
            // tested correctly. Collapsed transforms are skipped above because they have no
            // inverse.
            const Vec2 local = entry.toScreen.Inverse() * point;
            if (graphic->GetObject().LocalRect().Contains(local))
                return fail("covered by " + Quoted(*hit));
        }
        return point;
    }
    // Where no interface lies the finger reaches the colliders; an object of the world, not of a
    // canvas, is covered by another's collider above it.
    if (auto* physics = GetWorld().Physics(); physics && !object->GetInParent<Canvas>()) {
        Object* body = physics->HitTest(GetWorld().MainCamera().ScreenToWorld(point));
        if (body && !related(body)) return fail("covered by " + Quoted(*body));
    }
    return point;
}

// Answers at once, without stepping. A missing object counts as hidden. A term is compared with
// the one held by the object's own Text, not with the words displayed, and only while the object
// is shown.
bool Player::Holds(const Condition& condition) {
    Object* object = Resolve(condition.target);
    const bool shown = object && IsShown(*object, nullptr);
    switch (condition.kind) {
        case Condition::Kind::Shown: return shown;
        case Condition::Kind::Hidden: return !shown;
        case Condition::Kind::Term: {
            const Text* text = shown ? object->Get<Text>() : nullptr;
            return text && text->Term() == condition.term;
        }
    }
    return false;
}

// Being covered by something else does not matter here, unlike in Locate. The tests run in order
// and the first to fail gives the reason.
bool Player::IsShown(Object& object, std::string* why) {
    auto no = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!object.ActiveInHierarchy()) return no("it is inactive");
    const Affine toScreen = ScreenTransformOf(object);
    const Rect local = object.LocalRect();
    const Rect bounds = toScreen.Bounds(local);
    // An empty rectangle has no area to overlap the screen with, so a holder without size is
    // judged by its centre. Otherwise any overlap is enough, even if the centre lies outside.
    const bool onScreen = local.IsEmpty() ? kScreenRect.Contains(bounds.Centre())
                                          : !kScreenRect.Intersection(bounds).IsEmpty();
    if (!onScreen) return no("it is off screen");
    if (GroupAlpha(object) <= 0) return no("it is transparent");
    bool anyGraphic = false;
    // An object with no graphic to judge by passes, so a plain holder can count as shown.
    if (!AnyOpaqueGraphic(object, anyGraphic) && anyGraphic) return no("it is transparent");
    return true;
}

// Writes one line for each active graphic that is on screen and not fully transparent, in the
// order of the hierarchy.
std::string Player::Dump() {
    std::string out;
    std::vector<Object*> all;
    Gather(GetWorld().Root(), all);
    const Camera& camera = GetWorld().MainCamera();
    for (Object* object : all) {
        if (!object->ActiveInHierarchy()) continue;
        Graphic* graphic = object->Get<Graphic>();
        if (!graphic || !graphic->Enabled()) continue;
        if (graphic->Alpha() * GroupAlpha(*object) <= 0) continue;
        const Rect bounds = ScreenTransformOf(*object).Bounds(object->LocalRect());
        if (kScreenRect.Intersection(bounds).IsEmpty()) continue;
        // Undoes the conversion that ScreenOf applies to a point, so the printed canvas position
        // is in the units that a point target takes.
        const Vec2 canvas = camera.ScreenToWorld(bounds.Centre()) * Canvas::kUnitsPerWorldUnit;
        out += fmt::format("{}  screen {:.0f},{:.0f} {:.0f},{:.0f}  canvas {:.0f} {:.0f}",
                           object->Path(), bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y,
                           canvas.x, canvas.y);
        if (auto* text = dynamic_cast<Text*>(graphic)) {
            out += fmt::format("  text \"{}\"", text->GetText());
        } else if (auto* image = dynamic_cast<Image*>(graphic);
                   image && !image->PictureName().empty()) {
            out += "  picture " + image->PictureName();
        }
        out += '\n';
    }
    return out;
}

// Tests before it steps, so a condition that already holds costs no time. A limit of n frames
// allows n steps and n + 1 tests, the last one after the final step. The reason reported is the
// one from the latest test.
bool Player::Await(const std::function<bool(std::string&)>& condition, std::string* reason) {
    const int frames = FramesOf(setup_.expectSeconds);
    std::string why;
    for (int i = 0;; ++i) {
        if (condition(why)) return true;
        if (i == frames || !running_) break;
        Step();
    }
    if (reason) *reason = fmt::format("{} after {:g} s", why, setup_.expectSeconds);
    return false;
}

// Needs a reason to write to, which Execute guarantees. The step between press and release lets
// the game see the finger down, and the one after lets it see the finger lifted before the next
// command.
bool Player::Tap(Vec2 point, std::string* reason) {
    if (device_->IsDown(0)) {
        *reason = "finger 0 is already down";
        return false;
    }
    if (!device_->Press(0, point)) {
        *reason = "the game is in the background";
        return false;
    }
    Step();
    device_->Release(0);
    Step();
    return true;
}

bool Player::Execute(const Command& c, std::string* reason) {
    std::string ignored;
    if (!reason) reason = &ignored;
    auto fail = [&](std::string why) {
        *reason = std::move(why);
        return false;
    };
    // Tested for every command, so one that follows the end of the game fails instead of passing
    // without effect.
    if (!running_) return fail("the game has quit");
    World& world = GetWorld();
    switch (c.verb) {
        case Verb::Tap: {
            const auto point = Locate(c.targets[0], true, reason);
            return point && Tap(*point, reason);
        }
        case Verb::Drag: {
            const auto from = Locate(c.targets[0], true, reason);
            if (!from) return false;
            std::string why;
            // Both ends are fixed before the finger goes down, so a target that follows the finger
            // does not shift the end. The end may be covered, as it often is by what is being
            // dragged.
            const auto to = Locate(c.targets[1], false, &why);
            if (!to) return fail(fmt::format("the end {}: {}", c.targets[1].Describe(), why));
            if (device_->IsDown(0)) return fail("finger 0 is already down");
            if (!device_->Press(0, *from)) return fail("the game is in the background");
            Step();
            // At least one frame, so that a drag of 0 seconds still arrives and the division below
            // is sound.
            const int frames = std::max(1, FramesOf(c.seconds.value_or(kDefaultMoveSeconds)));
            for (int i = 1; i <= frames; ++i) {
                device_->Move(0, *from + (*to - *from) * (float(i) / float(frames)));
                Step();
            }
            device_->Release(0);
            Step();
            return true;
        }
        case Verb::Wait: Step(FramesOf(*c.seconds)); return true;
        case Verb::Press: {
            if (device_->IsDown(c.finger))
                return fail(fmt::format("finger {} is already down", c.finger));
            const auto point = Locate(c.targets[0], true, reason);
            if (!point) return false;
            if (!device_->Press(c.finger, *point)) return fail("the game is in the background");
            // Remembers where the finger will be once its queued moves are done, which is where
            // the next Move begins. Nothing is stepped, so several presses in a row land in the
            // same frame.
            fingers_[c.finger] = *point;
            return true;
        }
        case Verb::Move: {
            if (!device_->IsDown(c.finger))
                return fail(fmt::format("finger {} is not down", c.finger));
            const auto point = Locate(c.targets[0], false, reason);
            if (!point) return false;
            // Starts from the end of the last queued move, not from where the finger is now. After
            // a press at A, moves to B and C queue up as A to B and then B to C.
            Motion motion{fingers_[c.finger], *point};
            motion.frames = std::max(1, FramesOf(c.seconds.value_or(kDefaultMoveSeconds)));
            motions_[c.finger].push_back(motion);
            fingers_[c.finger] = *point;
            return true;
        }
        case Verb::Release: {
            if (!device_->IsDown(c.finger))
                return fail(fmt::format("finger {} is not down", c.finger));
            // The finger's own moves finish first; the others go on alongside.
            while (running_ && motions_.contains(c.finger)) Step();
            device_->Release(c.finger);
            fingers_.erase(c.finger);
            Step();
            return true;
        }
        case Verb::Tilt: device_->SetAcceleration(c.vector); return true;
        case Verb::Shake: {
            // Each frame reads the device at its end: the shake covers exactly the frames it
            // steps, and the half frame over keeps the next one out whatever the rounding.
            const int frames = FramesOf(*c.seconds);
            // For 30 frames the device is told 30.5 frame lengths.
            device_->Shake((frames + 0.5) * World::kFrameSeconds, c.g);
            Step(frames);
            return true;
        }
        case Verb::Type: device_->Type(c.text); return true;
        case Verb::Back: device_->Back(); return true;
        case Verb::Pause:
            device_->Pause();
            // Leaving the app lifts every finger.
            motions_.clear();
            // Both maps are emptied together: a motion left behind would go on moving a lifted
            // finger in Step.
            fingers_.clear();
            return true;
        case Verb::Resume: device_->Resume(); return true;
        case Verb::Alert: {
            // The alert overlay names its buttons so; it may still be coming in.
            const Target button{fmt::format("Alert Button {}", c.finger)};
            std::optional<Vec2> point;
            if (!Await(
                    [&](std::string& why) {
                        // Await returns as soon as this succeeds, without another step, so the
                        // point is still current when it is tapped.
                        point = Locate(button, true, &why);
                        if (!point)
                            why = fmt::format("no alert button {} to press: {}", c.finger, why);
                        return point.has_value();
                    },
                    reason))
                return false;
            return Tap(*point, reason);
        }
        case Verb::ExpectRight:
        case Verb::ExpectWrong: {
            const auto& probe = PlayHooks::Answers();
            if (!probe) return fail("the game reports no answers yet");
            const std::string wanted = c.verb == Verb::ExpectRight ? "right" : "wrong";
            std::optional<std::string> answer;
            if (!Await(
                    [&](std::string& why) {
                        // Kept outside the lambda, so the answer that ended the wait is the one
                        // compared below, without asking again.
                        answer = probe();
                        why = "no answer was given";
                        return answer.has_value();
                    },
                    reason))
                return false;
            // An answer of the other kind fails at once; the wait is only for there to be an
            // answer.
            if (*answer != wanted) return fail(fmt::format("the answer was {}", *answer));
            return true;
        }
        case Verb::ExpectNoRight: {
            // Every frame is looked at, so that a wrong answer after a right one hides nothing;
            // a right answer given before this line and not yet expected counts too.
            const auto& probe = PlayHooks::Answers();
            if (!probe) return fail("the game reports no answers yet");
            const double start = Now();
            const int frames = FramesOf(*c.seconds);
            for (int i = 0;; ++i) {
                if (probe() == "right")
                    return fail(fmt::format("the answer was right after {:.2f} s", Now() - start));
                if (i == frames || !running_) break;
                Step();
            }
            // Quitting early is a failure, because the full time was not watched.
            return running_ || fail("the game has quit");
        }
        case Verb::ExpectShown:
        case Verb::ExpectHidden: {
            const bool wantShown = c.verb == Verb::ExpectShown;
            return Await(
                [&](std::string& why) {
                    // Looked up afresh on each try, since objects may come and go between frames.
                    Object* object = Resolve(c.targets[0]);
                    if (!object) {
                        why = "there is no such object";
                        // An object that does not exist is as good as hidden.
                        return !wantShown;
                    }
                    std::string hiddenBecause;
                    const bool shown = IsShown(*object, &hiddenBecause);
                    why = shown ? std::string("still shown") : "hidden: " + hiddenBecause;
                    return shown == wantShown;
                },
                reason);
        }
        case Verb::ExpectText:
            return Await(
                [&](std::string& why) {
                    Object* object = Resolve(c.targets[0]);
                    if (!object) {
                        why = "there is no such object";
                        return false;
                    }
                    Text* text = object->Get<Text>();
                    // The object's own text comes first, and the second search in its children
                    // runs only if the first finds none.
                    if (!text) text = object->GetInChildren<Text>(false);
                    if (!text) text = object->GetInChildren<Text>(true);
                    if (!text) {
                        why = "it has no text";
                        return false;
                    }
                    why = fmt::format("the text is \"{}\"", text->GetText());
                    return text->GetText() == c.value;
                },
                reason);
        case Verb::ExpectRecord: {
            const auto& probe = PlayHooks::Record();
            if (!probe) return fail("the game reports no record yet");
            return Await(
                [&](std::string& why) {
                    const auto value = probe(c.text);
                    why = value ? fmt::format("{} is \"{}\"", c.text, *value)
                                : fmt::format("the record has no field {}", c.text);
                    // The whole value must be equal. A missing field keeps the wait going, as it
                    // may still be filled in.
                    return value && *value == c.value;
                },
                reason);
        }
        case Verb::Shot: {
            // Draws the world as it stands, without stepping, so input given since the last step
            // does not show yet.
            const std::string png = display_->Capture(world.Draw(), kShotHeight);
            if (png.empty()) return fail("cannot capture the screen");
            std::string why;
            if (!WriteFileAtomically(c.text, png, &why)) return fail(why);
            return true;
        }
        case Verb::Dump: {
            const std::string text = Dump();
            if (setup_.print) {
                setup_.print(text);
            } else {
                std::fputs(text.c_str(), stdout);
                // Flushed at once, so that the dump keeps its place among other output when
                // standard output is a pipe or a file.
                std::fflush(stdout);
            }
            return true;
        }
    }
    return fail("unknown verb");
}

}  // namespace wimbly::play
