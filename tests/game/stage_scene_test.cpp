#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/PlayHooks.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuNativeHelper.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "play/Player.h"
#include "play/Script.h"
#include "services/ZuGoogleAnalytics.h"

namespace wimbly {
namespace {

using testing::TempFolder;

// A stage that counts what the play screen asks of it, and answers when told.
class ProbeStage : public BaseStage {
public:
    void PrepareView() override { ++prepared; }
    void StartStage() override {
        BaseStage::StartStage();
        ++started;
    }
    void ShowExplain() override { ++explained; }
    void ResumeStage() override { ++resumed; }
    void Bind(Binder& b) override {
        BaseStage::Bind(b);
        b.Handler("Right", &ProbeStage::Right);
        b.Handler("Wrong", &ProbeStage::Wrong);
        b.Handler("HeldDown", &ProbeStage::HeldDown);
        b.Handler("HeldDrag", &ProbeStage::HeldDrag);
        b.Handler("HeldUp", &ProbeStage::HeldUp);
    }
    void Right() { AnswerRight(); }
    void Wrong(PointerEvent& data) { AnswerWrong(data); }
    // A press that is wrong, and the drags and release of the same finger that follow it.
    void HeldDown(PointerEvent& data) {
        ++downs;
        AnswerWrong(data);
    }
    void HeldDrag() { ++drags; }
    void HeldUp() { ++ups; }
    int prepared = 0, started = 0, explained = 0, resumed = 0;
    int downs = 0, drags = 0, ups = 0;
};
[[maybe_unused]] const bool registered = ComponentTypes::Add<ProbeStage>("ProbeStage");

constexpr const char* kProbeStage = R"(<Object name="StageT01">
  <ProbeStage/>
  <Object id="m_view" stretch="all" active="false">
    <Text term="Stage_ClueText" fontSize="96" color="ink" pos="0 700" size="1000 200"/>
    <Image name="Held Item" pos="-300 -300" size="300" onDown="HeldDown" onDrag="HeldDrag"
           onUp="HeldUp"/>
  </Object>
</Object>)";

struct PlayScreenTest : ::testing::Test {
    TempFolder assets, data;
    testing::FakeDisplay display;
    testing::FakeDevice device;
    testing::SilentAudio audio;
    testing::OfflineNetwork network;
    Platform platform{device, display, audio, network};
    std::unique_ptr<App> app;
    GameMgr* game = nullptr;
    StageScene* screen = nullptr;
    GameDb* db = nullptr;
    struct Alert {
        std::string title, message, negative, positive;
        std::function<void(int)> dismissed;
    };
    std::vector<Alert> alerts;

    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path source = WIMBLY_ASSET_DIR;
        for (const char* part : {"Prefabs", "texts"})
            fs::copy(source / part, assets.Path() / part, fs::copy_options::recursive);
        fs::create_directories(assets.Path() / "Prefabs/Stages");
        std::ofstream(assets.Path() / "Prefabs/Stages/StageT01.xml") << kProbeStage;
        // The fake display knows every picture the templates name.
        const std::regex picture("picture=\"([^\"]+)\"");
        for (const auto& entry : fs::recursive_directory_iterator(assets.Path() / "Prefabs")) {
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            const std::string xml = text.str();
            for (std::sregex_iterator it(xml.begin(), xml.end(), picture), end; it != end; ++it)
                display.pictures[(*it)[1]] = {100, 100};
        }
        device.assets = assets.Path();
        device.data = data.Path();
        NativeSurface::Installed().showAlert =
            [this](const std::string& title, const std::string& message,
                   const std::string& negative, const std::string& positive,
                   std::function<void(int)> dismissed) {
                alerts.push_back({title, message, negative, positive, std::move(dismissed)});
            };
        app = std::make_unique<App>(platform, App::Options{});
        World& world = app->GetWorld();
        auto& registry = world.Create("SceneMgr").Add<SceneMgr>();
        game = &world.Create("GameMgr").Add<GameMgr>();
        auto* store = ZuDatastore::Instance();
        store->Init();
        ZuNativeHelper::Instance()->Init();
        db = &store->GameDb();
        db->stages.clear();
        for (int order = 0; order <= StageData::Table().TotalStageNum(); ++order) {
            GameDb::Stage record;
            record.order = order;
            record.sku = "T01";
            db->stages.push_back(record);
        }
        GameDb::instance = db;
        screen = registry.GetScene<StageScene>();
        ASSERT_TRUE(screen);
        screen->SetKeepInScene(true);
        Frames(1);
    }
    void TearDown() override {
        NativeSurface::Installed().showAlert = nullptr;
        GameDb::instance = nullptr;
        app.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->GetWorld().Step();
    }
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    // Progress, highest stage and the level played, then the stage of the progress prepared.
    void PrepareAt(int progress, int highest) {
        game->CurStageNum = progress;
        db->curStageNum = progress;
        db->highestStageNum = highest;
        screen->PrepareStageView();
    }
    ProbeStage* Stage() { return dynamic_cast<ProbeStage*>(screen->CurStage()); }
    static bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }
};

TEST_F(PlayScreenTest, PreparesTheStageOfTheProgressAndMakesItTheLevelPlayed) {
    game->SetNum(7);  // a replayed level, left over
    PrepareAt(3, 3);
    ASSERT_TRUE(Stage());
    EXPECT_EQ(Stage()->prepared, 1);
    EXPECT_TRUE(Shown(Stage()->m_view));
    EXPECT_EQ(Stage()->GetObject().Parent(), screen->StagePanel.Get());
    EXPECT_EQ(game->GetNum(), 3);
    EXPECT_TRUE(Shown(screen->HeaderGroup));
    EXPECT_TRUE(Shown(screen->FooterGroup));
    EXPECT_TRUE(screen->IsViewActive());

    // The teaser plays without header and footer.
    screen->CloseAllStage();
    PrepareAt(0, 3);
    EXPECT_FALSE(Shown(screen->HeaderGroup));
    EXPECT_FALSE(Shown(screen->FooterGroup));

    // A level past the progress is never loaded: the progress is.
    screen->CloseAllStage();
    game->CurStageNum = 2;
    screen->PrepareStageViewAsPerLevel(5);
    EXPECT_EQ(game->GetNum(), 2);
    screen->CloseAllStage();
    screen->PrepareStageViewAsPerLevel(1);
    EXPECT_EQ(game->GetNum(), 1);
    EXPECT_EQ(game->CurStageNum, 2);
}

// Coming back from the background tells the stage in play, and only it: not a stage prepared but
// not yet played (as under the home screen), not one whose play is over, not while a pause holds.
TEST_F(PlayScreenTest, OnlyTheStageInPlayHearsThatTheGameCameBack) {
    World& world = app->GetWorld();
    const auto awayAndBack = [&] {
        world.SetPaused(true);
        Frames(1);
        world.SetPaused(false);
        Frames(1);
    };
    PrepareAt(3, 3);
    awayAndBack();
    EXPECT_EQ(Stage()->resumed, 0);
    screen->Play();
    Frames(1);
    awayAndBack();
    EXPECT_EQ(Stage()->resumed, 1);
    ++game->pauseCount;
    awayAndBack();
    --game->pauseCount;
    EXPECT_EQ(Stage()->resumed, 1);
    Stage()->AnswerRight();
    awayAndBack();
    EXPECT_EQ(Stage()->resumed, 1);
}

TEST_F(PlayScreenTest, WithoutAStageToPlayNothingStartsAndAMissingTemplateSaysSo) {
    // All passed: nothing is loaded, and play, the back key and the checker find no record.
    PrepareAt(StageData::Table().TotalStageNum() + 1, 51);
    EXPECT_FALSE(screen->CurStage());
    screen->Play();
    screen->OnBackBtnClick();
    Seconds(0.5);
    EXPECT_TRUE(alerts.empty());

    db->stages[4].sku = "NoSuchStage";
    PrepareAt(4, 4);
    EXPECT_FALSE(screen->CurStage());
    EXPECT_EQ(screen->MissingStageSku(), "NoSuchStage");
    // A script that fails from here on says why, in the template's own words.
    ASSERT_TRUE(PlayHooks::Problem());
    EXPECT_EQ(PlayHooks::Problem()(),
              std::optional<std::string>("the stage NoSuchStage did not load: no template "
                                         "\"Prefabs/Stages/StageNoSuchStage\""));
    screen->Play();
    Frames(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find("NoSuchStage"), std::string::npos);
}

TEST_F(PlayScreenTest, ARightAnswerMarksBurstsExplainsAndGivesItsPauseBack) {
    PrepareAt(3, 3);
    screen->Play();
    Frames(1);
    ProbeStage* stage = Stage();
    ASSERT_TRUE(stage);
    stage->AnswerRight();
    EXPECT_EQ(PlayHooks::Answers()(), std::optional<std::string>("right"));
    EXPECT_TRUE(stage->IsGameOver());
    EXPECT_TRUE(game->IsPausing());
    Seconds(0.5);
    EXPECT_TRUE(Shown(screen->RightImage));
    Seconds(1);
    EXPECT_TRUE(Shown(screen->CompleteParticles));
    Seconds(1.6);
    EXPECT_FALSE(Shown(screen->RightImage));
    Seconds(1);
    EXPECT_TRUE(Shown(screen->QuickPassGroup));
    EXPECT_EQ(stage->explained, 1);
    // A tap on the bar ends it at once.
    screen->OnQuickPassPanelClick();
    Seconds(0.3);
    EXPECT_FALSE(Shown(screen->QuickPassGroup));
    // The record of the stage passed: the order before the progress it left.
    EXPECT_TRUE(db->stages[game->CurStageNum - 1].isSolved);
    EXPECT_FALSE(game->IsPausing());
    // The quick-pass text gave the footer back (the idle checker holds it at 4).
    EXPECT_GT(screen->CurrentAnimationPriority, 2);
}

TEST_F(PlayScreenTest, TheRightAnswerSequenceHoldsOnePauseHoweverItEnds) {
    PrepareAt(3, 3);
    screen->Play();
    Frames(1);
    screen->AnswerCorrect();
    Seconds(1.5);
    screen->AnswerCorrect();  // restarts the sequence
    Seconds(0.5);
    EXPECT_EQ(game->pauseCount, 1);
    screen->StopRoutine(&StageScene::AnswerCorrectAnimation);
    Frames(1);
    EXPECT_EQ(game->pauseCount, 0);
    // Untapped, the bar runs out by itself: about 4 s of marks and 2.5 s of bar.
    screen->AnswerCorrect();
    Seconds(7.5);
    EXPECT_EQ(game->pauseCount, 0);
    EXPECT_FALSE(Shown(screen->QuickPassGroup));
}

TEST_F(PlayScreenTest, AWrongAnswerMarksShakesAndRunsTheStagesCallbackOnce) {
    PrepareAt(3, 3);
    screen->Play();
    Frames(1);
    ProbeStage* stage = Stage();
    ASSERT_TRUE(stage);
    const Vec3 home = screen->StagePanel->LocalPosition();
    int called = 0;
    stage->AnswerWrong(Vec2(120, -340), [&] { ++called; });
    EXPECT_EQ(PlayHooks::Answers()(), std::optional<std::string>("wrong"));
    Frames(3);
    EXPECT_TRUE(Shown(screen->WrongImage));
    EXPECT_EQ(Vec2(screen->WrongImage->LocalPosition()), Vec2(120, -340));
    EXPECT_NE(screen->StagePanel->LocalPosition(), home);
    EXPECT_EQ(called, 0);
    Seconds(0.2);
    EXPECT_FALSE(Shown(screen->WrongImage));
    EXPECT_TRUE(Shown(screen->SubOneText));
    EXPECT_EQ(called, 1);
    Seconds(0.5);
    EXPECT_EQ(screen->StagePanel->LocalPosition(), home);
    EXPECT_FALSE(stage->IsGameOver());

    // A callback dies with the stage that gave it.
    stage->AnswerWrong(Vec2(0), [&] { ++called; });
    screen->CloseAllStage();
    Seconds(0.5);
    EXPECT_EQ(called, 1);

    // A right answer inside the wrong mark's time: the stage is over and its blocker stays.
    PrepareAt(3, 3);
    screen->Play();
    Frames(1);
    Stage()->AnswerWrong(Vec2(0));
    Frames(2);
    Stage()->Right();
    Seconds(0.5);
    EXPECT_TRUE(Shown(screen->DisableTouchPanel));
}

TEST_F(PlayScreenTest, TheWrongAnswerBlockerLetsThePressedItemHaveItsDragsAndRelease) {
    PrepareAt(3, 3);
    screen->Play();
    Frames(2);
    ProbeStage* stage = Stage();
    ASSERT_TRUE(stage);
    Object* item = stage->GetObject().FindDeep("Held Item");
    ASSERT_TRUE(item);
    const Vec2 at =
        testing::TestWorld::Screen(Vec2(item->WorldPosition()) * Canvas::kUnitsPerWorldUnit);
    device.Press(0, at);
    Frames(1);
    ASSERT_EQ(stage->downs, 1);
    ASSERT_TRUE(Shown(screen->DisableTouchPanel));
    device.Move(0, at + Vec2(30, 0));
    Frames(1);
    device.Move(0, at + Vec2(60, 10));
    Frames(1);
    device.Release(0, at + Vec2(60, 10));
    Frames(1);
    EXPECT_TRUE(Shown(screen->DisableTouchPanel));
    EXPECT_EQ(stage->drags, 2);
    EXPECT_EQ(stage->ups, 1);
    // A fresh press meanwhile lands on the blocker.
    device.Press(1, at);
    device.Release(1, at);
    Frames(1);
    EXPECT_EQ(stage->downs, 1);
    Seconds(0.3);
    EXPECT_FALSE(Shown(screen->DisableTouchPanel));
}

TEST_F(PlayScreenTest, StickersShowOnTheNewestStageForItemsNotYetUsed) {
    struct Case {
        int progress, highest;
        bool usedClue, usedSolution, clue, solution;
    } cases[] = {
        {3, 3, false, false, true, true}, {3, 3, true, false, false, true},
        {3, 3, true, true, false, false}, {3, 5, false, false, false, false},  // after a rewind
        {3, 3, false, false, true, true},  // and back on the newest
    };
    for (const Case& c : cases) {
        screen->CloseAllStage();
        db->stages[c.progress].hasUsedClue = c.usedClue;
        db->stages[c.progress].hasUsedSolution = c.usedSolution;
        PrepareAt(c.progress, c.highest);
        EXPECT_EQ(Shown(screen->ClueGroup), c.clue) << c.progress << " " << c.highest;
        EXPECT_EQ(Shown(screen->ClueBtn), c.clue);
        EXPECT_EQ(Shown(screen->SolutionGroup), c.solution);
        // The peel corner and shine belong to the sticker: none is left over a hidden one.
        EXPECT_EQ(Shown(screen->CluePeelFrameImage), c.clue);
        EXPECT_EQ(Shown(screen->SolutionPeelFrameImage), c.solution);
    }
}

TEST_F(PlayScreenTest, ATapOnAStickerPeelsItAndFreesTheFooter) {
    PrepareAt(3, 3);
    screen->Play();
    Frames(2);
    const Vec2 at = testing::TestWorld::Screen(Vec2(screen->ClueBtn->WorldPosition()) *
                                               Canvas::kUnitsPerWorldUnit);
    device.Press(0, at);
    Frames(1);
    device.Release(0, at);
    Frames(2);
    EXPECT_EQ(screen->CurrentAnimationPriority, 1);
    Seconds(0.3);
    EXPECT_FALSE(Shown(screen->ClueGroup));
    EXPECT_TRUE(Shown(screen->SolutionGroup));
    EXPECT_NE(screen->CurrentAnimationPriority, 1);
}

TEST_F(PlayScreenTest, PrioritiesRefuseLowerOverlays) {
    struct Case {
        int holder, asked;
        bool granted;
    } cases[] = {{9, 4, true},  {4, 4, true}, {3, 4, false},
                 {2, 3, false}, {3, 1, true}, {1, 2, false}};
    for (const Case& c : cases) {
        screen->CurrentAnimationPriority = c.holder;
        EXPECT_EQ(screen->ShowAnimationsWithPriority(c.asked), c.granted)
            << c.holder << " " << c.asked;
        EXPECT_EQ(screen->CurrentAnimationPriority, c.granted ? c.asked : c.holder);
    }
}

TEST_F(PlayScreenTest, AFriendMovesOnlyTheQuestionAndEndsWithTheEndingAlert) {
    const int last = StageData::Table().TotalStageNum();
    PrepareAt(last, last + 1);
    screen->SetTestFriendsMode(true);
    EXPECT_TRUE(Shown(screen->SelectStageGroup));
    EXPECT_EQ(game->CurStageNum, 1);
    // Past the last question allowed, the selector explains instead of loading.
    db->highestStageNum = 2;
    screen->NextStage();
    Frames(1);
    EXPECT_EQ(game->CurStageNum, 1);
    EXPECT_TRUE(Shown(screen->SelectStageMessageImage));
    screen->PreviousStage();
    EXPECT_EQ(game->CurStageNum, 1);

    // A friend who passes the last question of all meets the ending, not the all-done panel.
    db->highestStageNum = last + 1;
    game->CurStageNum = last;
    screen->CloseAllStage();
    screen->PrepareStageView();
    screen->Play();
    Frames(1);
    screen->AnswerCorrect();
    EXPECT_EQ(game->CurStageNum, last + 1);
    EXPECT_EQ(db->curStageNum, last);  // the record is the player's
    screen->OnQuickPassPanelClick();
    Seconds(4.5);
    EXPECT_FALSE(Shown(screen->all_levels_completed));
    ASSERT_FALSE(alerts.empty());
    EXPECT_NE(alerts.back().title.find(std::to_string(last + 1)), std::string::npos);
    EXPECT_FALSE(game->IsPausing());
}

// The play screen feeds the analytics: entering a stage, passing it (under the stage passed, not
// the next one) and, past the last stage, the IQ; a friend's answers are not the player's.
TEST_F(PlayScreenTest, EnteringAndPassingAStageAreReportedUnderTheStagePlayed) {
    std::vector<std::string> onces;
    Singleton<ZuGoogleAnalytics>::Instance()->onHit.Subscribe([&](const AnalyticsHit& hit) {
        if (hit.kind == AnalyticsHit::Kind::Once) onces.push_back(hit.uniqueString);
    });
    auto has = [&](const std::string& name) {
        return std::find(onces.begin(), onces.end(), name) != onces.end();
    };
    const int last = StageData::Table().TotalStageNum();
    struct Case {
        const char* name;
        int progress;
        bool friends;
        std::vector<std::string> sent, notSent;
    };
    const Case cases[] = {
        {"a stage passed",
         7,
         false,
         {"GameScene_EnterStage007_none", "GameScene_PassStage007_numOfMistake",
          "GameScene_PassStage007_totalCoinsSpent"},
         {"GameScene_PassStage008_numOfMistake", "StageScene_SendIQ"}},
        {"the last stage passed",
         last,
         false,
         {"GameScene_PassStage050_accumNumOfDie", "StageScene_SendIQ"},
         {}},
        {"a friend's answer",
         4,
         true,
         {"GameScene_EnterStage004_none"},
         {"GameScene_PassStage004_numOfMistake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onces.clear();
        screen->CloseAllStage();
        screen->SetTestFriendsMode(c.friends);
        PrepareAt(c.progress, c.progress);
        screen->Play();
        Frames(1);
        screen->AnswerCorrect();
        screen->OnQuickPassPanelClick();
        Seconds(4.5);
        for (const std::string& name : c.sent) EXPECT_TRUE(has(name)) << name;
        for (const std::string& name : c.notSent) EXPECT_FALSE(has(name)) << name;
        for (Alert& alert : alerts)
            if (alert.dismissed) alert.dismissed(1);
        alerts.clear();
    }
    onces.clear();
    screen->OnBonusRemindBoxImagePointerDown();
    EXPECT_EQ(onces, std::vector<std::string>{"GameScene_ClickBox_none"});
}

TEST_F(PlayScreenTest, TheCoinExtensionSaysWhatItCosts) {
    PrepareAt(3, 3);
    screen->ShowTimesUpSpendCoinToPlayAlert();
    Frames(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].positive, "USE 150 COINS");
    EXPECT_TRUE(screen->IsOverTime);
    EXPECT_TRUE(Shown(screen->TotalCoinScenePanel));
}

// The play screen as the real display draws it, played by touch. The picture it takes is left at
// $TMPDIR/wimbly-play-screen.png for looking at.
// Layout rules of the screen template that stages and the other screens rely on.
TEST_F(PlayScreenTest, TheTemplateKeepsItsLayersAndCornersWhereStagesExpectThem) {
    namespace fs = std::filesystem;
    // The play screen sorts under every other screen.
    const std::regex orderOf("<Canvas id=\"m_canvas\" order=\"(-?[0-9]+)\"");
    for (const auto& entry : fs::directory_iterator(assets.Path() / "Prefabs/Scenes")) {
        if (entry.path().stem() == "StageScene") continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        const std::string xml = text.str();
        std::smatch match;
        if (!std::regex_search(xml, match, orderOf)) continue;
        EXPECT_GT(std::stoi(match[1]), screen->m_canvas->Get<Canvas>()->SortingOrder())
            << entry.path().filename();
    }

    PrepareAt(3, 3);
    screen->Play();
    Frames(1);
    World& world = app->GetWorld();
    const Rect canvas = screen->m_canvas->WorldBounds();
    const Vec2 unitsPerWorld = Vec2(1278, 2272) / canvas.Size();
    auto inCanvas = [&](const Object& object) {
        const Rect r = object.WorldBounds();
        return Rect{(r.min - canvas.Centre()) * unitsPerWorld,
                    (r.max - canvas.Centre()) * unitsPerWorld};
    };
    auto hitAt = [&](const Object& object) {
        return world.Pointers().Raycast(
            world.MainCamera().WorldToScreen(object.WorldBounds().Centre()));
    };

    // The minutes figure sits in the top-right corner, and no button of the screen shares it.
    const Rect figure = inCanvas(*screen->TimeText);
    EXPECT_GE(figure.min.x, 450);
    EXPECT_GE(figure.min.y, 946);
    std::vector<Button*> buttons;
    screen->m_canvas->GetAllInChildren(buttons, true);
    for (Button* button : buttons) {
        const Rect r = inCanvas(button->GetObject());
        EXPECT_FALSE(r.max.x > 450 && r.max.y > 946) << button->GetObject().Name();
    }

    // The blocker covers the home button, and lies under the quick-pass bar and the panel.
    Object* home = screen->HeaderGroup->Find("Home Button");
    ASSERT_TRUE(home);
    game->DisableStageTouch();
    Frames(1);
    EXPECT_EQ(hitAt(*home), screen->DisableTouchPanel.Get());
    screen->QuickPassGroup->SetActive(true);
    Frames(1);
    EXPECT_EQ(hitAt(*home), screen->QuickPassTouchPanel.Get());
    screen->QuickPassGroup->SetActive(false);
    screen->all_levels_completed->SetActive(true);
    Frames(1);
    Object* hit = hitAt(*home);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->IsDescendantOf(*screen->all_levels_completed));
    screen->all_levels_completed->SetActive(false);

    // With the footer raised over the banner strip, the stickers stay clear of it.
    screen->FooterGroup->SetAnchoredPosition(Vec2(0, 133));
    screen->BannerBgImage->SetActive(true);
    Frames(1);
    const float bannerTop = inCanvas(*screen->BannerBgImage).max.y;
    for (const Ref<Object>* sticker : {&screen->ClueBtn, &screen->SolutionBtn})
        EXPECT_GE(inCanvas(**sticker).min.y, bannerTop - 0.5f) << (*sticker)->Name();
}

TEST(PlayScreenLook, PlaysByTouchOnTheRealDisplay) {
    namespace fs = std::filesystem;
    TempFolder assets;
    fs::copy(WIMBLY_BUILD_ASSET_DIR, assets.Path(), fs::copy_options::recursive);
    fs::create_directories(assets.Path() / "Prefabs/Stages");
    // The build gathers only the set pictures that the game's own templates name.
    std::ofstream(assets.Path() / "Prefabs/Stages/StageT01.xml") << R"(<Object name="StageT01">
  <ProbeStage/>
  <Object id="m_view" stretch="all" active="false">
    <Text term="Stage_ClueText" style="question" pos="0 760" size="1000 200"/>
    <Image picture="set:strawberry" pos="-280 250" size="330"/>
    <Image picture="set:trophy" pos="280 250" size="330" onClick="Right"/>
    <Image picture="set:banana" pos="-280 -250" size="330" onDown="Wrong"/>
    <Image picture="set:red-apple" pos="280 -250" size="330" onDown="Wrong"/>
  </Object>
</Object>)";
    std::ofstream(assets.Path() / "Prefabs/Scenes/PlayScreenTest.xml")
        << R"(<Object name="Game"><SceneMgr/><Object name="Manager"><GameMgr/></Object></Object>)";
    play::Player::Setup setup;
    setup.assetFolder = assets.Path();
    setup.firstScene = "Prefabs/Scenes/PlayScreenTest";
    play::Player player(std::move(setup));
    std::string error;
    ASSERT_TRUE(player.Start(&error)) << error;

    World& world = player.GetWorld();
    auto* game = world.FindComponent<GameMgr>();
    auto* registry = world.FindComponent<SceneMgr>();
    ASSERT_TRUE(game && registry);
    ZuDatastore::Instance()->Init();
    GameDb& db = ZuDatastore::Instance()->GameDb();
    db.stages.clear();
    for (int order = 0; order <= 5; ++order) {
        GameDb::Stage record;
        record.order = order;
        record.sku = "T01";
        db.stages.push_back(record);
    }
    db.highestStageNum = db.curStageNum = 2;
    db.gameTimeInSecond = 3 * 60 + 20;
    GameDb::instance = &db;
    game->CurStageNum = 2;
    StageScene* screen = registry->GetScene<StageScene>();
    ASSERT_TRUE(screen);
    screen->PrepareStageView();
    screen->LevelNumber->SetText("Level 2");
    screen->Play();

    const fs::path folder = fs::temp_directory_path();
    const std::string lines[] = {
        "expect shown \"Clue Sticker\"",
        "expect text \"TimeText\" \"3\"",
        "shot " + (folder / "wimbly-play-screen.png").string(),
        // A wrong answer: the mark where the finger was, then the label under the header.
        "tap 280 -250",
        "expect wrong",
        "shot " + (folder / "wimbly-play-screen-wrong.png").string(),
        "wait 0.4",
        "expect shown \"SubOneText\"",
        "wait 3",
        // The solution sticker peels at a tap and stays off; the clue stays.
        "tap \"Solution Sticker\"",
        "wait 0.5",
        "expect hidden \"Solution Sticker\"",
        "expect shown \"Clue Sticker\"",
        // The peel opened the solution pop-up; its close button gives the stage back.
        "expect shown \"Solution Card\"",
        "tap \"Close Button\"",
        "expect hidden \"Solution Card\"",
        // The right answer: ring, burst, then the quick-pass bar, which a tap ends.
        "tap 280 250",
        "expect right",
        "wait 1.5",
        "expect shown \"CompleteParticles\"",
        "shot " + (folder / "wimbly-play-screen-right.png").string(),
        "wait 2.7",
        "expect shown \"QuickPassTimerImage\"",
        "shot " + (folder / "wimbly-play-screen-quickpass.png").string(),
        "tap 0 -300",
        "expect hidden \"QuickPassTimerImage\"",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    auto script = play::Script::Parse(text, "look.play", &error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(player.Run(*script, &error)) << error;
    EXPECT_TRUE(fs::exists(folder / "wimbly-play-screen-quickpass.png"));
    GameDb::instance = nullptr;
}

}  // namespace
}  // namespace wimbly
