#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameData.h"
#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "base/Color.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {
namespace {

// The choice and matching stages on their real templates and texts, played with the test
// world's finger; a counter takes their answers in the play screen's place.
using MatchStagesTest = testing::StageRig;

// A press on an empty slot does nothing. It used to lower the count of placed items as well, so
// that the third item of a right filling was never judged and the stage jammed. A press on a
// filled slot still sends its item home and frees the slot.
TEST_F(MatchStagesTest, A062PressOnAnEmptySlotLeavesTheRightFillingJudged) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> steps;  // drag item to slot, or tap slot
    };
    const std::vector<Case> cases = {
        {"empty third slot pressed after one item",
         {{"Fish", "Subtrahend"},
          {nullptr, "Diffrence"},
          {"Jelly", "Minuend"},
          {"Jellyfish", "Diffrence"}}},
        {"empty slot pressed twice after two items",
         {{"Jelly", "Subtrahend"},
          {"Fish", "Minuend"},
          {nullptr, "Diffrence"},
          {nullptr, "Diffrence"},
          {"Jellyfish", "Diffrence"}}},
        {"filled slot emptied and filled again",
         {{"Fish", "Subtrahend"},
          {nullptr, "Subtrahend"},
          {"Fish", "Subtrahend"},
          {"Jelly", "Minuend"},
          {"Jellyfish", "Diffrence"}}},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make("062");
        for (const auto& [item, slot] : c.steps) {
            if (item)
                Drag(item, slot, 10);
            else
                Tap(slot);
        }
        t.Seconds(0.5);
        EXPECT_EQ(answers.rights, 1) << c.name;
        EXPECT_EQ(answers.wrongs, 0) << c.name;
        t.world.Destroy(root->Parent() ? *root->Parent() : *root);
        t.Frames(2);
    }
}

// A wrong submit puts every match back a second later. That call belongs to the stage: left
// during the second, it runs nowhere, and a stage made afterwards keeps the matches it was given.
TEST_F(MatchStagesTest, The085ResetAfterAWrongSubmitDiesWithTheStage) {
    // The eight middle matches, which leave four little squares.
    const char* middle[] = {"Across 0 1", "Across 3 1", "Down 1 0", "Down 1 3",
                            "Across 1 1", "Across 2 1", "Down 1 1", "Down 1 2"};
    const auto removed = [this](const char* name) {
        return Find(name).Parent()->Get<Image>()->GetColor() != palette::white;
    };
    const auto left = [this] { return Find("Matches Left").Get<Text>()->GetText(); };
    for (const bool leave : {false, true}) {
        testing::AnswerCounter answers;
        Make("085");
        for (const char* match : middle) Tap(match);
        EXPECT_FALSE(Find("Matches Left").ActiveSelf());
        Tap("Done Button");
        EXPECT_EQ(answers.wrongs, 1);
        if (!leave) {
            t.Seconds(1.1);
            for (const char* match : middle) EXPECT_FALSE(removed(match)) << match;
            EXPECT_EQ(left(), "8");
            EXPECT_FALSE(Find("Done Button").Get<Image>()->RaycastTarget());
            t.world.Destroy(*root->Parent());
            t.Frames(2);
            continue;
        }
        t.world.Destroy(*root->Parent());
        t.Frames(2);
        EXPECT_EQ(t.world.Tweens().Count(), 0u);
        Make("085");
        Tap("Down 0 1");
        t.Seconds(1.5);
        EXPECT_TRUE(removed("Down 0 1"));
        EXPECT_EQ(left(), "7");
        EXPECT_EQ(answers.wrongs, 1);
        EXPECT_EQ(answers.rights, 0);
    }
}

}  // namespace
}  // namespace wimbly
