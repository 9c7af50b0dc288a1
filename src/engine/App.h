#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/World.h"
#include "platform/Platform.h"

namespace wimbly {

class Localization;
class Overlays;
class Templates;
namespace data {
class Preferences;
}

// The values of the settings file: addresses, keys and store ids by name. All are empty unless
// the file gives them, and then nothing that needs them is sent anywhere.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    // Reads a flat JSON object; an error names the file.
    static std::optional<Settings> Load(const std::filesystem::path& file, std::string* error);

    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    bool Has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

// Everything a running game needs of the engine, put together on a platform: the world with its
// physics, the templates, the texts, the preferences and the settings. The platform's main loop
// calls Step once per 1/60 s.
class App {
public:
    struct Options {
        std::string firstScene;  // the template that starts the game
        std::string stage;       // a stage to play straight away, by sku
        Settings settings;
        std::string language;  // empty: the game's own choice
    };

    App(Platform& platform, Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* CurrentOrNull();

    // Loads the first scene; false, with the reason, when it cannot.
    bool Start(std::string* error = nullptr);
    // One frame, then drawing if anything changed (unless `draw` is false, for a frame that
    // another follows at once). False once the game should quit.
    bool Step(bool draw = true);
    // How many frames have been drawn so far.
    uint64_t FramesDrawn() const { return framesDrawn_; }

    World& GetWorld() { return *world_; }
    Templates& GetTemplates() { return *templates_; }
    Localization& Texts() { return *texts_; }
    data::Preferences& Preferences() { return *preferences_; }
    const Settings& GetSettings() const { return options_.settings; }
    const Options& GetOptions() const { return options_; }
    Platform& GetPlatform() { return platform_; }
    Overlays& GetOverlays() { return *overlays_; }

private:
    Platform& platform_;
    Options options_;
    std::unique_ptr<Localization> texts_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<data::Preferences> preferences_;
    uint64_t framesDrawn_ = 0;
};

}  // namespace wimbly
