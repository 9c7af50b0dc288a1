/*
 * Puts the engine's parts together on a platform, runs them frame by frame and takes them down
 * again, and reads the settings file into a map of strings. The constructor builds each part after
 * those it is handed, Start then creates the first scene, and Step advances and draws the world.
 * One App at a time is reachable through a file-wide pointer.
 */
#include "engine/App.h"

#include "base/Files.h"
#include "base/Log.h"
#include "engine/Templates.h"
#include "engine/data/Json.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Physics.h"
#include "engine/ui/StandIns.h"
#include "engine/widgets/Overlays.h"

namespace wimbly {

namespace {
App* current = nullptr;

// Saves that a kill cut short leave their temporary files behind, in the data folder or in one
// of its folders; they are of no use to anyone.
void RemoveStaleSaves(const std::filesystem::path& folder) {
    int removed = RemoveStaleTemporaryFiles(folder);
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Linked folders are skipped, which keeps the sweep inside the data folder; it goes one
        // level deep.
        if (entry.is_directory(ec) && !entry.is_symlink(ec))
            removed += RemoveStaleTemporaryFiles(entry.path());
    }
    if (removed > 0) log::Info("removed {} temporary files of interrupted saves", removed);
}

}  // namespace

std::optional<Settings> Settings::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    auto text = ReadFile(file, &why);
    if (!text) {
        if (error) *error = file.string() + ": cannot be read: " + why;
        return std::nullopt;
    }
    auto values = data::ReadFlatJsonObject(*text);
    if (!values) {
        if (error) *error = file.string() + ": is not a JSON object of settings";
        return std::nullopt;
    }
    return Settings(std::move(*values));
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string(fallback) : it->second;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    // Only these exact spellings are true. A key that is present with other text, such as "True",
    // gives false even when the fallback is true.
    return it->second == "true" || it->second == "1";
}

App::App(Platform& platform, Options options) : platform_(platform), options_(std::move(options)) {
    // Set first, so CurrentOrNull already answers while the parts are built; an accessor is valid
    // only once its part exists.
    current = this;
    texts_ = std::make_unique<Localization>();
    if (!texts_->LoadShown(platform.device.AssetFolder()))
        log::Warning("the texts of {} did not all load", platform.device.AssetFolder().string());
    Localization::SetCurrent(texts_.get());
    if (!options_.language.empty()) texts_->SetLanguage(options_.language);
    // Comes before the preferences and the world are made, because the sweep also deletes
    // temporary files carrying this process's own id.
    RemoveStaleSaves(platform.device.DataFolder());
    preferences_ =
        std::make_unique<data::Preferences>(platform.device.DataFolder() / "Preferences.json");
    world_ = std::make_unique<World>(platform, platform.device.RandomSeed());
    world_->SetPhysics(MakePhysics(*world_));
    templates_ = std::make_unique<Templates>(*world_, platform.device.AssetFolder());
    overlays_ = std::make_unique<Overlays>(*world_, *templates_);
}

App::~App() {
    // Users go before what they use: overlays hold the world and templates, templates hold the
    // world.
    overlays_.reset();
    templates_.reset();
    world_.reset();
    preferences_.reset();
    Localization::SetCurrent(nullptr);
    texts_.reset();
    // A later App may have taken the pointer over, and then it stays.
    if (current == this) current = nullptr;
}

App* App::CurrentOrNull() {
    return current;
}

bool App::Start(std::string* error) {
    StandInOverlay::Create(*world_);
    std::string reason;
    if (!templates_->Instantiate(options_.firstScene, nullptr, &reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

bool App::Step(bool draw) {
    platform_.network.Poll();
    const bool running = world_->Step();
    // Drawn even when the world has just asked to quit; only a Present that returns true is
    // counted.
    if (draw && world_->Present()) ++framesDrawn_;
    return running;
}

}  // namespace wimbly
