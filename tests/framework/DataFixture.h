#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "base/Files.h"
#include "engine/App.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuTechUtil.h"

namespace wimbly::testing {

// An app on fake devices over a temporary data folder, with the repository's texts, whose
// datastore counts the alerts it raises. Restart() ends the app and starts another on the same
// folder, as a second run of the program would.
struct DataFixture {
    TempFolder folder;
    FakeDisplay display;
    FakeDevice device;
    SilentAudio audio;
    OfflineNetwork network;
    Platform platform{device, display, audio, network};
    std::unique_ptr<App> app;
    struct Alert {
        std::string title, message, button;
    };
    std::vector<Alert> alerts;

    DataFixture() {
        device.assets = WIMBLY_ASSET_DIR;
        device.data = folder.Path();
        ZuTechUtil::IsShowDecryptErrorAlert = false;
        ZuDatastore::alertOverride = [this](const std::string& title, const std::string& message,
                                            const std::string& button) {
            alerts.push_back({title, message, button});
        };
        Start();
    }
    ~DataFixture() {
        // The app ends first, while the hook can still record into alerts. The hook is static and
        // holds this fixture, so it must not outlive it.
        app.reset();
        ZuDatastore::alertOverride = nullptr;
        ZuTechUtil::IsShowDecryptErrorAlert = false;
    }

    void Start() { app = std::make_unique<App>(platform, App::Options{}); }
    void Restart() {
        app.reset();
        ZuTechUtil::IsShowDecryptErrorAlert = false;
        Start();
    }
    World& world() { return app->GetWorld(); }
    ZuDatastore& Store() {
        ZuDatastore& store = *Singleton<ZuDatastore>::Instance();
        if (!store.IsInitialised()) store.Init();
        return store;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world().Step();
    }
    // Sixty frames make a second, and the added half rounds to the nearest frame: 0.1 gives 6 and
    // 1.95 gives 117.
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }

    std::filesystem::path File(const std::string& model) const {
        return folder / "Datastores" / (model + ".xml");
    }
    std::string Read(const std::string& model) const { return ReadFile(File(model)).value_or(""); }
    void Write(const std::string& model, const std::string& text) const {
        ASSERT_TRUE(WriteFileAtomically(File(model), text));
    }
};

}  // namespace wimbly::testing
