#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Math.h"

namespace wimbly {

struct TouchInput {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind;
    int finger;     // the mouse is finger 0
    Vec2 position;  // screen pixels
};
enum class KeyInput { Back, Help, Enter, Backspace };
struct TextInput {
    std::string text;
};
// Turns of a mouse wheel over a point, positive away from the user.
struct WheelInput {
    Vec2 position;
    float turns;
};
enum class LifecycleInput { Pause, Resume, Quit };

using InputEvent = std::variant<TouchInput, KeyInput, TextInput, WheelInput, LifecycleInput>;

// What a mouse and keyboard are standing in for just now, so that it can be shown.
struct StandIns {
    bool inUse = false;         // the device has no touch screen and sensors of its own
    std::vector<Vec2> fingers;  // fingers other than the one under the mouse, in screen pixels
    bool isTilted = false;      // the keys hold the phone away from its rest, or shake it
    bool isVibrating = false;   // the game asked for a vibration that is still going on
};

class Device {
public:
    virtual ~Device() = default;

    // Everything that happened since the last call; called once a frame. Every Down is followed
    // by its Up or Cancel, and Quit is preceded by Pause.
    virtual std::vector<InputEvent> PollInput() = 0;
    // The direction of gravity in g: (0, -1, 0) upright, (0, 0, -1) lying face up.
    virtual Vec3 Acceleration() const = 0;
    virtual StandIns CurrentStandIns() const = 0;
    // While typing, keys give TextInput instead of tilting and shaking.
    virtual void SetTyping(bool typing) = 0;

    virtual const std::filesystem::path& AssetFolder() const = 0;
    virtual const std::filesystem::path& DataFolder() const = 0;
    // Seconds since 1970 in UTC, and what to add to get the local time.
    virtual double UtcSeconds() const = 0;
    virtual int UtcOffsetSeconds() const = 0;
    virtual uint32_t RandomSeed() = 0;
    virtual std::string Model() const = 0;
    virtual float Dpi() const = 0;  // 0 when unknown
    virtual bool IsOnline() const = 0;

    // Opens an http or https address, and then reports Pause and Resume. False for anything else.
    virtual bool OpenLink(std::string_view url) = 0;
    virtual void CopyToClipboard(std::string_view text) = 0;
    virtual void Vibrate(float seconds) = 0;
    virtual bool IsAppInstalled(std::string_view package) const = 0;
    virtual void LaunchApp(std::string_view package) = 0;
};

}  // namespace wimbly
