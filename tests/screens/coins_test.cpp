/*
 * Runs the free-coins page, the fail screen and the shop headlessly, calling their button handlers
 * directly and reading the results back from the player record, the game manager and the page
 * objects. A test writes the record first, then opens a screen through the game manager, since a
 * screen takes its state from that record, and then lets frames or seconds pass on the rig so that
 * animations and delayed steps can happen. Cases in one loop share the record, the manager and the
 * device, so a loop resets what it depends on and leaves the screen before the next round.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "screens/FailScene.h"
#include "screens/FreeCoinScene.h"
#include "screens/ShopScene.h"
#include "screens/TotalCoinScene.h"
#include "services/ZuIap.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// The free-coins page, the shop and the fail screen on the real templates and texts, with a game
// manager, the screen registry and a player record of our own.
struct CoinsTest : testing::GameRig {
    void SetUp() override {
        GameRig::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so without this
        // check the lines below would go on to use a game manager that may not exist.
        if (HasFatalFailure()) return;
        t.Frames(1);
        game->SetDailyBonusTime();
        // Today's quota is taken: it stays as a test sets it.
        game->ReloadVideoCount();
    }
    // Opens the page as a pop-up over the current screen and gives it one frame before looking it
    // up. The result is whatever the registry finds, so it can be null. `noCoins` asks for the
    // banner that tells the player how many coins are missing.
    FreeCoinScene* PopUp(bool noCoins = false) {
        game->PopUpFreeCoinScene(noCoins);
        t.Frames(1);
        return screens->GetScene<FreeCoinScene>();
    }
    // Takes the object's own text if it has one, otherwise the first found among its children. An
    // object with no text at all gives "", so a missing label and an empty one look the same to
    // the caller.
    static std::string TextIn(Object* object) {
        Text* text = object->Get<Text>() ? object->Get<Text>() : object->GetInChildren<Text>(true);
        return text ? text->GetText() : "";
    }
    // Presses the reward panel's collect button and lets the coins fly home.
    void Collect(FreeCoinScene& page) {
        page.OnGetRewardBtnClick();
        // The wait has to outlast the coin flight: tests check straight afterwards that the reward
        // is booked, the flying coins are gone and the touch blocker is off.
        t.Seconds(3.2);
    }
};

TEST_F(CoinsTest, EveryTemplateLoadsAndEveryTermTheCodeUsesIsThereInEveryLanguage) {
    std::vector<std::string> terms = {"FreeCoin_TimingGroupHrText",  "FreeCoin_TimingGroupMinText",
                                      "FreeCoin_TimingGroupSecText", "FreeCoin_NoCoinBgImageText",
                                      "Fail_CostCoinsText",          "Fail_Rewind3Text1",
                                      "Alert_NoNetworkTitleText",    "Alert_NoNetWorkMessageText",
                                      "Alert_OkButtonText",          "Clue_FreeRemainText"};
    // Adds both families of numbered terms, from "Fail_MeanMotivationalWords1Text" to
    // "Fail_GoodMotivationalWords5Text", ten in all. A new numbered phrase needs this bound
    // raised, or it goes unchecked.
    for (int k = 1; k <= 5; ++k) {
        terms.push_back("Fail_MeanMotivationalWords" + std::to_string(k) + "Text");
        terms.push_back("Fail_GoodMotivationalWords" + std::to_string(k) + "Text");
    }
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        // Fatal on purpose: if the switch failed, the checks below would run against the previous
        // language and could pass for the wrong reason.
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* path : {"Prefabs/Scenes/FreeCoinScene", "Prefabs/Scenes/ShopScene",
                                 "Prefabs/Scenes/FailScene"})
            ExpectLoads(path, language);
        for (const std::string& term : terms)
            EXPECT_TRUE(texts.Has(term)) << language << " " << term;
    }
}

// ---- The free-coins page ----

TEST_F(CoinsTest, ThePageGoesHomeAndThePopUpClosesAndEitherHoldsOnePauseWhileShown) {
    // Storing the present time as the last bonus starts the countdown, so the bonus does not
    // collect itself. With a fresh record the reward panel would open after about 1.6 s and block
    // Back, as the next test shows.
    db.dailyBonusTimeInSecond = int(FreeCoinScene::DailyBonusClock());
    FreeCoinScene* popUp = PopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->goBackToHome);
    EXPECT_EQ(game->pauseCount, 1);
    EXPECT_GT(game->blurCount, 0);
    popUp->OnBackBtnClick();
    t.Frames(1);
    EXPECT_EQ(game->pauseCount, 0);
    EXPECT_EQ(game->blurCount, 0);
    auto* counter = screens->GetScene<TotalCoinScene>();
    // The counter may never have been created or may merely be hidden; either counts as not shown.
    EXPECT_FALSE(counter && counter->IsViewActive());

    game->GoToFreeCoinScene(false);
    t.Frames(1);
    FreeCoinScene* page = screens->GetScene<FreeCoinScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->goBackToHome);
    EXPECT_FALSE(page->NoCoinBgImage->ActiveSelf());
    page->OnBackBtnClick();
    t.Frames(1);
    BaseScene* home = screens->GetScene("HomeScene");
    EXPECT_TRUE(home && home->IsViewActive());
}

TEST_F(CoinsTest, ANewPlayersBonusCollectsItselfAndThenCountsDownToTheNext) {
    FreeCoinScene* page = PopUp();
    // The two waits bracket the moment the bonus opens by itself: not yet at 1.5 s, with touches
    // still blocked, but open 0.2 s later with the blocker gone.
    t.Seconds(1.5);
    EXPECT_FALSE(page->GetRewardGroup->ActiveSelf());
    EXPECT_TRUE(page->DisableFrontTouchPanel->ActiveSelf());
    t.Seconds(0.2);
    EXPECT_EQ(page->rewardName, "DailyBonus");
    EXPECT_TRUE(page->GetRewardGroup->ActiveSelf());
    EXPECT_FALSE(page->DisableFrontTouchPanel->ActiveSelf());
    // Back is ignored while the panel is up.
    page->OnBackBtnClick();
    t.Frames(1);
    EXPECT_TRUE(page->IsViewActive());
    t.Seconds(3);
    EXPECT_EQ(page->RewardText->GetText(), "20");

    Collect(*page);
    EXPECT_EQ(db.TotalCoins(), 20);
    EXPECT_EQ(db.dailyBonusBtnClickCount, 1);
    // The wait for the next bonus runs from the moment of collecting, so the stored time must
    // equal the bonus clock now and the countdown below starts at its full 3 min 0.
    EXPECT_EQ(db.dailyBonusTimeInSecond, int(FreeCoinScene::DailyBonusClock()));
    EXPECT_EQ(page->rewardName, "");
    EXPECT_EQ(game->DailyBonusTime, 3 * 60);
    EXPECT_EQ(page->CoinCollectGroup->ChildCount(), 0u);
    EXPECT_FALSE(page->DisableFrontTouchPanel->ActiveSelf());
    EXPECT_TRUE(page->BackBtn->ActiveSelf());
    Object* group = page->BonusTimingGroup.Get();
    // The button's child 2 is the counting view and child 1 the ready view; just one of them is on
    // at a time. The timing group's children run value, unit, value, unit.
    EXPECT_TRUE(page->DailyBonusBtn->Child(2)->ActiveSelf());
    EXPECT_FALSE(page->DailyBonusBtn->Child(1)->ActiveSelf());
    EXPECT_EQ(TextIn(group->Child(0)), "3");
    EXPECT_EQ(TextIn(group->Child(1)), "min");
    EXPECT_EQ(TextIn(group->Child(2)), "0");

    // A press while counting only shakes the button.
    PointerEvent press;
    press.pressed = page->DailyBonusBtn;
    page->OnDailyBonusBtnClick(press);
    t.Seconds(0.5);
    EXPECT_FALSE(page->GetRewardGroup->ActiveSelf());

    // Once the wait is over, the ready view comes back and a press opens the panel.
    t.device.utcSeconds += 3 * 60;
    // The remaining time is the stored time plus DailyBonusTime minus the clock, so moving the
    // device clock by 180 s brings it to exactly zero, the first moment the bonus is ready again.
    t.Frames(2);
    EXPECT_TRUE(page->DailyBonusBtn->Child(1)->ActiveSelf());
    page->OnDailyBonusBtnClick(press);
    t.Frames(1);
    EXPECT_EQ(page->rewardName, "DailyBonus");
}

TEST_F(CoinsTest, TheCountdownShowsMinutesAndSecondsUnderAnHourAndHoursAndMinutesAbove) {
    struct Case {
        int remaining;
        std::string value1, unit1, value2, unit2;
    };
    // 3599 s and 3600 s sit on either side of the switch in units. In the last case 25509 s is 7 h
    // with 309 s over, which gives 5 min; the 9 s left are dropped, not rounded up.
    for (const Case& c :
         {Case{59 * 60 + 59, "59", "min", "59", "sec"}, Case{3600, "1", "h", "0", "min"},
          Case{7 * 3600 + 5 * 60 + 9, "7", "h", "5", "min"}}) {
        db.dailyBonusBtnClickCount = 1;
        // Must come before the stored time is worked out, which subtracts this wait. With a wait
        // of 180 s and 3600 s to remain, the stored time lies 3420 s ahead of the clock.
        game->SetDailyBonusTime();
        db.dailyBonusTimeInSecond =
            int(FreeCoinScene::DailyBonusClock() - game->DailyBonusTime + c.remaining);
        FreeCoinScene* page = PopUp();
        t.Frames(1);
        Object* group = page->BonusTimingGroup.Get();
        EXPECT_EQ(TextIn(group->Child(0)), c.value1) << c.remaining;
        EXPECT_EQ(TextIn(group->Child(1)), c.unit1) << c.remaining;
        EXPECT_EQ(TextIn(group->Child(2)), c.value2) << c.remaining;
        EXPECT_EQ(TextIn(group->Child(3)), c.unit2) << c.remaining;
        game->CloseFreeCoinScene();
        t.Frames(1);
    }
}

TEST_F(CoinsTest, APaidVideoOpensItsPanelPaysAtOnceAndUsesOneOfTheDaysVideos) {
    db.dailyBonusTimeInSecond = int(FreeCoinScene::DailyBonusClock());
    // With a quota of one, a single video takes it to 0, which is what hides the watch button at
    // the end.
    db.videoDailyQuatus = 1;
    FreeCoinScene* page = PopUp();
    EXPECT_TRUE(page->WatchVideoBtn->ActiveSelf());
    page->OnVideoComplete();
    t.Frames(1);
    EXPECT_EQ(page->rewardName, "Video");
    EXPECT_EQ(db.TotalCoins(), 50);
    EXPECT_EQ(db.videoDailyQuatus, 0);
    t.Seconds(3);
    EXPECT_EQ(page->RewardText->GetText(), "50");
    Collect(*page);
    // The 50 coins were booked when the video completed, so collecting only plays the animation. A
    // total of 100 here would mean the reward was paid twice.
    EXPECT_EQ(db.TotalCoins(), 50);
    EXPECT_FALSE(page->WatchVideoBtn->ActiveSelf());
}

TEST_F(CoinsTest, TheLikeAndFollowRewardsPayOnceEachAndTheOffersMoveUpWithoutAVideo) {
    db.dailyBonusTimeInSecond = int(FreeCoinScene::DailyBonusClock());
    db.videoDailyQuatus = 3;
    FreeCoinScene* page = PopUp();
    t.Frames(2);
    EXPECT_TRUE(page->FBLikeUsBtn->ActiveSelf());
    // The two offers come one after the other: the follow button stays hidden until the like
    // reward has been collected.
    EXPECT_FALSE(page->TwitterFollowUsBtn->ActiveSelf());
    EXPECT_EQ(page->SocialBtnGroup->AnchoredPosition(), Vec2(0, 0));

    page->OnFacebookLikeUsBtnClick();
    t.Seconds(3);
    EXPECT_EQ(db.TotalCoins(), 0);  // granted on collecting
    Collect(*page);
    EXPECT_TRUE(db.hasFacebookLikeUsGetCoins);
    EXPECT_EQ(db.TotalCoins(), 100);
    EXPECT_FALSE(page->FBLikeUsBtn->ActiveSelf());
    EXPECT_TRUE(page->TwitterFollowUsBtn->ActiveSelf());

    page->OnTwitterFollowUsBtnClick();
    t.Seconds(3);
    Collect(*page);
    EXPECT_TRUE(db.hasTwitterFollowUsGetCoins);
    EXPECT_EQ(db.TotalCoins(), 150);
    EXPECT_FALSE(page->TwitterFollowUsBtn->ActiveSelf());
    EXPECT_EQ(page->SocialBtnGroup->AnchoredPosition(), Vec2(0, 300));
}

TEST_F(CoinsTest, AStoreReturnRewardsAnInstalledSiblingAndTheHandlersGoWithThePage) {
    db.dailyBonusTimeInSecond = int(FreeCoinScene::DailyBonusClock());
    auto* native = Singleton<ZuNativeHelper>::Instance();
    ASSERT_NE(native, nullptr);
    FreeCoinScene* page = PopUp();
    page->OnCrossSellGearboltBtnClick();
    // The second press adds a second handler for the same sibling. One return to the game runs
    // both and removes both, but the installed flag in the record lets only the first pay, so the
    // total is 150 and not 300.
    page->OnCrossSellGearboltBtnClick();
    EXPECT_EQ(page->PendingStoreReturns(), 2u);
    EXPECT_EQ(native->onAppStoreCloseDelegate.Count(), 2u);
    t.device.installed.push_back("com.quillfern.gearbolt");
    native->onAppStoreCloseDelegate.Raise();
    t.Frames(1);
    EXPECT_EQ(native->onAppStoreCloseDelegate.Count(), 0u);
    EXPECT_TRUE(db.hasGearboltInstalledGetCoins);
    EXPECT_EQ(db.TotalCoins(), 150);  // one sibling, once
    EXPECT_EQ(page->rewardName, "CrossSellGearbolt");

    // A press whose page closes before the player is back leaves nothing behind.
    page->OnCrossSellShellkartBtnClick();
    EXPECT_EQ(native->onAppStoreCloseDelegate.Count(), 1u);
    game->CloseFreeCoinScene();
    t.Frames(2);
    EXPECT_EQ(native->onAppStoreCloseDelegate.Count(), 0u);
    // The sibling is installed before the signal is raised, so a handler left over from the closed
    // page would pay out here. Only its removal keeps the flag false.
    t.device.installed.push_back("com.quillfern.shellkart");
    native->onAppStoreCloseDelegate.Raise();
    EXPECT_FALSE(db.hasShellkartInstalledGetCoins);
}

TEST_F(CoinsTest, TheBannerCountsTheCoinsStillMissingForTheScreenThatSentThePlayer) {
    db.dailyBonusTimeInSecond = int(FreeCoinScene::DailyBonusClock());
    db.totalCoinsEarned = 30;
    // The fail screen has to be the current one when the page opens, because the banner counts
    // against that screen's price: a revive costs 50, the player has 30, so 20 are missing.
    game->GoToFailScene();
    t.Frames(1);
    FreeCoinScene* page = PopUp(true);
    t.Seconds(0.7);
    EXPECT_TRUE(page->NoCoinBgImage->ActiveSelf());
    EXPECT_EQ(TextIn(page->NoCoinBgImage.Get()), "Just 20 more coins needed");
    // A scale of -1 on both axes amounts to a half turn, not a mirror image.
    EXPECT_EQ(page->NoCoinBgImage->Scale(), Vec3(-1, -1, 1));
    t.Seconds(8);
    EXPECT_FALSE(page->NoCoinBgImage->ActiveSelf());
}

// ---- The fail screen ----

struct FailTest : CoinsTest {
    // Puts the game manager at stage `progress`, the number a rewind counts back from, and lets
    // the screen settle. The stage numbers in the player record are left alone, so a test that
    // needs them sets them itself.
    FailScene* Open(int progress) {
        game->CurStageNum = progress;
        game->GoToFailScene();
        t.Seconds(2.5);
        return screens->GetScene<FailScene>();
    }
};

TEST_F(FailTest, TheFirstChoiceHoldsSoNoRevivePaysTwiceAndNoRewindRunsTwice) {
    struct Case {
        const char* presses;
        int spent;
    };
    // Y: Yes, N: No, B: the back key.
    for (const Case& c : {Case{"YY", 50}, Case{"YN", 50}, Case{"NY", 0}, Case{"NB", 0}}) {
        // 100 coins would pay for two revives, so a second payment would show up as 100 spent
        // instead of failing for lack of money.
        db.totalCoinsEarned = 100;
        db.totalCoinsSpent = 0;
        db.curStageNum = db.highestStageNum = 8;
        FailScene* fail = Open(8);
        ASSERT_NE(fail, nullptr);
        for (const char* p = c.presses; *p; ++p) {
            if (*p == 'Y') fail->OnYesBtnClick();
            if (*p == 'N') fail->OnNoBtnClick();
            if (*p == 'B') fail->OnBackBtnClick();
        }
        EXPECT_EQ(db.totalCoinsSpent, c.spent) << c.presses;
        EXPECT_TRUE(fail->HasChosen());
        // Longer than the 4.3 s a rewind takes, so a second one would have shown as well: stage 8
        // goes to 5 after one rewind and would be at 2 after two.
        t.Seconds(6);
        EXPECT_EQ(game->CurStageNum, c.spent ? 8 : 5) << c.presses;
        game->GoToHomeScene();
        t.Frames(2);
    }
}

// The fade-out fades for 0.3 s and then waits 0.3 s more: after No or the back key, the
// level-complete pop-up comes 0.6 s later, and the rewound stage plays 3.7 s after that.
TEST_F(FailTest, TheFadeOutFadesAndWaitsBeforeTheRewind) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "No");
        db.curStageNum = db.highestStageNum = 8;
        // Lives start at 0 so that the jump to 5 marks the frame in which the rewound stage begins
        // to play.
        game->Lives = 0;
        FailScene* fail = Open(8);
        ASSERT_NE(fail, nullptr);
        if (backKey)
            fail->OnBackBtnClick();
        else
            fail->OnNoBtnClick();
        // Frames are counted from 1, so 0 means "not seen yet". If an event does not come within
        // the 600 frames (10 s), its count stays 0 and the checks below fail.
        int popUp = 0, played = 0;
        for (int frame = 1; frame <= 600 && !played; ++frame) {
            t.Frames(1);
            BaseScene* complete = screens->GetScene("LevelComplete");
            if (!popUp && complete && complete->IsViewActive()) popUp = frame;
            if (!played && game->Lives == 5) played = frame;
        }
        // At 60 frames a second, 0.6 s is frame 36 and 4.3 s is frame 258; the tolerance allows
        // one frame of drift either way.
        EXPECT_NEAR(popUp / 60.0, 0.6, 1.5 / 60) << popUp << " frames";
        EXPECT_NEAR(played / 60.0, 4.3, 1.5 / 60) << played << " frames";
        EXPECT_EQ(game->CurStageNum, 5);
        game->GoToHomeScene();
        t.Frames(2);
    }
}

TEST_F(FailTest, OfflineYesRevivesForCoinsOrSendsThePlayerForMore) {
    db.totalCoinsEarned = 50;  // exactly the price
    FailScene* fail = Open(3);
    EXPECT_TRUE(fail->CostCoinText->GetObject().ActiveSelf());
    EXPECT_EQ(fail->CostCoinText->GetText(), "50 coins");
    fail->OnYesBtnClick();
    t.Seconds(1);
    EXPECT_EQ(db.TotalCoins(), 0);
    EXPECT_EQ(game->Lives, 5);

    // With the alert marked as already shown, Yes leads to the coins page within a single frame.
    // The first half spent all 50 coins, so the banner asks for the full price.
    db.hasShownNoCoinAlert = true;
    fail = Open(3);
    fail->OnYesBtnClick();
    t.Frames(1);
    // Leaving to get coins is not a choice, so the player can still answer the fail screen after
    // coming back.
    EXPECT_FALSE(fail->HasChosen());
    auto* page = screens->GetScene<FreeCoinScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsViewActive());
    t.Seconds(0.7);
    EXPECT_EQ(TextIn(page->NoCoinBgImage.Get()), "Just 50 more coins needed");
}

TEST_F(FailTest, OnlineYesNeverRevives) {
    t.device.online = true;
    struct Case {
        int deaths;
        bool loginCaption;
    };
    // 40 deaths is the last count with the login caption and 41 the first without it. The 500
    // coins would cover a revive, so nothing being spent is down to the player being online.
    for (const Case& c : {Case{40, true}, Case{41, false}}) {
        db.totalCoinsEarned = 500;
        db.numOfDie = c.deaths;
        db.videoDailyQuatus = 0;
        db.lastWatchVideoDateTime = "2000-01-01 00:00:00";
        FailScene* fail = Open(3);
        // Set again because time passes while the screen opens and the record may change in it.
        // The check on Yes needs an empty quota and a last video from an earlier day at the moment
        // of the press.
        db.videoDailyQuatus = 0;
        db.lastWatchVideoDateTime = "2000-01-01 00:00:00";
        EXPECT_EQ(fail->FBLogInText->GetObject().ActiveSelf(), c.loginCaption) << c.deaths;
        EXPECT_FALSE(fail->CostCoinText->GetObject().ActiveSelf());
        fail->OnYesBtnClick();
        t.Seconds(1);
        EXPECT_EQ(db.totalCoinsSpent, 0);
        EXPECT_FALSE(fail->HasChosen());
        EXPECT_TRUE(fail->IsViewActive());
        // Without the login caption, Yes on a new day refills the video quota.
        EXPECT_EQ(db.videoDailyQuatus, c.loginCaption ? 0 : ZuRemote::Config().VideoCountPerDay);
    }
}

TEST_F(FailTest, TheRewindGoesBackThreeStagesUpToFifteenAndTheRemoteNumberAfter) {
    EXPECT_EQ(FailScene::RewindStages(15), 3);
    EXPECT_EQ(FailScene::RewindStages(16), ZuRemote::Config().RewindStageNumAfter15Stage);
    // 16 is the first stage that uses the remote number, so the label must show that number, 5
    // here, and not the fixed 3.
    FailScene* fail = Open(16);
    EXPECT_EQ(fail->Rewind3Text->GetText(), "Go back 5 stages");
}

// ---- The shop ----

TEST_F(CoinsTest, TheShopSplitsTheStoresPricesAndKeepsItsOwnWithoutThem) {
    struct Case {
        std::vector<ZuIapProductData> products;
        std::string currency, price;
    };
    // "NT$30" is split where the digits begin, into "NT$" and "30". When both products are listed
    // the `_ad` price is the one shown, but an `_ad` entry on its own leaves the built-in US$ 0.99
    // in place.
    for (const Case& c :
         {Case{{}, "US$", "0.99"}, Case{{{"wimble_coins_100", "NT$30"}}, "NT$", "30"},
          Case{{{"wimble_coins_100", "NT$30"}, {"wimble_coins_100_ad", "US$1.29"}}, "US$", "1.29"},
          Case{{{"wimble_coins_100_ad", "$1"}}, "US$", "0.99"}}) {
        // A price list comes only from a store that is switched on.
        ZuIap* iap = Singleton<ZuIap>::Instance();
        iap->switchedOn = true;
        iap->Init();
        // The list has to be in place before the shop opens, since the labels are checked without
        // any later refresh.
        iap->SetProductDataList(c.products);
        game->GoToShopScene();
        t.Seconds(1);
        auto* shop = screens->GetScene<ShopScene>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Coin099_ValueText->GetText(), "100");
        EXPECT_EQ(shop->Coin299_ValueText->GetText(), "900");
        Object* pack = shop->PopUpBgImage->Child(0);
        EXPECT_EQ(TextIn(pack->Child(2)), c.currency);
        EXPECT_EQ(TextIn(pack->Child(3)), c.price);
        EXPECT_EQ(shop->PopUpBgImage->AnchoredPosition(), Vec2(0, 132));
        shop->OnBackBtnClick();
        t.Frames(1);
        BaseScene* home = screens->GetScene("HomeScene");
        EXPECT_TRUE(home && home->IsViewActive());
    }
}

TEST_F(CoinsTest, TheShopsDialogWobblesUntilCoinsWereBought) {
    game->GoToShopScene();
    t.Frames(1);
    auto* shop = screens->GetScene<ShopScene>();
    EXPECT_TRUE(shop->DialogImage->ActiveSelf());
    // 0.15 s falls in the middle of a wobble and 0.5 s later the dialog is back at rest, so the
    // pair shows that it moves and that it does not stay tilted.
    t.Seconds(0.15);
    EXPECT_NE(shop->DialogImage->Rotation(), 0.f);
    t.Seconds(0.5);
    EXPECT_NEAR(shop->DialogImage->Rotation(), 0.f, 0.01f);
    // The shop is left and entered again because the dialog's visibility is checked on a fresh
    // opening, after the purchase has been recorded.
    game->GoToHomeScene();
    t.Frames(1);
    db.hasBoughtCoin = true;
    game->GoToShopScene();
    t.Frames(1);
    EXPECT_FALSE(screens->GetScene<ShopScene>()->DialogImage->ActiveSelf());
}

}  // namespace
}  // namespace wimbly
