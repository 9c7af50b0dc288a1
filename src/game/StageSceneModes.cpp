// The play screen's test-friends mode, play-time limit alerts and developer tools.

#include <array>

#include "base/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"
#include "game/GameMgr.h"
#include "game/StageScene.h"
#include "game/StageSceneParts.h"

namespace wimbly {

using namespace stage_scene;

namespace {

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

}  // namespace wimbly
