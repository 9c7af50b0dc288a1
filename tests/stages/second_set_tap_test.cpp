#include <gtest/gtest.h>

#include <string>

#include "engine/Object.h"
#include "engine/World.h"
#include "game/StageScene.h"
#include "play/Player.h"
#include "play/Script.h"

namespace wimbly {
namespace {

// The real play screen around stage 0002: a wrong tap must put the wrong mark on the animal that
// was tapped, wherever the template placed it.
TEST(SecondSetTapStage, TheWrongMarkLandsOnTheTappedChoice) {
    play::Player::Setup setup;
    setup.assetFolder = WIMBLY_BUILD_ASSET_DIR;
    setup.firstScene = "Prefabs/Scenes/Start";
    setup.stage = "0002";
    play::Player player(std::move(setup));
    std::string error;
    ASSERT_TRUE(player.Start(&error)) << error;

    for (const char* choice : {"Giraffe", "Dog", "Bear"}) {
        auto script = play::Script::Parse(std::string("tap \"") + choice + "\"\nexpect wrong\n",
                                          "mark.play", &error);
        ASSERT_TRUE(script) << error;
        ASSERT_TRUE(player.Run(*script, &error)) << error;
        // The stage panel shakes after a wrong answer; the mark keeps its place once hidden.
        player.Step(60);
        Object* tapped = player.Resolve(choice);
        auto* screen = player.GetWorld().FindComponent<StageScene>(true);
        ASSERT_TRUE(tapped && screen && screen->WrongImage);
        const Vec2 mark(screen->WrongImage->WorldPosition());
        const Vec2 at(tapped->WorldPosition());
        EXPECT_NEAR(mark.x, at.x, 0.01f) << choice;
        EXPECT_NEAR(mark.y, at.y, 0.01f) << choice;
        player.Step(30);
    }
}

}  // namespace
}  // namespace wimbly
