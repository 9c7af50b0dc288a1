#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "main/Options.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/net/NullNetwork.h"
#include "play/Player.h"
#include "play/Script.h"

namespace wimbly {
namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole game as a new player meets it: a fresh install, home, and every stage of the order
// table solved by touch with its own script, from the teaser to the panel that says it is all
// done. What lies between two stages (the level-complete pop-up) is played here.
class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        play::Player::Setup setup;
        setup.assetFolder = WIMBLY_BUILD_ASSET_DIR;
        setup.firstScene = kFirstScene;
        setup.print = [](const std::string&) {};
        player = std::make_unique<play::Player>(std::move(setup));
        std::string error;
        ASSERT_TRUE(player->Start(&error)) << error;
    }

    bool Play(const std::string& text, const std::string& name, std::string* error) {
        const auto script = play::Script::Parse(text, name, error);
        return script && player->Run(*script, error);
    }

    // A stage's script counts its time from the stage's first frame, as when it is played alone.
    bool AwaitStage(const std::string& sku, std::string* error) {
        for (int frame = 0; frame < 600; ++frame) {
            if (Object* stage = player->Resolve("Stage" + sku); stage && stage->ActiveInHierarchy())
                return true;
            player->Step();
        }
        *error = "stage " + sku + " never came";
        return false;
    }

    // "00023" deals its icons from the game's random source, so which icon holds the envelope
    // depends on what was drawn before; its script names the icons of a stage played alone. Find
    // them as a player would, by looking.
    std::string Dealt(std::string script) {
        std::string mail, decoy;
        for (int i = 1; i <= 15; ++i) {
            const std::string name = fmt::format("Icon {}", i);
            Object* icon = player->Resolve(name);
            Image* image = icon ? icon->Get<Image>() : nullptr;
            if (!image) continue;
            if (image->PictureName() == "set:envelope")
                mail = name;
            else if (decoy.empty())
                decoy = name;
        }
        const auto swap = [&](const std::string& from, const std::string& to) {
            for (size_t at = 0; (at = script.find(from, at)) != std::string::npos; at += to.size())
                script.replace(at, from.size(), to);
        };
        swap("\"Icon 10\"", "\"MAIL\"");
        swap("\"Icon 1\"", "\"" + decoy + "\"");
        swap("\"MAIL\"", "\"" + mail + "\"");
        return script;
    }

    std::unique_ptr<play::Player> player;
};

TEST_F(WholeGame, PlaysFromAFreshInstallThroughEveryStageToTheEnd) {
    const std::filesystem::path scripts =
        std::filesystem::path(WIMBLY_ASSET_DIR) / ".." / "tests" / "stages";
    std::string error;
    // First the day's bonus, as a new player is shown it; the teaser runs behind home from the
    // start, and Play only uncovers it.
    ASSERT_TRUE(Play(R"(wait 4
expect shown "Bonus Ready"
tap "Free Coins Button"
wait 3
tap "Collect Button"
wait 4
back
wait 3.5
expect shown "Play Button"
tap "Play Button"
wait 1.5
)",
                     "home", &error))
        << error;
    const auto& table = StageData::Table().StagesSetting;
    for (const auto& row : table) {
        if (row.order > 0) {
            ASSERT_TRUE(AwaitStage(row.sku, &error)) << error;
        }
        ASSERT_TRUE(Play(fmt::format("expect record curStageNum {}\n", row.order) +
                             (row.sku == "00023" ? Dealt(ReadWhole(scripts / "00023.play"))
                                                 : ReadWhole(scripts / (row.sku + ".play"))) +
                             fmt::format("\nexpect record curStageNum {}\n", row.order + 1),
                         row.sku + ".play", &error))
            << error;
        const bool last = row.order + 1 == int(table.size());
        // The teaser leads into the intro chat; the others end in the level-complete pop-up,
        // whose buttons pop in one after the other.
        if (row.order == 0) {
            ASSERT_TRUE(Play(R"(wait 8
expect shown "Bring It On Button"
wait 0.5
tap "Bring It On Button"
expect shown "Genius Rule"
wait 1
tap "Easy Button"
wait 2.5
)",
                             "intro", &error))
                << error;
        } else if (!last) {
            ASSERT_TRUE(Play("wait 6\nexpect shown \"Next Button\"\nwait 1\ntap \"Next Button\"\n",
                             "between " + row.sku, &error))
                << error;
        }
    }
    EXPECT_TRUE(
        Play("wait 6\nexpect shown \"all_levels_completed/Card/Trophy\"\n", "the end", &error))
        << error;
    // No address is set, so nothing in the whole game may have asked for a connection.
    auto* network = dynamic_cast<NullNetwork*>(&player->GetNetwork());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->Asked(), 0);
}

// Every stage outside the play order, one after another in one game: each entered as --stage
// enters it, solved by touch with its own script, and left by the level-complete pop-up's Next,
// which leads to the stage after the first in the order.
TEST_F(WholeGame, PlaysEveryStageOutsideTheOrderOneAfterAnother) {
    const std::filesystem::path scripts =
        std::filesystem::path(WIMBLY_ASSET_DIR) / ".." / "tests" / "stages";
    std::vector<std::string> skus;
    for (const auto& entry : std::filesystem::directory_iterator(scripts)) {
        const std::string sku = entry.path().stem().string();
        if (entry.path().extension() == ".play" && !StageData::Table().Find(sku))
            skus.push_back(sku);
    }
    std::sort(skus.begin(), skus.end());
    ASSERT_EQ(skus.size(), 92u);
    const std::string after = StageData::Table().StagesSetting[2].sku;
    std::string error;
    ASSERT_TRUE(Play("wait 4\nexpect shown \"Play Button\"\n", "home", &error)) << error;
    for (const std::string& sku : skus) {
        // --stage plays on a throw-away record: the first level's, as new, renamed to the sku.
        GameDb::Stage* record = StageData::Get(1);
        ASSERT_NE(record, nullptr);
        *record = GameDb::Stage{.order = 1};
        GM::GameMgr()->PlayStageBySku(sku);
        ASSERT_TRUE(AwaitStage(sku, &error)) << error;
        ASSERT_TRUE(Play("expect record curStageNum 1\n" + ReadWhole(scripts / (sku + ".play")) +
                             "\nexpect record curStageNum 2\n",
                         sku + ".play", &error))
            << error;
        // A script may end with fingers down or the phone tilted; the player lifts them and holds
        // the phone upright again, as every script starts.
        std::string between = "tilt 0 -1 0\n";
        for (int finger = 0; finger <= 9; ++finger) {
            if (player->Device().IsDown(finger)) between += fmt::format("release {}\n", finger);
        }
        ASSERT_TRUE(
            Play(between + "wait 6\nexpect shown \"Next Button\"\nwait 1\ntap \"Next Button\"\n",
                 "between " + sku, &error))
            << error;
        ASSERT_TRUE(AwaitStage(after, &error)) << sku << ": " << error;
    }
}

}  // namespace
}  // namespace wimbly
