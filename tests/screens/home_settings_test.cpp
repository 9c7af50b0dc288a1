/*
 * Drives the home, settings and rate screens inside the running game, calling the handlers behind
 * their buttons and then checking what is visible, what was saved and what reached the device. A
 * typical test sets values in the game record or the language, opens the screen, lets frames or
 * seconds pass and reads the outcome. That order matters, because the screens are expected to
 * reflect the state they find when opened. The record, the alert list and the device's link list
 * are shared by all steps of a test, so they are cleared or compared with an earlier value before
 * a step is judged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ScreenRig.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "screens/HomeScene.h"
#include "screens/RateScene.h"
#include "screens/SettingScene.h"

namespace wimbly {
namespace {

// The real game scene on a fresh data folder, opened on the home screen.
struct ScreensTest : testing::ScreenRig {
    // The pictures of these screens and the coin counter; the play screen's stay unknown, so that
    // it does not load and no stage starts behind them.
    void KnowPictures() override {
        for (const char* screen : {"HomeScene", "SettingScene", "RateScene", "TotalCoinScene"})
            KnowPicturesOf(std::filesystem::path(WIMBLY_ASSET_DIR) / "Prefabs/Scenes" /
                               (std::string(screen) + ".xml"),
                           {64, 64});
    }
    template <class T>
    T* Screen() {
        return GM::SceneMgr()->GetScene<T>();
    }
    HomeScene* Home() { return Screen<HomeScene>(); }
    // Goes through the game's own navigation on each call, so a loop can change the record or the
    // language first and get a screen that reflects it. One frame runs before the lookup.
    SettingScene* Settings() {
        game->GoToSettingScene();
        f.Frames(1);
        return Screen<SettingScene>();
    }
    // Local time in whole seconds. The bonus time written to the record is built from it, so UTC
    // alone would shift the countdown by the zone's offset.
    int Clock() { return int(f.device.UtcSeconds() + f.device.UtcOffsetSeconds()); }
    // An object without an Image gives an empty name rather than a crash, so a comparison with a
    // real picture name simply fails.
    std::string Picture(Object& object) {
        auto* image = object.Get<Image>();
        return image ? image->PictureName() : "";
    }
    data::Preferences& Prefs() { return f.app->Preferences(); }
};

// The timer shows the two largest units that matter: 3909 s is 1 h 5 m 9 s and reads "1 h 5 m",
// while 59 s has no hours and reads "0 m 59 s". With nothing left, the badge replaces the timer.
TEST_F(ScreensTest, CountdownShowsHoursOrMinutesAndTheBonusBadgeWaitsForTheEntrance) {
    struct Case {
        int secondsLeft;  // 0: due
        std::vector<std::string> timer;
    };
    for (const Case& c :
         std::vector<Case>{{3909, {"1", "h", "5", "m"}}, {59, {"0", "m", "59", "s"}}, {0, {}}}) {
        SCOPED_TRACE(c.secondsLeft);
        game->DailyBonusTime = 180;
        // The bonus falls due at the stored time plus the 180 s wait, so this places it exactly
        // secondsLeft from now. For 59 the stored time is 121 s ago; for 3909 it lies 3729 s
        // ahead.
        Db().dailyBonusTimeInSecond = Clock() - 180 + c.secondsLeft;
        game->GoToHomeScene();
        f.Seconds(1);
        HomeScene* home = Home();
        ASSERT_TRUE(home);
        Object& badge = home->BonusReadyImage->GetObject();
        // Mid-entrance a due bonus shows no badge yet.
        if (c.timer.empty()) {
            EXPECT_FALSE(badge.ActiveSelf());
        }
        // Together with the second above, 3.5 s have run, by which time the entrance must be over
        // and a due badge visible.
        f.Seconds(2.5);
        if (c.timer.empty()) {
            EXPECT_TRUE(badge.ActiveSelf());
            EXPECT_FALSE(home->TimerGroup->ActiveSelf());
            EXPECT_EQ(badge.Child(0)->Get<Text>()->GetText(), "20");
            continue;
        }
        EXPECT_FALSE(badge.ActiveSelf());
        // The four texts alternate number and unit. Units are translated terms, so they are looked
        // up in the current language, while the numbers are compared as they stand.
        for (size_t i = 0; i < 4; ++i) {
            const std::string& expected = c.timer[i];
            const bool term = expected == "h" || expected == "m" || expected == "s";
            const std::string shown = home->TimerGroupText[i]->GetText();
            if (term) {
                const char* name = expected == "h"   ? "Home_FreeCoinsTimerHrText"
                                   : expected == "m" ? "Home_FreeCoinsTimerMinText"
                                                     : "Home_FreeCoinsTimerSecText";
                EXPECT_EQ(shown, Localization::Current().Get(name).value_or("?"));
            } else {
                EXPECT_EQ(shown, expected);
            }
        }
    }
}

TEST_F(ScreensTest, FirstVisitChoosesUsEnglishOnceAndLaterVisitsKeepTheLanguage) {
    EXPECT_TRUE(Db().hasSelectEnglishLocale);
    EXPECT_EQ(Db().language, "English");
    // A language other than the first-visit default is needed here: if the home screen made its
    // choice again, this would turn back into "English".
    Localization::Current().SetLanguage("English (United Kingdom)");
    game->GoToHomeScene();
    f.Frames(1);
    EXPECT_EQ(Localization::Current().CurrentLanguage(), "English (United Kingdom)");
}

TEST_F(ScreensTest, TestFriendsButtonShowsFromTheSecondStageAndPlayTakesItsPlaceBefore) {
    // 1 and 2 sit on either side of the threshold; 0 and 7 show that the rule holds further out on
    // both sides.
    for (const int highest : {0, 1, 2, 7}) {
        SCOPED_TRACE(highest);
        Db().highestStageNum = highest;
        game->GoToHomeScene();
        f.Frames(1);
        HomeScene* home = Home();
        Object& friends = home->TestMyFriendButton->GetObject();
        const Vec2 play = home->PlayButton->GetObject().AnchoredPosition();
        EXPECT_EQ(friends.ActiveSelf(), highest >= 2);
        // Both positions are read from the same layout. From stage 2 on, play stands 250 above the
        // friends button; before that it occupies the hidden button's exact spot.
        EXPECT_EQ(play, friends.AnchoredPosition() + Vec2(0, highest >= 2 ? 250 : 0));
    }
}

TEST_F(ScreensTest, CompletedTestAlertCountsEveryMinuteAndFreesPlayWhenDismissed) {
    // One past the last stage number is how the game knows that every stage is done, which makes
    // play raise the alert.
    game->CurStageNum = StageData::Table().TotalStageNum() + 1;
    // 4520 s is 75 whole minutes with 20 s left over. Being more than an hour, it also shows that
    // the minutes do not wrap round to 15.
    Db().gameTimeInSecond = 75 * 60 + 20;
    HomeScene* home = Home();
    alerts.clear();
    home->OnPlayButtonClicked();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find("75"), std::string::npos) << alerts[0].message;
    home->OnPlayButtonClicked();  // held until the alert is answered
    EXPECT_EQ(alerts.size(), 1u);
    // Answers the alert through its own callback, as a press would. This is what releases the play
    // button, so the next click raises a second alert.
    alerts[0].dismissed(1);
    f.Frames(1);
    home->OnPlayButtonClicked();
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(ScreensTest, ExitWritesTheRecordBeforeTheGameQuits) {
    Db().totalCoinsEarned = 4321;  // changed in memory only
    // Makes sure the new total is not on disk yet; otherwise the check after the exit could pass
    // on an earlier save.
    ASSERT_EQ(f.Read("GameDb").find("<totalCoinsEarned>4321<"), std::string::npos);
    Home()->yesBtnClick();
    EXPECT_NE(f.Read("GameDb").find("<totalCoinsEarned>4321<"), std::string::npos);
    EXPECT_TRUE(f.world().QuitRequested());
}

// One key serves both dialogs. With none open it opens the exit dialog, and with that open it
// closes it. An open rate dialog is closed first, and that press must not open the exit dialog as
// well; the next one does.
TEST_F(ScreensTest, BackKeyOpensAndClosesTheExitDialogAndClosesTheRateDialogFirst) {
    HomeScene* home = Home();
    Object& exit = *home->exitCanvas;
    Object& rate = *home->rateCanvas;
    home->OnBackBtnClick();
    EXPECT_TRUE(exit.ActiveSelf());
    home->OnBackBtnClick();
    EXPECT_FALSE(exit.ActiveSelf());
    home->OpenRatePopUp();
    home->OnBackBtnClick();
    EXPECT_FALSE(rate.ActiveSelf());
    EXPECT_FALSE(exit.ActiveSelf());
    home->OnBackBtnClick();
    EXPECT_TRUE(exit.ActiveSelf());
}

TEST_F(ScreensTest, RateDialogReplaysItsWholeEntranceEachTimeItOpens) {
    HomeScene* home = Home();
    auto* anim = home->rateCanvas->Get<RateUsAnim>();
    ASSERT_TRUE(anim);
    // The second round is the real check: it passes only if closing has put the parts back to
    // their starting scale.
    for (int opening = 0; opening < 2; ++opening) {
        home->OpenRatePopUp();
        f.Frames(1);
        // After a single frame the button must still be small. If it were left at full size from
        // the previous opening, this would fail.
        EXPECT_LT(anim->rate->Scale().x, 0.5f);
        f.Seconds(1);
        for (const Ref<Object>* part : {&anim->title, &anim->star3, &anim->rate})
            EXPECT_FLOAT_EQ((*part)->Scale().x, 1);
        home->Later();
        EXPECT_EQ(anim->star1->Scale().x, 0);
    }
}

TEST_F(ScreensTest, RateOpensTheStorePageInEnglishAndShareSendsItsLink) {
    const std::string page =
        "https://play.google.com/store/apps/details?id=" + ZuKey::AndroidPackageName + "&hl=en";
    HomeScene* home = Home();
    home->OpenRatePopUp();
    // Empties the list so that the size and the first entry below belong to this one press.
    f.device.links.clear();
    home->Rate();
    EXPECT_FALSE(home->rateCanvas->ActiveSelf());
    ASSERT_EQ(f.device.links.size(), 1u);
    EXPECT_EQ(f.device.links[0], page);
    auto* share = home->share->Get<ShareApp>();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->body, "Downlod from " + page);
    // The rate screen's own way to the store is the same page, and its home button leaves it.
    share->openRate();
    f.Frames(1);
    auto* rate = Screen<RateScene>();
    ASSERT_TRUE(rate && rate->IsViewActive());
    rate->OpenStore();
    EXPECT_EQ(f.device.links.back(), page);
    rate->GoHome();
    f.Frames(1);
    EXPECT_TRUE(Home()->IsViewActive());
}

// Only "English" leads to the British variant; the British one and any language outside the pair,
// such as Chinese, lead to "English". Each press must change the running language, the record and
// the label together.
TEST_F(ScreensTest, LanguageButtonCyclesTheEnglishVariantsAndKeepsTheChoice) {
    struct Case {
        const char *from, *label, *to, *labelAfter;
    };
    for (const Case& c :
         {Case{"English", "English - US", "English (United Kingdom)", "English - UK"},
          Case{"English (United Kingdom)", "English - UK", "English", "English - US"},
          Case{"Chinese (Traditional)", "繁體中文", "English", "English - US"}}) {
        SCOPED_TRACE(c.from);
        Localization::Current().SetLanguage(c.from);
        SettingScene* settings = Settings();
        ASSERT_TRUE(settings);
        // The label is fetched once and read again after the press, so the text has to change on
        // the same object, without the screen being reopened.
        Text* label = settings->m_languageBtn->GetInChildren<Text>();
        EXPECT_EQ(label->GetText(), c.label);
        settings->OnlanguageButtonDown();
        EXPECT_EQ(Localization::Current().CurrentLanguage(), c.to);
        EXPECT_EQ(Db().language, c.to);
        EXPECT_EQ(label->GetText(), c.labelAfter);
    }
}

// 100 means on and every other value counts as off. So 50 shows the off picture and a press takes
// it to 100, not to 0.
TEST_F(ScreensTest, MusicAndSoundSwitchesTurnOnFromAnythingButOnAndTellTheAudio) {
    auto* audio = Singleton<ZuAudioMgr>::Instance();
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{100, 0}, Case{0, 100}, Case{50, 100}}) {
        SCOPED_TRACE(c.before);
        // Set before the screen opens, since the picture checked ahead of the first press comes
        // from these values.
        Db().musicEnabled = c.before;
        Db().soundEnabled = c.before;
        SettingScene* settings = Settings();
        const std::string offPicture = settings->m_btnOffSprite;
        EXPECT_EQ(Picture(*settings->m_musicBtn) == offPicture, c.before != 100);
        settings->OnMusicButtonPointerDown();
        settings->OnSoundButtonPointerDown();
        EXPECT_EQ(Db().musicEnabled, c.after);
        EXPECT_EQ(Db().soundEnabled, c.after);
        EXPECT_EQ(audio->isBgmEnabled(), c.after == 100);
        EXPECT_EQ(audio->isSfxEnabled(), c.after == 100);
        EXPECT_EQ(Picture(*settings->m_soundBtn) == offPicture, c.after != 100);
    }
}

TEST_F(ScreensTest, VibrationIsOnForANewPlayerAndItsSwitchIsKeptInThePreferences) {
    Settings();
    f.Frames(1);
    // The fallback of -1 tells a missing key apart from a stored 0, so this proves that opening
    // the settings wrote the 1.
    EXPECT_EQ(Prefs().GetInt("vibrateStatus", -1), 1);
    ASSERT_TRUE(VibrateManager::me);
    VibrateManager::me->Switch();
    EXPECT_EQ(Prefs().GetInt("vibrateStatus", -1), 0);
    // Written at once, and a later start takes the stored state rather than the first-start one.
    data::Preferences stored(Prefs().File());
    EXPECT_EQ(stored.GetInt("vibrateStatus", -1), 0);
    game->GoToHomeScene();
    f.Frames(2);
    EXPECT_FALSE(VibrateManager::_status);
    EXPECT_EQ(Prefs().GetInt("vibrateStatus", -1), 0);
}

TEST_F(ScreensTest, RestoreIsLockedForTwoSecondsAndNeedsTheInternet) {
    SettingScene* settings = Settings();
    auto* restore = settings->RestorePurchaseBtn->Get<Button>();
    EXPECT_FALSE(restore->Interactable());
    f.Seconds(2.1);
    EXPECT_TRUE(restore->Interactable());
    alerts.clear();
    settings->OnRestorePurchaseBtnClick();  // the test device is offline
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, Localization::Current().Get("Alert_NoInternetTitleText"));
    // A failed attempt must leave the button usable, so the player can try again once online.
    EXPECT_TRUE(restore->Interactable());
}

TEST_F(ScreensTest, InReviewTheRestoreButtonTakesThePromotionButtonsPlace) {
    SettingScene* settings = Settings();
    EXPECT_FALSE(settings->PromotionCodeBtn->ActiveSelf());
    EXPECT_EQ(settings->RestorePurchaseBtn->LocalPosition(),
              settings->PromotionCodeBtn->LocalPosition());
}

TEST_F(ScreensTest, ThePromotionButtonAsksForACodeAndItsAnswerComesBackAsAnAlert) {
    std::function<void(std::string)> typed;
    // Keeps the completion callback instead of calling it, which lets the test decide when the
    // player finishes typing. The hook refers to a local variable, so it must not outlive this
    // test.
    NativeSurface::Installed().openKeyboard = [&typed](const std::string&, const std::string&, bool,
                                                       std::function<void(std::string)> done) {
        typed = std::move(done);
    };
    SettingScene* settings = Settings();
    settings->PromotionCodeBtn->SetActive(true);  // hidden only while the store reviews the app
    Button* button = settings->PromotionCodeBtn->GetInChildren<Button>(true);
    ASSERT_TRUE(button);
    button->Click();
    f.Frames(1);
    ASSERT_TRUE(typed) << "the button opens no keyboard";
    alerts.clear();
    typed("wimbly200");
    f.Frames(3);
    // Cleared ahead of the assertion below, which would leave the test at once on failure and skip
    // anything after it.
    NativeSurface::Installed().openKeyboard = nullptr;
    // No server is set, so the code cannot be checked and reads as invalid; nothing is granted.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, Localization::Current().Get("Alert_PromoteInvalidTitleText"));
}

// The currency name is matched with its case: "Coin" with 200 adds 200 coins, but "coin" with 5
// still reports success, with the quantity in the message, and grants nothing.
TEST_F(ScreensTest, PromotionRepliesAlertAndGrantEvenAfterTheScreenHasGoneAndSaveAtOnce) {
    struct Case {
        const char* currency;
        int quantity;
        int coins, clues, solutions;
        const char* messageTerm;
    };
    const std::vector<Case> cases = {
        {"Coin", 200, 200, 0, 0, "Alert_PromoteCoinSuccessfulMessageText"},
        {"Clue", 3, 0, 3, 0, "Alert_PromoteClueSuccessfulMessageText"},
        {"Solution", 2, 0, 0, 2, "Alert_PromoteSolutionSuccessfulMessageText"},
        {"coin", 5, 0, 0, 0, "Alert_PromoteOtherSuccessfulMessageText"},
    };
    Settings();
    game->GoToHomeScene();  // the settings are gone when the server answers
    f.Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        // A full copy, not a reference, so the differences below measure this reply alone although
        // the record keeps growing from case to case.
        const GameDb before = Db();
        alerts.clear();
        SettingScene::HandleZuPromotionDel("CODE", true, false, false, false, false, 0, false, "",
                                           c.quantity, c.currency);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title,
                  Localization::Current().Get("Alert_PromoteRedemptionSuccessfulText"));
        EXPECT_NE(alerts[0].message.find(std::to_string(c.quantity)), std::string::npos)
            << alerts[0].message;
        EXPECT_EQ(Db().TotalCoins() - before.TotalCoins(), c.coins);
        EXPECT_EQ(Db().numOfClueRemain - before.numOfClueRemain, c.clues);
        EXPECT_EQ(Db().numOfSolutionRemain - before.numOfSolutionRemain, c.solutions);
        // Read straight after the handler with no frame in between, so the save has to happen
        // inside the handler itself.
        const std::string file = f.Read("GameDb");
        if (c.coins) {
            EXPECT_NE(file.find("<totalCoinsEarned>" + std::to_string(Db().totalCoinsEarned) + "<"),
                      std::string::npos);
        }
        if (c.clues) {
            EXPECT_NE(file.find("<numOfClueRemain>" + std::to_string(Db().numOfClueRemain) + "<"),
                      std::string::npos);
        }
    }
}

// When several reasons apply, one is named: the exceeded limit first, then the expiry, then a code
// already used. With none of them the code is simply invalid.
TEST_F(ScreensTest, PromotionFailuresNameTheirReasonInTheirOrder) {
    auto reply = [](bool used, bool exceed, bool expired) {
        SettingScene::HandleZuPromotionDel("CODE", false, used, false, false, exceed, 40, expired,
                                           "2027-01-31", 1, "coin");
    };
    auto& texts = Localization::Current();
    struct Case {
        bool used, exceed, expired;
        const char* title;
        const char* detail;  // a piece of the message, when it carries one
    };
    // The first two rows share a title, so only the detail tells them apart: with all flags set
    // the message must carry the limit of 40, and without the limit flag it must carry the expiry
    // date.
    for (const Case& c :
         {Case{true, true, true, "Alert_PromoteNoLongerRedeemableText", "40"},
          Case{true, false, true, "Alert_PromoteNoLongerRedeemableText", "2027-01-31"},
          Case{true, false, false, "Alert_PromoteRedeemedTitleText", ""},
          Case{false, false, false, "Alert_PromoteInvalidTitleText", ""}}) {
        SCOPED_TRACE(c.title);
        alerts.clear();
        const int coins = Db().TotalCoins();
        reply(c.used, c.exceed, c.expired);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, texts.Get(c.title));
        // An empty detail is found in any string, so the last two rows are judged by their title
        // and the unchanged coins.
        EXPECT_NE(alerts[0].message.find(c.detail), std::string::npos) << alerts[0].message;
        EXPECT_EQ(Db().TotalCoins(), coins);
    }
}

}  // namespace
}  // namespace wimbly
