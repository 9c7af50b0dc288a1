#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../framework/DataFixture.h"
#include "engine/Templates.h"
#include "framework/ZuNativeHelper.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"

namespace wimbly::testing {

// The real game scene on a fresh data folder, started as the program starts it, with the
// pictures the menus use and the alerts they raise kept for the test to answer.
struct ScreenRig : ::testing::Test {
    DataFixture f;
    GameMgr* game = nullptr;
    struct Alert {
        std::string title, message, negative, positive;
        std::function<void(int)> dismissed;
    };
    std::vector<Alert> alerts;

    void SetUp() override {
        GameDb::instance = nullptr;
        KnowPictures();
        NativeSurface::Installed().showAlert =
            [this](const std::string& title, const std::string& message,
                   const std::string& negative, const std::string& positive,
                   std::function<void(int)> dismissed) {
                alerts.push_back({title, message, negative, positive, std::move(dismissed)});
            };
        BeforeGame();
        std::string error;
        ASSERT_TRUE(f.app->GetTemplates().Instantiate("Prefabs/Scenes/Game", nullptr, &error))
            << error;
        f.Frames(2);
        game = GM::GameMgr();
        ASSERT_TRUE(game);
    }
    // Lets the fake display know the pictures the game may show: by default every picture the
    // templates name.
    virtual void KnowPictures() {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(WIMBLY_ASSET_DIR "/Prefabs")) {
            if (entry.is_regular_file()) KnowPicturesOf(entry.path(), {100, 100});
        }
    }
    // Runs before the game scene wakes, to leave files for it to find.
    virtual void BeforeGame() {}
    // Lets the fake display know every picture the template `file` names, at `size`.
    void KnowPicturesOf(const std::filesystem::path& file, Vec2 size) {
        static const std::regex picture("picture=\"([^\"]+)\"");
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        const std::string xml = text.str();
        for (std::sregex_iterator it(xml.begin(), xml.end(), picture), end; it != end; ++it)
            f.display.pictures[(*it)[1]] = size;
    }
    void TearDown() override {
        NativeSurface::Installed().showAlert = nullptr;
        GameDb::instance = nullptr;
    }

    GameDb& Db() { return *GameDb::instance; }
    SceneMgr& Scenes() { return *GM::SceneMgr(); }
    template <class T>
    T* Find() {
        for (const auto& scene : Scenes().Scenes()) {
            if (auto* typed = dynamic_cast<T*>(scene.Get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    bool Shown() {
        T* scene = Find<T>();
        return scene && scene->IsViewActive();
    }
    // Answers the newest alert, as the player would, and lets its callback run.
    void Dismiss(int button) {
        ASSERT_FALSE(alerts.empty());
        auto dismissed = alerts.back().dismissed;
        if (dismissed) dismissed(button);
        f.Frames(1);
    }
};

}  // namespace wimbly::testing
