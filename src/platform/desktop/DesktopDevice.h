#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"

union SDL_Event;

namespace wimbly {

// A desktop standing in for a phone. The main loop owns the window and hands every SDL event to
// Feed; this turns them into the input a phone would give:
//
//   left button      finger 0
//   right click      puts down a finger that stays (1, 2, ...), or lifts the one clicked on;
//                    a right drag moves it
//   Ctrl + drag      finger 0 and a mirror finger about the press point: pinch and spread,
//                    the pair following the mouse a frame at a time in even, whole steps
//   arrow keys       tilt the phone while held (90 degrees a second); it eases back on release
//   Space            a shake of about 3 g
//   Esc, F1          the back key, the help key
//
// Real touches and a real accelerometer are used where the machine has them (UseHardware).
//
// The phone at rest is held upright in the hand, screen towards the player: gravity (0, -1, 0).
// Up and Down turn its top away from or towards the player (through face up, (0, 0, -1), or face
// down, (0, 0, 1), to upside down); Left and Right roll its left or right edge down ((-1, 0, 0) for
// the left). Rolling in the screen's plane rather than about the phone's long axis is deliberate:
// from upright, a turn about the long axis would not move gravity at all.
class DesktopDevice : public Device {
public:
    struct Setup {
        std::filesystem::path assetFolder;
        std::filesystem::path dataFolder;
        // From window coordinates, as in SDL's mouse events, to screen pixels (y up).
        std::function<Vec2(Vec2 windowPoint)> toScreen;
        std::function<double()> now;  // the game's clock, in seconds
        // Hands an http or https address to the browser; by default xdg-open, without a shell.
        std::function<bool(const std::string& url)> openInBrowser;
    };

    explicit DesktopDevice(Setup setup);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    // Looks for a touch screen and opens an accelerometer; needs SDL initialised. Without this
    // call only the mouse and keyboard are used.
    void UseHardware();
    void Feed(const SDL_Event& event);
    // Set by a closed window, SIGINT or SIGTERM. Pause and Quit are delivered by PollInput. A
    // quit signal always ends the process: when no PollInput takes it, or the program has not
    // ended, within kQuitGraceSeconds of it, and at once when a second one comes.
    bool QuitRequested() const;
    // Nothing held, nothing moving by itself: no finger or button down, no arrow, shake or
    // vibration going on, and the tilt back at rest. The window's loop may sleep longer then.
    bool Settled(double now) const;
    static constexpr unsigned kQuitGraceSeconds = 3;
    // The end of the latest vibration on the clock; the display shows it.
    double VibratingUntil() const { return vibratingUntil_; }

    std::vector<InputEvent> PollInput() override;
    Vec3 Acceleration() const override;
    StandIns CurrentStandIns() const override;
    void SetTyping(bool typing) override;

    const std::filesystem::path& AssetFolder() const override { return assetFolder_; }
    const std::filesystem::path& DataFolder() const override { return dataFolder_; }
    double UtcSeconds() const override;
    int UtcOffsetSeconds() const override;
    uint32_t RandomSeed() override;
    std::string Model() const override { return "Desktop"; }
    float Dpi() const override;
    // Whether the network can be reached is not knowable cheaply; the network layer reports
    // the failures of what it tries.
    bool IsOnline() const override { return true; }

    bool OpenLink(std::string_view url) override;
    void CopyToClipboard(std::string_view text) override;
    void Vibrate(float seconds) override;
    // A desktop has no sibling apps.
    bool IsAppInstalled(std::string_view) const override { return false; }
    void LaunchApp(std::string_view) override {}

private:
    // The phone's tilt, in degrees: `pitch` turns the top away, `roll` lowers the left edge.
    struct Tilt {
        double pitch = 0, roll = 0;
        double at = 0;  // the clock when it was worked out
    };
    enum Arrow { kUp, kDown, kLeft, kRight, kArrowCount };

    void OnMouseButton(const SDL_Event& event, bool down);
    void OnMouseMotion(const SDL_Event& event);
    void OnFinger(const SDL_Event& event);
    void OnKey(const SDL_Event& event, bool down);
    void OnWindow(const SDL_Event& event);

    void Touch(TouchInput::Kind kind, int finger, Vec2 position);
    Vec2 PinchOffset(Vec2 point) const;
    void StepPinch();
    int FreeFinger(int from) const;
    bool IsOnScreen(Vec2 point) const;
    void CancelAll();
    void Pause();
    void Resume();
    void BeginQuit();
    Tilt TiltAt(double now) const;
    void ReleaseArrows();

    std::filesystem::path assetFolder_, dataFolder_;
    std::function<Vec2(Vec2)> toScreen_;
    std::function<double()> now_;
    std::function<bool(const std::string&)> openInBrowser_;

    std::vector<InputEvent> queue_;
    std::map<int, Vec2> down_;  // every finger that is down, by number

    // The left button.
    bool leftHeld_ = false;
    bool mouseFingerDown_ = false;
    bool mirroring_ = false;
    Vec2 pressPoint_{0};
    int mirrorFinger_ = -1;
    // The Ctrl pair: finger 0 at centre + offset and the mirror finger at centre - offset, in
    // whole pixels; the offset follows the mouse's (the target) a step a frame.
    struct Pinch {
        Vec2 centre{0}, offset{0}, target{0}, step{0};
    } pinch_;
    // The right button.
    bool rightHeld_ = false;
    int rightFinger_ = -1;   // the finger it put down or took hold of
    bool rightNew_ = false;  // put down by this press, so not lifted on release
    bool rightMoved_ = false;
    Vec2 rightPress_{0};
    std::vector<int> standing_;  // the right-click fingers, in the order put down

    std::map<int64_t, int> touches_;  // real touches, by SDL finger id

    bool ctrlHeld_ = false;
    bool arrows_[kArrowCount] = {};
    Tilt tilt_;
    double shakeStart_ = 0, shakeEnd_ = 0;
    bool shakeHeld_ = false;
    bool typing_ = false;

    bool hasTouchScreen_ = false;
    void* accelerometer_ = nullptr;  // an SDL_Sensor
    int32_t accelerometerId_ = -1;
    Vec3 sensed_{0, -1, 0};

    bool paused_ = false;
    bool quitting_ = false;
    bool quitDelivered_ = false;
    double vibratingUntil_ = 0;
    std::vector<int> children_;  // browsers started, to be reaped
};

}  // namespace wimbly
