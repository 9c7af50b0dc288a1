#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "engine/App.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "framework/ZuRemote.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/net/CurlNetwork.h"

namespace wimbly::testing {

// A game's app on a headless phone with the real network, whose data folder outlives the app so
// that a test can start it again as after a restart. The settings reach the build configuration
// as at start-up, and are cleared again at the end.
struct RemoteRig {
    TempFolder data;
    double clock = 0;
    HeadlessDevice device{{WIMBLY_ASSET_DIR, data.Path(), [this] { return clock; }}};
    FakeDisplay display;
    SilentAudio audio;
    CurlNetwork network;
    Platform platform{device, display, audio, network};
    std::unique_ptr<App> app;

    void Start(Settings settings = {}) {
        app.reset();
        App::Options options;
        options.settings = std::move(settings);
        app = std::make_unique<App>(platform, std::move(options));
        ZuKeyUtil::Init();
    }
    ~RemoteRig() {
        app.reset();
        ZuKey::ClearSettings();
    }
    // The remote service's start-up step.
    ZuRemote& InitRemote(const std::string& key = ZuKey::ZuRemoteKey) {
        ZuRemote& remote = *Singleton<ZuRemote>::Instance();
        remote.Init(key, ZuKey::ZuServerApiPath);
        return remote;
    }
    World& GetWorld() { return app->GetWorld(); }

    // Steps frames, letting real time pass for the network, until `done` or `seconds` are over.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app->Step();
            clock += World::kFrameSeconds;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Step();
    }
};

}  // namespace wimbly::testing
