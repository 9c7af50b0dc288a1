#include <gtest/gtest.h>

#include <filesystem>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// The tap, button, hold and rub stages on their real templates and texts, with a game manager and
// a player record of our own, driven through their handlers and the fingers of the test world.
struct TapHoldStagesTest : testing::GameRig {
    void Tap(const Object& object) {
        t.device.Press(0, ScreenAt(object));
        t.device.Release(0, ScreenAt(object));
        t.Frames(2);
    }
    GameDb::Stage& Record(const std::string& sku) {
        for (auto& stage : db.stages) {
            if (stage.sku == sku) return stage;
        }
        static GameDb::Stage none;
        return none;
    }
    static bool Shown(const Object& root, const char* name) {
        const Object* object = root.FindDeep(name);
        return object && object->ActiveInHierarchy();
    }
};

TEST_F(TapHoldStagesTest, EveryTemplateAndPanelLoadsInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* sku : {"081", "083", "006", "097", "001"}) {
            ExpectStageAndPanelLoad(sku, language);
            EXPECT_TRUE(texts.Has(std::string("Clue") + sku + "_ClueText")) << sku;
        }
    }
    t.Frames(1);
}

// 081 starts opaque, and each wrong button goes for good when pressed; the wired one passes.
TEST_F(TapHoldStagesTest, TheTrousersStartOpaqueAndWrongButtonsVanish) {
    BaseStage* stage = MakeStage("081");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    std::vector<Graphic*> graphics;
    root.GetAllInChildren(graphics);
    for (Graphic* graphic : graphics) {
        if (graphic->GetColor() == palette::clear) continue;
        EXPECT_EQ(graphic->Alpha(), 1) << graphic->GetObject().Path();
    }
    EXPECT_FALSE(Shown(root, "Hole 1"));
    for (const char* wrong : {"Answer 2", "Answer 4"}) {
        Tap(*root.FindDeep(wrong));
        EXPECT_FALSE(Shown(root, wrong));
        EXPECT_FALSE(stage->IsGameOver());
    }
    Tap(*root.FindDeep("Answer 3"));
    EXPECT_TRUE(stage->IsGameOver());
    EXPECT_FALSE(root.FindDeep("m_answerButton")->Get<Button>()->Interactable());
    stage->ShowExplain();
    t.Seconds(2);
    for (const char* hole : {"Hole 1", "Hole 2", "Hole 3"}) EXPECT_TRUE(Shown(root, hole));
}

// The frame in use follows the language code: "en" anywhere, "zh" exactly, else the template's.
TEST_F(TapHoldStagesTest, TheOvertakingFrameFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* frame;
    };
    for (const Case& c : {Case{"en-US", "FrameENImage"}, Case{"en-GB", "FrameENImage"},
                          Case{"zh-TW", "FrameTWImage"}}) {
        ASSERT_TRUE(texts.SetLanguage(c.language));
        BaseStage* stage = MakeStage("083");
        ASSERT_TRUE(stage);
        Object& root = stage->GetObject();
        for (const char* frame : {"FrameENImage", "FrameZHImage", "FrameTWImage"}) {
            bool active = false;
            for (const auto& child : root.FindDeep("m_view")->Children())
                if (child->Id() == frame) active = child->ActiveSelf();
            EXPECT_EQ(active, std::string(frame) == c.frame) << c.language << " " << frame;
        }
        // The buttons are wrong and leave the stage running; the frame passes.
        Object* button = root.FindDeep("Button 3rd");
        t.device.Press(0, ScreenAt(*button));
        t.Frames(1);
        EXPECT_EQ(button->Get<Image>()->PictureName(), "stages/083/round-pressed");
        t.device.Release(0, ScreenAt(*button));
        t.Frames(1);
        EXPECT_EQ(button->Get<Image>()->PictureName(), "stages/083/round");
        EXPECT_FALSE(stage->IsGameOver());
        Object* frame = nullptr;
        for (const auto& child : root.FindDeep("m_view")->Children())
            if (child->Id() == c.frame) frame = child.get();
        ASSERT_TRUE(frame);
        Tap(*frame);
        EXPECT_TRUE(stage->IsGameOver()) << c.language;
        EXPECT_EQ(frame->Get<Image>()->Alpha(), 1);
        t.world.Destroy(*root.Parent());
        t.Frames(1);
    }
}

// The hidden word passes once, after the 20 frames its circle takes; a press held on a button
// answers nothing until it is let go.
TEST_F(TapHoldStagesTest, TheMisspelledWordIsCircledOnceAndPasses) {
    BaseStage* stage = MakeStage("006");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    Object* button = root.FindDeep("Button 3");
    Object* label = button->GetInChildren<Text>()->GetObject().Parent() == button
                        ? &button->GetInChildren<Text>()->GetObject()
                        : nullptr;
    ASSERT_TRUE(label);
    t.device.Press(0, ScreenAt(*button));
    t.Frames(1);
    EXPECT_EQ(label->LocalPosition().y, -40);
    t.device.Release(0, ScreenAt(*button));
    t.Frames(1);
    EXPECT_EQ(label->LocalPosition().y, 22);

    auto* circle = root.FindDeep("m_circleImage")->Get<Image>();
    Object* word = root.FindDeep("Misspelled Word");
    t.device.Press(0, ScreenAt(*word));
    t.Frames(10);
    const float halfway = circle->FillAmount();
    EXPECT_NEAR(halfway, 0.5f, 0.06f);
    t.device.Release(0, ScreenAt(*word));
    Tap(*word);  // a second touch does not start the circle again
    EXPECT_GT(circle->FillAmount(), halfway);
    t.Frames(10);
    EXPECT_GE(circle->FillAmount(), 1);
    EXPECT_FALSE(stage->IsGameOver());
    t.Seconds(0.25);
    EXPECT_TRUE(stage->IsGameOver());
}

// Holding the pig for 3 s wakes it, any release starts over, and the pass 1.5 s later dies
// with the stage.
TEST_F(TapHoldStagesTest, ThePigWakesAfterAFullHoldAndItsPassDiesWithTheStage) {
    BaseStage* stage = MakeStage("097");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    Object* face = root.FindDeep("Pig Hold");
    auto* ring = root.FindDeep("m_pigHead02Image")->Get<Image>();
    t.device.Press(0, ScreenAt(*face));
    t.Seconds(2.9);
    EXPECT_GT(ring->FillAmount(), 0.9f);
    t.device.Release(0, ScreenAt(*face));
    t.Frames(1);
    EXPECT_EQ(ring->FillAmount(), 0);
    EXPECT_TRUE(Shown(root, "Sleeping Face"));

    // Two fingers: lifting one stops the count.
    t.device.Press(0, ScreenAt(*face));
    t.device.Press(1, ScreenAt(*face));
    t.Seconds(1);
    t.device.Release(1, ScreenAt(*face));
    t.Seconds(2.5);
    EXPECT_TRUE(Shown(root, "Sleeping Face"));
    t.device.Release(0, ScreenAt(*face));
    t.Frames(1);

    t.device.Press(0, ScreenAt(*face));
    t.Seconds(3.1);
    EXPECT_TRUE(Shown(root, "Awake Face"));
    EXPECT_FALSE(Shown(root, "ZText1"));
    EXPECT_EQ(ring->FillAmount(), 1);
    t.device.Release(0, ScreenAt(*face));
    EXPECT_FALSE(stage->IsGameOver());
    t.Seconds(1.6);
    EXPECT_TRUE(stage->IsGameOver());

    // Leaving during the wait: the stage goes at the end of the frame and its pass with it.
    BaseStage* again = MakeStage("097");
    Object* againFace = again->GetObject().FindDeep("Pig Hold");
    t.device.Press(0, ScreenAt(*againFace));
    t.Seconds(3.1);
    t.device.Release(0, ScreenAt(*againFace));
    again->EndStage();
    t.world.Destroy(*again->GetObject().Parent());
    t.Seconds(2);  // a stray call would reach a destroyed stage here
}

// The scratch card reads and marks the record of sku "001" only, marks it before paying, and
// pays once.
TEST_F(TapHoldStagesTest, TheScratchCardPaysOnceOnItsOwnRecord) {
    struct Case {
        const char* what;
        int progress;
        bool solvedBefore;
        int paid;
    };
    const Case cases[] = {{"newest, first solve", 17, false, 100},
                          {"replayed at the same progress", 17, true, 0},
                          {"replayed from the grid, progress past it", 30, true, 0},
                          {"first reached from the grid", 30, false, 100}};
    for (const Case& c : cases) {
        for (auto& stage : db.stages) stage.isSolved = false;
        Record("001").isSolved = c.solvedBefore;
        db.totalCoinsEarned = 1234;
        db.totalCoinsSpent = 0;
        game->CurStageNum = c.progress;
        game->SetNum(17);
        BaseStage* stage = MakeStage("001");
        ASSERT_TRUE(stage) << c.what;
        Object& root = stage->GetObject();
        EXPECT_EQ(root.FindDeep("TotalCoinText")->Get<Text>()->GetText(), "1,234") << c.what;
        EXPECT_EQ(Shown(root, "ThankText"), c.solvedBefore) << c.what;
        EXPECT_EQ(Shown(root, "CoinIconImage"), !c.solvedBefore) << c.what;

        // The handler the template binds to drags over the view, one event at a time.
        auto* trigger = root.FindDeep("m_view")->Get<EventTrigger>();
        ASSERT_TRUE(trigger);
        PointerEvent drag;
        const char* covers[] = {"LotteryCover0Image", "LotteryCover1Image", "LotteryCover2Image"};
        for (int event = 1; event <= 61; ++event) {
            trigger->OnPointer(kDrag, drag);
            if (event == 19 || event == 39 || event == 59) {
                EXPECT_TRUE(Shown(root, covers[event / 20])) << c.what << " " << event;
            }
            if (event == 20 || event == 40 || event == 60) {
                EXPECT_FALSE(Shown(root, covers[event / 20 - 1])) << c.what << " " << event;
            }
        }
        // Marked and paid before any animation.
        EXPECT_TRUE(Record("001").isSolved) << c.what;
        EXPECT_EQ(db.TotalCoins(), 1234 + c.paid) << c.what;
        const GameDb::Stage* atProgress = StageData::Get(db, c.progress);
        if (c.progress != 17) {
            EXPECT_FALSE(atProgress->isSolved) << c.what;
        }
        t.Seconds(4);
        if (c.paid) {
            EXPECT_EQ(root.FindDeep("TotalCoinText")->Get<Text>()->GetText(), "1334") << c.what;
            EXPECT_TRUE(Shown(root, "CoinExplain Group")) << c.what;
            EXPECT_FALSE(stage->IsGameOver());
            root.FindDeep("OK Button")->Get<Button>()->Click();
            t.Frames(1);
        }
        EXPECT_TRUE(stage->IsGameOver()) << c.what;
        t.world.Destroy(*root.Parent());
        t.Frames(1);
    }
}

}  // namespace
}  // namespace wimbly
