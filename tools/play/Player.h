#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Math.h"
#include "engine/App.h"
#include "play/Script.h"

namespace wimbly {
class HeadlessDevice;
class Network;
class Object;
class SdlAudio;
class SdlDisplay;
}  // namespace wimbly

namespace wimbly::play {

// The real game on a phone that a script holds: a headless device on a virtual clock (frames of
// 1/60 s, the clock being the world's own real time), an offscreen display, silent sound, and no
// network unless the settings name a server. Input goes through the same hit testing as a finger.
//
// Verbs that only set something up (press, move, tilt, type, back, pause, resume) take effect on
// the next frame that a later verb steps; tap, drag, release, wait, shake, alert and every expect
// step frames. Moves of several fingers queue and advance together, one step a frame, whenever
// frames are stepped.
class Player {
public:
    struct Setup {
        std::filesystem::path assetFolder;
        std::filesystem::path dataFolder;  // empty: a fresh temporary folder, removed afterwards
        std::string firstScene;
        std::string stage, language;
        Settings settings;
        uint32_t seed = 1;
        bool online = true;        // what the phone reports of its network
        double expectSeconds = 5;  // how long an expect waits for its condition
        // Above 0: every changed frame is drawn offscreen at this height, as in a window.
        int drawHeight = 0;
        std::function<void(const std::string&)> print;  // what dump prints; stdout when empty
    };

    explicit Player(Setup setup);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Makes the platform, loads the first scene and runs its first frame. False, with the reason.
    bool Start(std::string* error);
    // Runs the commands in turn; false at the first that fails, with
    // "file:line: command: reason" in `error`.
    bool Run(const Script& script, std::string* error);
    // One command; false with the reason alone.
    bool Execute(const Command& command, std::string* reason);
    // Whether an `if` lets its command run, now.
    bool Holds(const Condition& condition);

    // Frames, moving queued fingers first.
    void Step(int frames = 1);

    // The object a script means by a name, id or path ("Canvas/Panel/Button", or its tail):
    // an active one if any, skipping those being destroyed. Null when there is none.
    Object* Resolve(std::string_view name);
    // The same for a target, which may also name the picture the object shows, or an object in
    // whose colour the target is drawn; null for a point.
    Object* Resolve(const Target& target);
    // The screen point a finger would use for the target, after the checks it must pass: present,
    // active, on screen and, with `uncovered`, not under something else that takes the touch.
    std::optional<Vec2> Locate(const Target& target, bool uncovered, std::string* reason);
    // Active, on screen and not wholly transparent; else why not.
    bool IsShown(Object& object, std::string* why);
    // A line for each visible object with a graphic: path, screen rectangle, centre in canvas
    // units, and its text or picture.
    std::string Dump();
    // The longest wall time one frame has taken since the last call, in seconds; then starts over.
    double TakeLongestFrame();
    // False once the game has quit, by its own exit or by a quit message.
    bool Running() const { return running_; }

    App& GetApp() { return *app_; }
    World& GetWorld() { return app_->GetWorld(); }
    HeadlessDevice& Device() { return *device_; }
    Network& GetNetwork() { return *network_; }
    SdlDisplay& Display() { return *display_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    double Now() const;

private:
    struct Motion {
        Vec2 from, to;
        int frames = 1, done = 0;
    };

    bool Await(const std::function<bool(std::string&)>& condition, std::string* reason);
    // The one shown object, apart from the named one and what holds it or it holds, drawn in
    // the colour the named one is drawn in, as a player matches colours by eye; null, with why,
    // when there is none or more than one.
    Object* FindColourOf(std::string_view name, std::string* why);
    bool Tap(Vec2 point, std::string* reason);
    std::optional<Vec2> ScreenOf(const Target& target);

    Setup setup_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    std::unique_ptr<HeadlessDevice> device_;
    std::unique_ptr<SdlDisplay> display_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<App> app_;
    bool running_ = false;
    double longestFrame_ = 0;
    std::map<int, std::deque<Motion>> motions_;
    std::map<int, Vec2> fingers_;  // where each finger down will be once its moves are done
};

}  // namespace wimbly::play
