#include <gtest/gtest.h>

#include <string>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "panels/SolutionPanel003.h"

namespace wimbly {
namespace {

// The stages whose answer is a word of their own question, on the real templates and texts.
struct WordStages : testing::GameWorld {
    Object& Find(const BaseStage& stage, const char* name) {
        Object* found = stage.GetObject().FindDeep(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    void Tap(const Object& object) {
        const Vec2 at = ScreenAt(object);
        t.device.Press(0, at);
        t.device.Release(0, at);
        t.Frames(2);
    }
};

TEST_F(WordStages, EveryStageAndPanelLoadsInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* sku : {"003", "018", "022", "039", "065"})
            ExpectStageAndPanelLoad(sku, language);
    }
    t.Frames(1);
}

// The question of 003 comes in the group of the language. The only Chinese the game has is
// "zh-TW", which the group was once looked for by equality with "zh", leaving no question at all.
TEST_F(WordStages, Stage003ShowsTheQuestionGroupOfTheLanguage) {
    const struct {
        const char* language;
        const char *shown, *hidden;
    } cases[] = {{"en-US", "English Question", "Chinese Question"},
                 {"en-GB", "English Question", "Chinese Question"},
                 {"zh-TW", "Chinese Question", "English Question"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(texts.SetLanguage(c.language));
        BaseStage* stage = MakeStage("003");
        ASSERT_TRUE(stage);
        EXPECT_TRUE(Find(*stage, c.shown).ActiveInHierarchy()) << c.language;
        EXPECT_FALSE(Find(*stage, c.hidden).ActiveInHierarchy()) << c.language;
        // The word in play is the shown group's: it takes the drag into the fridge.
        Object* word = nullptr;
        for (const auto& child : Find(*stage, c.shown).Children()) {
            if (Object* found = child->FindDeep("Elephant Word")) word = found;
        }
        ASSERT_TRUE(word) << c.language;
        const Vec2 from = ScreenAt(*word), to = ScreenAt(Find(*stage, "Fridge"));
        t.device.Press(0, from);
        for (int step = 1; step <= 10; ++step) {
            t.device.Move(0, from + (to - from) * (step / 10.f));
            t.Frames(1);
        }
        t.device.Release(0, to);
        t.Seconds(1);
        EXPECT_EQ(word->Scale(), Vec3(0)) << c.language << ": the word went into the fridge";
        t.world.Destroy(stage->GetObject().Parent() ? *stage->GetObject().Parent()
                                                    : stage->GetObject());
        t.Frames(1);
    }
}

// A press lifts the free word of 018 by 80 so that it shows above the finger; the release of a
// plain tap puts it back, and once placed it stays put. Taps once walked it off the screen.
TEST_F(WordStages, Stage018TapsLeaveTheFreeWordWhereItWas) {
    for (const char* language : {"en-US", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        BaseStage* stage = MakeStage("018");
        ASSERT_TRUE(stage);
        Object& word = Find(*stage, "Gap Word");
        const Vec2 start = word.AnchoredPosition();
        for (int tap = 0; tap < 3; ++tap) Tap(word);
        EXPECT_EQ(word.AnchoredPosition(), start) << language;
        EXPECT_EQ(word.Scale(), Vec3(1)) << language << ": back at scale 1";

        // A press alone lifts it.
        t.device.Press(0, ScreenAt(word));
        t.Frames(2);
        EXPECT_EQ(word.AnchoredPosition(), start + Vec2(0, 80)) << language;
        t.device.Release(0, ScreenAt(word));
        t.Frames(2);
        EXPECT_EQ(word.AnchoredPosition(), start) << language;
        t.world.Destroy(*stage->GetObject().Parent());
        t.Frames(1);
    }
}

// The panel of 003 plays in every language: a language with no group of its own takes the
// English one rather than showing nothing.
TEST_F(WordStages, Panel003PlaysInTheGroupOfEveryLanguage) {
    const struct {
        const char* code;
        const char *shown, *hidden;
    } cases[] = {{"en-US", "ENGroup", "ZHGroup"},
                 {"zh-TW", "ZHGroup", "ENGroup"},
                 {"zh", "ZHGroup", "ENGroup"},
                 {"fr-FR", "ENGroup", "ZHGroup"}};
    for (const auto& c : cases) {
        std::string error;
        Object* root =
            templates->Instantiate("Prefabs/SolutionScene/SolutionPanel003", nullptr, &error);
        ASSERT_TRUE(root) << error;
        auto* panel = root->Get<SolutionPanel003>();
        ASSERT_TRUE(panel);
        panel->PlayIn(c.code);
        t.Seconds(1);
        EXPECT_TRUE(root->FindDeep(c.shown)->ActiveSelf()) << c.code;
        EXPECT_FALSE(root->FindDeep(c.hidden)->ActiveSelf()) << c.code;
        const std::string group = c.shown == std::string("ENGroup") ? "EN" : "ZH";
        EXPECT_TRUE(root->FindDeep(("Frame" + group + "Image").c_str())->ActiveSelf()) << c.code;
        EXPECT_GE(root->FindDeep(("Arrow" + group + "Image").c_str())->Get<Image>()->FillAmount(),
                  1)
            << c.code << ": the arrow is drawn";
        t.world.Destroy(*root);
        t.Frames(1);
    }
}

}  // namespace
}  // namespace wimbly
