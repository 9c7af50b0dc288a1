#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"

namespace wimbly {

// A phone that a test or a script holds: nothing comes from the machine. Input is queued by the
// methods below and handed out by PollInput, with the same guarantees as a real device (every Down
// ends in Up or Cancel, Pause comes before Quit and when leaving for a link). What the game asks
// of the outside world is recorded for the test to look at.
class HeadlessDevice : public Device {
public:
    struct Setup {
        std::filesystem::path assetFolder;
        std::filesystem::path dataFolder;
        std::function<double()> now;  // the virtual clock, in seconds
        uint32_t seed = 1;
        double utcSeconds = 1767268800;  // 2026-01-01 12:00 UTC
        int utcOffsetSeconds = 0;
        // Whether the phone reports a usable network; the game's HTTP goes by the Network alone.
        bool online = true;
    };

    explicit HeadlessDevice(Setup setup);

    // False, and nothing queued, for a finger that is already down (Press) or not down (others).
    bool Press(int finger, Vec2 screenPoint);
    bool Move(int finger, Vec2 screenPoint);
    bool Release(int finger);
    bool Cancel(int finger);
    bool IsDown(int finger) const { return fingers_.contains(finger); }
    void Wheel(Vec2 screenPoint, float turns);

    // Held until changed; a shake swings it from side to side at a magnitude of `g` for `seconds`
    // on the virtual clock, after which it is the held reading again.
    void SetAcceleration(Vec3 gravity) { gravity_ = gravity; }
    void Shake(double seconds, float g = 3);

    void Back();
    void Help();
    // Text as typed; "\b" is the Backspace key and "\n" the Enter key.
    void Type(std::string_view text);
    bool IsTyping() const { return typing_; }

    // Leaving the app cancels the fingers that are down. Each is ignored when it changes nothing.
    void Pause();
    void Resume();
    void Quit();
    bool QuitRequested() const { return quit_; }
    bool IsPaused() const { return paused_; }

    void SetUtcSeconds(double seconds) { utcSeconds_ = seconds; }
    void SetUtcOffsetSeconds(int seconds) { utcOffsetSeconds_ = seconds; }

    const std::vector<std::string>& OpenedLinks() const { return links_; }
    const std::string& Clipboard() const { return clipboard_; }
    const std::vector<float>& Vibrations() const { return vibrations_; }

    std::vector<InputEvent> PollInput() override;
    Vec3 Acceleration() const override;
    // As on a desktop without a touch screen: fingers other than the first are stand-ins, so
    // that captures of several fingers show where they are.
    StandIns CurrentStandIns() const override {
        StandIns standIns;
        standIns.inUse = true;
        for (const auto& [finger, position] : fingers_) {
            if (finger != 0) standIns.fingers.push_back(position);
        }
        standIns.isTilted = gravity_ != Vec3(0, -1, 0);
        return standIns;
    }
    void SetTyping(bool typing) override { typing_ = typing; }

    const std::filesystem::path& AssetFolder() const override { return assetFolder_; }
    const std::filesystem::path& DataFolder() const override { return dataFolder_; }
    double UtcSeconds() const override { return utcSeconds_; }
    int UtcOffsetSeconds() const override { return utcOffsetSeconds_; }
    uint32_t RandomSeed() override { return seed_; }
    std::string Model() const override { return "Headless"; }
    float Dpi() const override { return 0; }
    bool IsOnline() const override { return online_; }

    bool OpenLink(std::string_view url) override;
    void CopyToClipboard(std::string_view text) override { clipboard_ = text; }
    void Vibrate(float seconds) override { vibrations_.push_back(seconds); }
    bool IsAppInstalled(std::string_view) const override { return false; }
    void LaunchApp(std::string_view) override {}

private:
    void CancelAll();

    std::filesystem::path assetFolder_, dataFolder_;
    std::function<double()> now_;
    uint32_t seed_;
    double utcSeconds_;
    int utcOffsetSeconds_;
    bool online_;

    std::vector<InputEvent> queue_;
    std::map<int, Vec2> fingers_;
    Vec3 gravity_{0, -1, 0};
    double shakeStart_ = 0, shakeEnd_ = 0;
    float shakeG_ = 3;
    bool typing_ = false;
    bool paused_ = false;
    bool quit_ = false;

    std::vector<std::string> links_;
    std::string clipboard_;
    std::vector<float> vibrations_;
};

}  // namespace wimbly
