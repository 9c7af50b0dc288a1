#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "../../tools/server/StandInServer.h"
#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "engine/App.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "framework/ZuNativeHelper.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/net/CurlNetwork.h"
#include "platform/sdl/SdlDisplay.h"

namespace wimbly::testing {

// A headless phone whose installed apps a test chooses.
class PhoneWithApps : public HeadlessDevice {
public:
    using HeadlessDevice::HeadlessDevice;
    bool IsAppInstalled(std::string_view package) const override {
        return installed.count(std::string(package)) != 0;
    }
    std::set<std::string> installed;
};

// The game's app on a headless phone with the real network and the real offscreen display, so
// that downloaded pictures decode and screens can be captured; the framework's services are made
// and the datastore and native helper started, as start-up does before the services that use
// them. The data folder outlives the app, for restarts. Set WIMBLY_SHOT_DIR to keep captures.
struct ServiceRig {
    TempFolder data;
    double clock = 0;
    PhoneWithApps device{
        HeadlessDevice::Setup{WIMBLY_ASSET_DIR, data.Path(), [this] { return clock; }}};
    std::unique_ptr<SdlDisplay> display;
    SilentAudio audio;
    CurlNetwork network;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<App> app;
    // What alerts and the keyboard would show, when a test takes them over.
    struct Alert {
        std::string title, message, negative, positive;
        std::function<void(int)> dismissed;
    };
    std::vector<Alert> alerts;
    std::function<void(std::string)> keyboardDone;

    ServiceRig() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        display = SdlDisplay::Offscreen(WIMBLY_BUILD_ASSET_DIR, 540, 960);
        platform = std::make_unique<Platform>(Platform{device, *display, audio, network});
    }
    ~ServiceRig() {
        app.reset();
        ZuKey::ClearSettings();
        NativeSurface::Installed() = {};
    }

    void Start(Settings settings = {}) {
        app.reset();
        App::Options options;
        options.settings = std::move(settings);
        app = std::make_unique<App>(*platform, std::move(options));
        ZuKeyUtil::Init();
        Zu::Fill();
        Zu::Datastore->Init();
        Zu::NativeHelper->Init();
        Frames(1);
    }
    // Alerts and the keyboard come to the test instead of the screen.
    void TakeOverSurface() {
        NativeSurface& surface = NativeSurface::Installed();
        surface.showAlert = [this](const std::string& t, const std::string& m, const std::string& n,
                                   const std::string& p, std::function<void(int)> dismissed) {
            alerts.push_back({t, m, n, p, std::move(dismissed)});
        };
        surface.openKeyboard = [this](const std::string&, const std::string&, bool,
                                      std::function<void(std::string)> done) {
            keyboardDone = std::move(done);
        };
    }
    // Types into the open keyboard and lets the text arrive.
    void Type(const std::string& text) {
        ASSERT_TRUE(keyboardDone) << "no keyboard is open";
        auto done = std::move(keyboardDone);
        keyboardDone = nullptr;
        done(text);
        Frames(2);
    }

    World& GetWorld() { return app->GetWorld(); }
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            app->Step();
            clock += World::kFrameSeconds;
        }
    }
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    // The screen as drawn; kept under WIMBLY_SHOT_DIR when that is set.
    std::string Capture(const std::string& name) {
        Frames(1);
        const std::string png = display->Capture(GetWorld().Draw(), 960);
        if (const char* folder = std::getenv("WIMBLY_SHOT_DIR"))
            std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary) << png;
        return png;
    }
};

inline Settings SettingsFor(const server::StandInServer& server) {
    Settings settings;
    settings.Set("ZuServerApiPath", server.BaseAddress());
    settings.Set("ZuServerApiKey", server.GetOptions().apiKey);
    return settings;
}

}  // namespace wimbly::testing
