// The play screen's test-friends mode, play-time limit alerts, developer tools and the overlays
// kept for later versions (passed-time tag, minute change, seasonal tag).

#include <algorithm>
#include <array>

#include "base/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuGameUtil.h"
#include "framework/ZuKey.h"
#include "game/GameMgr.h"
#include "game/StageScene.h"
#include "game/StageSceneParts.h"

namespace wimbly {

using namespace stage_scene;

namespace {

Tween Smooth(Tween tween) {
    return tween.SetEase(Ease::InOutSine);
}

void SetAlpha(Object* object, float alpha) {
    if (auto* graphic = object ? object->Get<Graphic>() : nullptr) graphic->SetAlpha(alpha);
}

// The message of a time's-up alert: one for the far stages, one for the middle, one for the first.
std::string TimesUpTerm(int stage, const std::array<const char*, 3>& terms) {
    return stage > 80 ? terms[0] : stage > 40 ? terms[1] : terms[2];
}

}  // namespace

void StageScene::FadeChildren(Object& root, float alpha, float seconds) {
    std::vector<Graphic*> graphics;
    root.GetAllInChildren(graphics, true);
    for (Graphic* graphic : graphics) FadeTo(graphic->GetObject(), alpha, seconds);
}

void StageScene::SetSelectorMessage(const std::string& text) {
    Object* bubble = SelectStageMessageImage.Get();
    if (!bubble) return;
    if (auto* label = bubble->GetInChildren<Text>(true)) label->SetText(text);
    bubble->SetActive(true);
    std::vector<Graphic*> graphics;
    bubble->GetAllInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetAlpha(0);
    for (Graphic* graphic : graphics) FadeTo(graphic->GetObject(), 1, 0.2f);
}

// ---- Test-friends mode ----

void StageScene::SetTestFriendsMode(bool enabled) {
    log::Info("calledOnceOnly");
    isTestFriendsMode = enabled;
    Show(SelectStageGroup.Get(), enabled);
    if (!enabled) return;
    GameMgr* game = Game();
    if (!game) return;
    StopRoutine(&StageScene::ShowSelectStageMessageAnimation);
    StopRoutine(&StageScene::ShowTestFriendsModeHintAnimation);
    if (SelectStageNextButton) KillTweens(*SelectStageNextButton);
    game->CurStageNum = 1;
    Show(SelectStageMessageImage.Get(), false);
    SetAlpha(SelectStageNextButton.Get(), 1);
    SetText(SelectStageStageText.Get(), "Q1");
    CloseAllStage();
    PrepareStageView();
}

void StageScene::NextStage() {
    GameMgr* game = Game();
    GameDb* db = Record();
    if (!game || !db) return;
    if (game->CurStageNum + 1 < db->highestStageNum) {
        CloseAllStage();
        if (game->GetNum() >= game->CurStageNum) {
            log::Info("Illegal Access");
            ++game->CurStageNum;
        }
        PrepareStageView();
        Play();
        return;
    }
    if (SelectStageNextButton) KillTweens(*SelectStageNextButton);
    SetAlpha(SelectStageNextButton.Get(), 1);
    StopRoutine(&StageScene::ShowTestFriendsModeHintAnimation);
    RestartRoutine(&StageScene::ShowSelectStageMessageAnimation);
}

void StageScene::PreviousStage() {
    GameMgr* game = Game();
    if (!game || game->CurStageNum - 1 <= 0) return;
    CloseAllStage();
    --game->CurStageNum;
    PrepareStageView();
    Play();
}

void StageScene::OnCloseTestFriendsMode() {
    if (GameMgr* game = Game()) game->GoToHomeScene();
}

Routine StageScene::ShowSelectStageMessageAnimation() {
    GameDb* db = Record();
    Object* bubble = SelectStageMessageImage.Get();
    if (!db || !bubble) co_return;
    SetSelectorMessage(db->highestStageNum < TotalStageNum()
                           ? FormatTerm("Stage_SelectStageMessageText", db->highestStageNum)
                           : Term("Stage_SelectStageMessageLastText"));
    co_await Seconds(4.f);
    FadeChildren(*bubble, 0, 0.2f);
    co_await Seconds(0.2f);
    bubble->SetActive(false);
}

Routine StageScene::ShowTestFriendsModeHintAnimation() {
    co_await Seconds(1.5f);
    Object* bubble = SelectStageMessageImage.Get();
    Object* next = SelectStageNextButton.Get();
    if (!bubble || !next) co_return;
    SetSelectorMessage(Term("Stage_SelectStageMessageNextText"));
    for (int i = 0; i < 4; ++i) {
        FadeTo(*next, 0, 0.5f);
        co_await Seconds(0.5f);
        FadeTo(*next, 1, 0.5f);
        co_await Seconds(0.5f);
    }
    FadeChildren(*bubble, 0, 0.2f);
    co_await Seconds(0.2f);
    bubble->SetActive(false);
}

void StageScene::ShowTestFriendsEndingAlert() {
    GameDb* db = Record();
    const int highest = db ? db->highestStageNum : 0;
    Ref<StageScene> self(this);
    ShowAlert(FormatTerm("Alert_TestMyFriendEndTitleText", highest),
              FormatTerm("Alert_TestMyFriendEndMessageText", highest), "",
              Term("Alert_GoToHomeButtonText"), [self](int) {
                  if (!self) return;
                  if (GameMgr* game = Game()) game->GoToHomeScene();
                  self->StopRoutine(&StageScene::AnswerCorrectAnimation);
              });
}

// ---- The play-time limit ----

void StageScene::ShowTimesUpWatchAdToPlayAlert() {
    GameMgr* game = Game();
    GameDb* db = Record();
    if (!game || !db) return;
    if (db->videoDailyQuatus <= 0) {
        ShowTimesUpSpendCoinToPlayAlert();
        return;
    }
    IsOverTime = true;
    const std::string message =
        TimesUpTerm(game->CurStageNum,
                    {"Alert_GameCanPlayTimeMessage01Text", "Alert_GameCanPlayTimeMessage02Text",
                     "Alert_GameCanPlayTimeMessage03Text"});
    Ref<StageScene> self(this);
    ShowAlert(FormatTerm("Alert_GameCanPlayTimeTitleText", ZuGameKey::GeniusTimeLimitInMinute()),
              FormatTerm(message, Remote().SeeAdExtendTimeInMinutes), Term("Alert_NoButtonText"),
              Term("Alert_WatchVideoButtonText"), [self](int button) {
                  if (!self || button != 0) return;  // no video in this edition
                  self->StopAllRoutines();
                  if (GameMgr* game = Game()) game->GoToHomeScene();
                  Show(self->TotalCoinScenePanel.Get(), false);
              });
}

void StageScene::ShowTimesUpSpendCoinToPlayAlert() {
    GameMgr* game = Game();
    if (!game) return;
    IsOverTime = true;
    game->PopupTotalCoinScene(&GetWorld().MainCamera());
    Show(TotalCoinScenePanel.Get(), true);
    const std::string message =
        TimesUpTerm(game->CurStageNum, {"Alert_GameCanPlayTimesUpCoinMessage01Text",
                                        "Alert_GameCanPlayTimesUpCoinMessage02Text",
                                        "Alert_GameCanPlayTimesUpCoinMessage03Text"});
    Ref<StageScene> self(this);
    ShowAlert(FormatTerm("Alert_GameCanPlayTimeTitleText", ZuGameKey::GeniusTimeLimitInMinute()),
              FormatTerm(message, Remote().SeeAdExtendTimeInMinutes), Term("Alert_NoButtonText"),
              FormatTerm("Alert_UseCoinsButtonText", ZuGameKey::ExtendTimeLimitCostCoinValue),
              [self](int button) {
                  if (!self) return;
                  GameMgr* game = Game();
                  if (button == 0) {
                      self->StopAllRoutines();
                      if (game) game->GoToHomeScene();
                      Show(self->TotalCoinScenePanel.Get(), false);
                      return;
                  }
                  GameDb* db = Record();
                  if (db && db->TotalCoins() < ZuGameKey::ExtendTimeLimitCostCoinValue) {
                      if (game) game->ShowNoCoinAlert("ExtendTime");
                  } else {
                      self->ExtendTimeByCoin();
                  }
                  self->IsOverTime = false;
              });
}

void StageScene::ExtendTimeByCoin() {
    GameMgr* game = Game();
    GameDb* db = Record();
    if (!game || !db) return;
    RestartRoutine(&StageScene::SpendCoinAnmation, ZuGameKey::ExtendTimeLimitCostCoinValue);
    game->SpentCoins("ExtendTimeLimit");
    db->totalTimeLimitMinutes += Remote().SeeAdExtendTimeInMinutes;
    if (auto* store = ZuDatastore::Instance()) store->SaveGameDbToDiskImmediately();
}

Routine StageScene::SpendCoinAnmation(int coins) {
    if (GameMgr* game = Game()) game->SpendCoinAnimation(coins);
    co_await Seconds(1.7f);
    if (GameMgr* game = Game()) game->CloseTotalCoinScene();
    Show(TotalCoinScenePanel.Get(), false);
}

void StageScene::OnAddTimeVideoComplete() {
    GameDb* db = Record();
    if (!db) return;
    --db->videoDailyQuatus;
    db->totalTimeLimitMinutes += Remote().SeeAdExtendTimeInMinutes;
    if (auto* store = ZuDatastore::Instance()) store->SaveGameDbToDiskImmediately();
}

// ---- Developer tools ----

void StageScene::BackdoorNextStage() {
    GameMgr* game = Game();
    if (!game) return;
    CloseAllStage();
    const int last = TotalStageNum();
    game->SaveCurrStageNumToDevice(game->CurStageNum <= last - 1 ? game->CurStageNum + 1 : 0);
    PrepareStageView();
    Play();
}

void StageScene::BackdoorPreviousStage() {
    GameMgr* game = Game();
    if (!game) return;
    CloseAllStage();
    game->SaveCurrStageNumToDevice(game->CurStageNum <= 0 ? TotalStageNum()
                                                          : game->CurStageNum - 1);
    PrepareStageView();
    Play();
}

void StageScene::DevToolGroupEnable() {
    if (ZuKey::IsDevMode && DevToolGroup) DevToolGroup->SetActive(!DevToolGroup->ActiveSelf());
}

void StageScene::SetLastLevel() {
    CloseAllStage();
    PrepareStageView();
    if (GameMgr* game = Game()) game->SaveCurrStageNumToDevice(TotalStageNum());
}

void StageScene::PlayFromBegin() {
    CloseAllStage();
    PrepareStageView();
    Show(all_levels_completed.Get(), false);
    Play();
}

void StageScene::TestBannerRise() {
    StartRoutine(&StageScene::MoveUpFooterAndShowBannerAnimation);
}

void StageScene::ShowStageRepeatedAlertWithCondition() {
    GameDb* db = Record();
    if (!db || db->hasShownStageRepeatedAlert) return;
    ShowAlert(Term("Alert_StageReOrderedTitleText"), Term("Alert_StageReOrderedMessageText"), "",
              Term("Stage_PreviousSolutionTrainingPopupBgOKBtnText"), [](int) {
                  if (GameDb* db = Record()) {
                      db->hasShownStageRepeatedAlert = true;
                      db->SaveDb();
                  }
              });
}

// ---- Overlays kept for later versions ----

Routine StageScene::ShowPassedTimeTagAnimation(float passedTime) {
    Object* tag = PassedTimeTagImage.Get();
    Object* text = tag ? tag->Find("Passed Time Text") : nullptr;
    Object* clock = tag ? tag->Find("Alarm Clock Group") : nullptr;
    Object* marks = tag ? tag->Find("Exclamation Mark Group") : nullptr;
    if (!text || !clock || !marks) co_return;
    Object* excite = marks->Find("Excitation Text");
    Object* excite2 = marks->Find("Excitation 02 Text");
    Object* sign = marks->Find("Exclamation Mark Sign Image");
    tag->SetActive(true);
    tag->SetLocalPosition(Vec2(0, 1236));
    SetText(text, FormatTerm("Stage_PassedTimeTagText", int(passedTime) / 60));
    Smooth(MoveLocal(*tag, Vec3(0, 1118, 0), 0.5f));
    co_await Seconds(0.5f);
    for (int i = 0; i < 10; ++i) {
        Smooth(RotateTo(*clock, i % 2 == 0 ? 15 : 0, 0.05f));
        co_await Seconds(0.05f);
    }
    co_await Seconds(2.5f);
    Smooth(MoveLocal(*text, Vec3(-1285, text->LocalPosition().y, 0), 0.1f));
    Smooth(MoveLocal(*clock, Vec3(-1748, clock->LocalPosition().y, 0), 0.1f));
    co_await Seconds(0.1f);
    float hold = 2;
    if (GetWorld().RandomRange(0, 100) <= 50) {
        Show(excite, true);
        SetText(excite, Term("Stage_ReminderString" + std::to_string(GetWorld().RandomRange(1, 9)) +
                             "Text"));
        Show(excite2, false);
        Show(sign, true);
        hold = 1.5f;
    } else {
        GameDb* db = Record();
        Show(excite2, true);
        SetText(excite2, FormatTerm("Stage_ReminderTimeString" +
                                        std::to_string(GetWorld().RandomRange(1, 6)) + "Text",
                                    db ? db->totalTimeLimitMinutes : 0));
        Show(excite, false);
        Show(sign, false);
    }
    marks->SetActive(true);
    Smooth(MoveLocal(*marks, Vec3(0, marks->LocalPosition().y, 0), 0.1f));
    co_await Seconds(0.1f + hold);
    Smooth(MoveLocal(*tag, Vec3(0, 1236, 0), 0.1f));
    co_await Seconds(0.1f);
    tag->SetActive(false);
    clock->SetRotation(0);
    marks->SetLocalPosition(Vec2(1491.5f, 0));
    marks->SetActive(false);
    text->SetLocalPosition(Vec2(112, 0));
    clock->SetLocalPosition(Vec2(-351, 0));
    co_await Seconds(1.f);
    GameMgr* game = Game();
    GameDb* db = Record();
    if (game && db) {
        const float now =
            db->gameTimeInSecond + float(GetWorld().GameTime()) - game->TimerStartTime;
        StartRoutine(&StageScene::ChangeToNextMinAnimation, now);
        ++db->currentPassTimeIntervalsIndex;
    }
    IsShowPassedTimeTag = false;
}

Routine StageScene::ChangeToNextMinAnimation(float timeSpan) {
    Object* panel = TimePanel.Get();
    Object* now = TimeText.Get();
    Object* next = NextTimeText.Get();
    if (!panel || !now || !next) co_return;
    KillTweens(*panel);
    KillTweens(*now);
    KillTweens(*next);
    SetColor(panel, ZuGameUtil::HexToColor("FFB606FF").value_or(palette::orange));
    now->SetLocalPosition(Vec3(0, 15.9f, 0));
    now->SetActive(true);
    next->SetLocalPosition(Vec3(0, -190, 0));
    next->SetActive(false);
    now->SetRotation(0);
    next->SetRotation(0);
    const int minutes = int(timeSpan) / 60;
    // Angles and times of the wobble: a tip, three swings each way, and back.
    static const std::pair<float, float> kWobble[] = {{10, 0.05f}, {-10, 0.1f}, {10, 0.1f},
                                                      {-10, 0.1f}, {10, 0.1f},  {-10, 0.1f},
                                                      {10, 0.1f},  {0, 0.05f}};
    if (timeSpan >= 59) {
        SetText(now, timeSpan >= 119 ? std::to_string(minutes) : "0");
        SetText(next, timeSpan >= 119 ? std::to_string(minutes + 1) : "1");
        co_await NextFrame();
        next->SetActive(true);
        Smooth(MoveLocal(*now, Vec3(0, 190, 0), 1));
        Smooth(MoveLocal(*next, Vec3(0, 15.9f, 0), 1));
        co_await Seconds(1.3f);
        for (auto [angle, seconds] : kWobble) {
            RotateTo(*next, angle, seconds);
            co_await Seconds(seconds);
        }
        co_await Seconds(2.f);
    } else {
        SetText(now, std::to_string(minutes));
        SetText(next, std::to_string(minutes));
        co_await Seconds(0.5f);
        for (auto [angle, seconds] : kWobble) {
            RotateTo(*now, angle, seconds);
            co_await Seconds(seconds);
        }
    }
    now->SetRotation(0);
    next->SetRotation(0);
    co_await Seconds(1.f);
    if (auto* label = next->Get<Text>()) SetText(now, label->GetText());
    now->SetLocalPosition(Vec3(0, 15.9f, 0));
    now->SetActive(true);
    next->SetActive(false);
    co_await Seconds(2.f);
    SetColor(panel, ZuGameUtil::HexToColor("D9D9D9FF").value_or(palette::grey));
    co_await Seconds(3.f);
    IsSecondsNow = true;
}

Routine StageScene::PopupHalloweenTagImage() {
    GameMgr* game = Game();
    const GameDb::Stage* record = game ? StageAt(game->CurStageNum) : nullptr;
    Object* tag = HalloweenTagImage.Get();
    static const std::array<const char*, 8> kSeasonal = {"114", "112", "117", "111",
                                                         "116", "110", "108", "105"};
    if (!record || !tag ||
        std::find(kSeasonal.begin(), kSeasonal.end(), record->sku) == kSeasonal.end())
        co_return;
    tag->SetActive(true);
    tag->SetAnchoredPosition(Vec2(0, 100));
    Smooth(MoveAnchoredY(*tag, -100, 0.25f));
    co_await Seconds(3.f);
    Smooth(MoveAnchoredY(*tag, 100, 0.25f));
    co_await Seconds(0.25f);
    tag->SetActive(false);
}

}  // namespace wimbly
