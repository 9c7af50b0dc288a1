#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "../GameData.h"
#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/GameMgr.h"

// The counter and tap stages 089, 090, 092, 093 and 110, pressed through their real templates
// as a finger would press them. What their scripts cannot say: that a press gave no answer, that
// work left running dies with its stage, and the rules a script meets only one way.

namespace wimbly {
namespace {

struct CounterStages : testing::GameRig {
    Object* root = nullptr;

    CounterStages() { withScreens = false; }

    Object& Make(const std::string& sku) {
        BaseStage* stage = MakeStage(sku);
        EXPECT_NE(stage, nullptr) << sku;
        root = stage ? &stage->GetObject() : nullptr;
        return *root;
    }
    void Leave() {
        t.world.Destroy(root->Parent() ? *root->Parent() : *root);
        root = nullptr;
        t.Frames(2);
    }
    Object& Find(const std::string& name) {
        Object* found = root ? root->FindDeep(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *root;
    }
    void Tap(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            const Vec2 at = ScreenAt(Find(name));
            t.device.Press(0, at);
            t.Frames(1);
            t.device.Release(0, at);
            t.Frames(1);
        }
    }
    std::string TextOf(const std::string& name) { return Find(name).Get<Text>()->GetText(); }
};

// The counter jumps from 10 to 8, so twelve presses read 0 and pass nothing; the thirteenth reads
// -1 and passes half a second later. A fourteenth inside that half second is wrong instead of
// right, and the count starts again from 13.
TEST_F(CounterStages, The089CounterSkipsNineAndOnlyTheThirteenthPasses) {
    testing::AnswerCounter answers;
    Make("089");
    Tap("Big Button", 4);
    EXPECT_EQ(TextOf("m_counterNumberText"), "8");
    Tap("Big Button", 8);
    EXPECT_EQ(TextOf("m_counterNumberText"), "0");
    t.Seconds(1);
    EXPECT_EQ(answers.rights + answers.wrongs, 0);
    Tap("Big Button");
    EXPECT_EQ(TextOf("m_counterNumberText"), "-1");
    t.Seconds(0.4);
    EXPECT_EQ(answers.rights, 0);
    t.Seconds(0.2);
    EXPECT_EQ(answers.rights, 1);
    Leave();

    Make("089");
    Tap("Big Button", 14);
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_EQ(TextOf("m_counterNumberText"), "-2");
    t.Seconds(1);
    EXPECT_EQ(answers.rights, 1);
    EXPECT_EQ(TextOf("m_counterNumberText"), "13");
    Tap("Big Button", 13);
    t.Seconds(0.6);
    EXPECT_EQ(answers.rights, 2);
}

// Left while its work is pending (the restart after a fourteenth press, the pass after the
// thirteenth, a tap bounce), 089 leaves nothing running, and nothing of it answers for or resets
// the stage made next.
TEST_F(CounterStages, The089WorkDiesWithItsStage) {
    struct Case {
        const char* name;
        int presses;
        double leaveAfter;
        int wrongs;
    } cases[] = {
        {"restart pending", 14, 0.3, 1},
        {"pass pending", 13, 0.3, 0},
        {"bounce running", 1, 0.05, 0},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make("089");
        Tap("Big Button", c.presses);
        t.Seconds(c.leaveAfter);
        Leave();
        EXPECT_EQ(t.world.Tweens().Count(), 0u) << c.name;
        EXPECT_EQ(t.world.Find("ItemReaction_Big Button"), nullptr) << c.name;

        Make("089");
        Tap("Big Button", 3);
        t.Seconds(1);
        EXPECT_EQ(TextOf("m_counterNumberText"), "10") << c.name;
        EXPECT_EQ(Find("Big Button").Scale().x, 1.f) << c.name;
        EXPECT_EQ(answers.rights, 0) << c.name;
        EXPECT_EQ(answers.wrongs, c.wrongs) << c.name;
        Leave();
    }
}

// Only "0" then Enter is right; every Enter locks the keys, and a wrong one clears and unlocks
// them a second later. The 0 key types even after a 0.
TEST_F(CounterStages, The090TakesOnlyASingleZero) {
    struct Case {
        std::vector<const char*> keys;
        const char* shown;
        bool right;
    } cases[] = {
        {{"Key 0"}, "0", true},
        {{"Key 0", "Key 0"}, "00", false},
        {{"Key 0", "Dot Panel"}, "0.", false},
        {{"Key 1", "Key 0", "Delete Panel", "Delete Panel", "Key 0"}, "0", true},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make("090");
        for (const char* key : c.keys) Tap(key);
        EXPECT_EQ(TextOf("InputText"), c.shown);
        Tap("Enter Panel");
        EXPECT_EQ(answers.rights, c.right ? 1 : 0) << c.shown;
        EXPECT_EQ(answers.wrongs, c.right ? 0 : 1) << c.shown;
        if (!c.right) {
            // Locked for a second: these presses do nothing, and then the display is empty.
            Tap("Key 0");
            Tap("Enter Panel");
            EXPECT_EQ(TextOf("InputText"), c.shown);
            t.Seconds(1);
            EXPECT_EQ(answers.wrongs, 1) << c.shown;
            EXPECT_EQ(TextOf("InputText"), "");
            Tap("Key 0");
            Tap("Enter Panel");
            EXPECT_EQ(answers.rights, 1) << c.shown;
        }
        Leave();
    }
}

// A full counter takes no more presses: its frame wobbles clockwise first and comes to rest
// upright. The pass comes with the press that fills the second counter, whichever it is.
TEST_F(CounterStages, The092PassesWhenTheSecondCounterFills) {
    struct Case {
        const char *first, *second, *firstCounter, *firstCount;
    } cases[] = {
        {"Blue Button", "Orange Button", "Counter 02", "m_counterNumber02Text"},
        {"Orange Button", "Blue Button", "Counter 01", "m_counterNumber01Text"},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make("092");
        // The blue group put aside at once (its first long drag is sluggish), off the orange one.
        Object& group = Find("Blue Button Group");
        group.SetAnchoredPosition(Vec2(620, group.AnchoredPosition().y));
        Tap(c.first, 10);
        Object& counter = Find(c.firstCounter);
        EXPECT_TRUE(counter.ActiveSelf()) << c.first;
        Tap(c.first);
        EXPECT_LT(counter.Rotation(), 0) << c.first;
        EXPECT_EQ(TextOf(c.firstCount), "10") << c.first;
        t.Seconds(0.5);
        EXPECT_EQ(counter.Rotation(), 0) << c.first;
        Tap(c.second, 9);
        EXPECT_EQ(answers.rights, 0) << c.first;
        Tap(c.second);
        EXPECT_EQ(TextOf("m_counterNumber01Text"), "10") << c.first;
        EXPECT_EQ(TextOf("m_counterNumber02Text"), "10") << c.first;
        EXPECT_EQ(answers.rights, 1) << c.first;
        EXPECT_EQ(answers.wrongs, 0) << c.first;
        Leave();
    }
}

// The long way round: 120 presses do not pass, the 121st does, and later presses are not counted.
TEST_F(CounterStages, The093PassesOn121PlainPresses) {
    testing::AnswerCounter answers;
    Make("093");
    Tap("Count Button", 120);
    EXPECT_EQ(TextOf("m_counterNumberText"), "120");
    EXPECT_EQ(answers.rights, 0);
    Tap("Count Button", 2);
    EXPECT_EQ(TextOf("m_counterNumberText"), "121");
    EXPECT_EQ(answers.rights, 1);
    EXPECT_EQ(answers.wrongs, 0);
}

// Right is the lives left plus five, for one to five lives; with any other count no number is
// right. The answer comes 0.2 s after OK.
TEST_F(CounterStages, The110CountsTheLivesAsLanterns) {
    struct Case {
        int lives, number;
        bool right;
    } cases[] = {
        {5, 10, true}, {5, 9, false}, {5, 5, false},  {3, 8, true},
        {1, 6, true},  {0, 5, false}, {6, 11, false},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        game->Lives = c.lives;
        Make("110");
        Tap("Minus Button");
        EXPECT_EQ(TextOf("m_numberText"), "0");
        Tap("Plus Button", c.number);
        Tap("OK Button");
        EXPECT_EQ(answers.rights + answers.wrongs, 0) << c.lives << " " << c.number;
        t.Seconds(0.25);
        EXPECT_EQ(answers.rights, c.right ? 1 : 0) << c.lives << " " << c.number;
        // With no lives left the play screen takes no wrong answer either.
        const int wrongs = !c.right && c.lives > 0 ? 1 : 0;
        EXPECT_EQ(answers.wrongs, wrongs) << c.lives << " " << c.number;
        Leave();
    }
}

// The real game, headless, on one stage: for what needs the play screen's canvas (where a finger
// lands on it) or the real fonts.
struct CounterStagePlay : testing::PlayRig {
    // In the stage being played: the play screen may hold another, hidden, behind it.
    Object& InStage(const std::string& name) {
        auto* stage = GetWorld().FindComponent<BaseStage>();
        Object* found = stage ? stage->GetObject().FindDeep(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

// The blue button's group stays put while the finger is within 300 units of where it was, then
// trails the finger by 300 units; after a release, a new drag carries it under the finger.
TEST_F(CounterStagePlay, The092GroupIsSluggishUntilTheFirstLongDragEnds) {
    Start("092", 3.5, "en-US");
    Object& group = InStage("Blue Button Group");
    const Vec2 home = group.AnchoredPosition();
    const auto at = [&](float x) { return fmt::format("{} {}", x, home.y); };
    ASSERT_EQ(Play("press 0 \"Blue Button\"\nwait 0.1"), "");
    for (float x : {100.f, 200.f, 290.f}) {
        ASSERT_EQ(Play("move 0 " + at(home.x + x) + " 0.2\nwait 0.3"), "");
        EXPECT_EQ(group.AnchoredPosition(), home) << x;
    }
    ASSERT_EQ(Play("move 0 " + at(home.x + 450) + " 0.2\nwait 0.3"), "");
    EXPECT_NEAR(group.AnchoredPosition().x, home.x + 150, 2);
    EXPECT_EQ(group.AnchoredPosition().y, home.y);
    ASSERT_EQ(Play("release 0\nwait 0.1"), "");

    const float x = group.AnchoredPosition().x;
    ASSERT_EQ(Play("press 0 " + at(x) + "\nwait 0.1\nmove 0 " + at(x - 80) + " 0.2\nwait 0.3"), "");
    EXPECT_NEAR(group.AnchoredPosition().x, x - 80, 2);
    ASSERT_EQ(Play("release 0\nwait 0.1"), "");
    EXPECT_EQ(InStage("m_counterNumber02Text").Get<Text>()->GetText(), "2");
}

// The question's 100 is a text of its own, laid over a hidden 100 in the sentence: in every
// language it must stand where the sentence leaves room for it, Chinese included, where the
// stage moves it.
TEST_F(CounterStagePlay, The093HundredCoversTheQuestionsOwnHundred) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        Start("093", 3.5, language);
        Object& question = InStage("Question");
        Object& hundred = InStage("Hundred");
        const auto room = question.Get<Text>()->WordRect("100");
        ASSERT_TRUE(room) << language;
        const Vec2 centre = Vec2(question.LocalPosition()) + (room->min + room->max) * 0.5f;
        EXPECT_NEAR(hundred.LocalPosition().x, centre.x, 8) << language;
        EXPECT_NEAR(hundred.LocalPosition().y, centre.y, 8) << language;
    }
}

}  // namespace
}  // namespace wimbly
