#pragma once

#include <memory>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "RecordingAudio.h"
#include "engine/App.h"

namespace wimbly::testing {

// The game's own assets and an App on a fresh data folder, stepped by hand, with sounds kept.
struct GameFixture {
    TempFolder data;
    FakeDisplay display;
    FakeDevice device;
    RecordingAudio audio;
    OfflineNetwork network;
    Platform platform{device, display, audio, network};
    std::unique_ptr<App> app;

    GameFixture() {
        device.assets = WIMBLY_ASSET_DIR;
        device.data = data.Path();
        display.pictures.emplace("set:light-bulb", Vec2(32, 32));
    }
    App& Start(const std::string& firstScene) {
        App::Options options;
        options.firstScene = firstScene;
        app = std::make_unique<App>(platform, options);
        return *app;
    }
    World& GetWorld() { return app->GetWorld(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Step();
    }
};

}  // namespace wimbly::testing
