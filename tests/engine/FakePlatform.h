/*
 * Replaces display, device, audio and network with versions that need no hardware, and ties them
 * to a world that moves only when a test steps it. Touches and keys wait in a queue until the
 * world polls the device; a presented frame is kept for the test to look at; a request stays open
 * until the network is polled and then fails. The clock and the random seed are fixed, so a run
 * can be repeated exactly. State is public, so that a test can set what the game will be told and
 * read what it did.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/World.h"
#include "platform/Platform.h"

namespace wimbly::testing {

// A display that draws nothing and measures every character as half the font size wide (0.4 in
// any face but the default), so that layout can be checked by hand.
class FakeDisplay : public Display {
public:
    struct FakePicture : Picture {
        Vec2 size;
        Vec2 NaturalSize() const override { return size; }
    };
    // The pictures that exist, with their sizes; a test may add more. Loading any other name gives
    // null.
    std::map<std::string, Vec2> pictures{{"ui/box", {100, 100}}, {"set:apple", {32, 32}}};
    Frame last;
    int presented = 0;
    // Set as a window that lost its picture would.
    bool wantsFrame = false;

    std::shared_ptr<const Picture> LoadPicture(std::string_view name) override {
        auto it = pictures.find(std::string(name));
        if (it == pictures.end()) return nullptr;
        auto picture = std::make_shared<FakePicture>();
        picture->size = it->second;
        return picture;
    }
    std::shared_ptr<const Picture> DecodePicture(std::string_view) override { return nullptr; }
    void ReleaseUnused() override {}
    float TextWidth(std::string_view text, float size, std::string_view font = {}) override {
        // Counts characters, not bytes: in UTF-8 every byte after a character's first has the form
        // 10xxxxxx and is skipped. Four characters at size 40 are 4 * 40 * 0.5 = 80 wide, or 64 in
        // a named font.
        int characters = 0;
        for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
        // Every other face is narrower, so that a change of face shows in the layout.
        return characters * size * (font.empty() ? 0.5f : 0.4f);
    }
    bool CanShow(std::string_view) override { return true; }
    void Present(const Frame& frame) override {
        last = frame;
        ++presented;
        // One frame meets the request, so a test has to set the flag again for another.
        wantsFrame = false;
    }
    bool WantsFrame() const override { return wantsFrame; }
    std::string Capture(const Frame&, int) override { return {}; }
};

class FakeDevice : public Device {
public:
    std::deque<InputEvent> queue;
    Vec3 acceleration{0, -1, 0};
    std::filesystem::path assets, data;
    std::vector<std::string> links;
    // Stands still while frames pass; a test that needs the date to move on sets it.
    double utcSeconds = 1.8e9;
    bool online = false;
    std::vector<std::string> installed;

    // Hands over everything queued since the last poll, in order and in one batch. A press and a
    // release with no frame between them therefore arrive together.
    std::vector<InputEvent> PollInput() override {
        std::vector<InputEvent> events(queue.begin(), queue.end());
        queue.clear();
        return events;
    }
    Vec3 Acceleration() const override { return acceleration; }
    StandIns CurrentStandIns() const override { return {}; }
    void SetTyping(bool) override {}
    const std::filesystem::path& AssetFolder() const override { return assets; }
    const std::filesystem::path& DataFolder() const override { return data; }
    double UtcSeconds() const override { return utcSeconds; }
    int UtcOffsetSeconds() const override { return 0; }
    uint32_t RandomSeed() override { return 7; }
    std::string Model() const override { return "Test"; }
    float Dpi() const override { return 0; }
    bool IsOnline() const override { return online; }
    bool OpenLink(std::string_view url) override {
        links.emplace_back(url);
        return true;
    }
    void CopyToClipboard(std::string_view) override {}
    void Vibrate(float) override {}
    bool IsAppInstalled(std::string_view package) const override {
        return std::find(installed.begin(), installed.end(), package) != installed.end();
    }
    void LaunchApp(std::string_view) override {}

    void Press(int finger, Vec2 at) {
        queue.push_back(TouchInput{TouchInput::Kind::Down, finger, at});
    }
    void Move(int finger, Vec2 at) {
        queue.push_back(TouchInput{TouchInput::Kind::Move, finger, at});
    }
    void Release(int finger, Vec2 at) {
        queue.push_back(TouchInput{TouchInput::Kind::Up, finger, at});
    }
    void Back() { queue.emplace_back(std::in_place_type<KeyInput>, KeyInput::Back); }
};

class SilentAudio : public Audio {
public:
    bool Exists(std::string_view) override { return true; }
    // Counts up before returning, so the first voice is 1 and not the initial 0.
    Voice Play(std::string_view, const Options&) override { return ++last; }
    void Adjust(Voice, const Options&) override {}
    void SetPaused(Voice, bool) override {}
    void Stop(Voice) override {}
    // No voice is ever active, so code that waits for a sound to end finds it over at once.
    bool IsActive(Voice) override { return false; }
    Voice last = 0;
};

class OfflineNetwork : public Network {
public:
    // The caller and the pending list share one transfer. It is returned unfinished, and the
    // caller sees it change when Poll runs.
    std::shared_ptr<const HttpTransfer> Send(HttpRequest) override {
        auto transfer = std::make_shared<HttpTransfer>();
        pending.push_back(transfer);
        return transfer;
    }
    void Poll() override {
        // Each open request ends with an error and no answer at the first poll after it was sent.
        for (auto& transfer : pending) {
            transfer->isDone = true;
            transfer->reply.error = "offline";
        }
        pending.clear();
    }
    bool IsBusy() const override { return !pending.empty(); }
    std::vector<std::shared_ptr<HttpTransfer>> pending;
};

// A world on fake devices, stepped by hand.
struct TestWorld {
    // The order of these members matters: the platform is built from the four fakes and the world
    // from the platform, and they are destroyed in reverse, the world first.
    FakeDisplay display;
    FakeDevice device;
    SilentAudio audio;
    OfflineNetwork network;
    Platform platform{device, display, audio, network};
    World world{platform};

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }
    // Counts 60 frames to a second and rounds to the nearest: 3.5 seconds are int(210.5) = 210
    // frames.
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    // The screen point of a canvas point, for a canvas drawn by the main camera.
    static Vec2 Screen(Vec2 canvas) { return canvas * (1920.f / 2272.f) + Vec2(540, 960); }
};

}  // namespace wimbly::testing
