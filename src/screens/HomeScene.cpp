#include "screens/HomeScene.h"

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/Zu.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"

namespace wimbly {

namespace {

StageScene* PlayScreen() {
    SceneMgr* scenes = GM::SceneMgr();
    return scenes ? scenes->GetScene<StageScene>() : nullptr;
}

std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

template <class Rez>
void TellShown(Rez* rez) {
    if constexpr (requires { rez->HomeScene_OnShow(); }) {
        if (rez) rez->HomeScene_OnShow();
    }
}

}  // namespace

void HomeScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("PlayButton", PlayButton);
    b.Field("TestFriendsButton", TestFriendsButton);
    b.Field("Controls", Controls);
    b.Handler("OnPlayButtonClicked", &HomeScene::OnPlayButtonClicked);
    b.Handler("OnTestFriendsButtonClicked", &HomeScene::OnTestFriendsButtonClicked);
}

void HomeScene::OnViewEnable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->EnableBlur();
        if (!holdsPause_) game->Pause();
        holdsPause_ = true;
    }
    TellShown(Zu::EngineRez);
}

void HomeScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->DisableBlur();
        if (holdsPause_) game->Resume();
    }
    holdsPause_ = false;
}

void HomeScene::OnPlayButtonClicked() {
    GameMgr* game = GM::GameMgr();
    if (leaving_ || !game) return;
    if (!game->IsStartAppTimeInit) {
        game->IsStartAppTimeInit = true;
        game->GameStartTime = int(GetWorld().RealTime());
    }
    if (StageScene* stage = PlayScreen()) stage->SetTestFriendsMode(false);
    if (game->CurStageNum > GM::StageData().TotalStageNum()) {
        leaving_ = true;  // until the alert is answered
        ShowPlayAlertAfterFinishedGame();
        return;
    }
    StopAllRoutines();
    if (PlayButton) PlayButton->SetActive(false);
    game->CloseTotalCoinScene();
    ShowHomeToStageAnimation();
}

void HomeScene::OnTestFriendsButtonClicked() {
    GameDb* db = GameMgr::Db();
    if (leaving_ || !db) return;
    if (db->hasShownTestFriendsModeAlert || !Zu::NativeHelper) {
        PlayTestFriendsMode();
        return;
    }
    db->hasShownTestFriendsModeAlert = true;
    db->SaveDb();
    Ref<HomeScene> self(this);
    Zu::NativeHelper->ShowAlert(Term("Alert_TestMyFriendTitleText"),
                                Term("Alert_TestMyFriendMessageText"),
                                Term("Alert_GotItButtonText"), [self](int) {
                                    if (self) self->PlayTestFriendsMode();
                                });
}

void HomeScene::PlayTestFriendsMode() {
    GameMgr* game = GM::GameMgr();
    if (leaving_ || !game) return;
    StopAllRoutines();
    if (StageScene* stage = PlayScreen()) stage->SetTestFriendsMode(true);
    if (TestFriendsButton) TestFriendsButton->SetActive(false);
    game->CloseTotalCoinScene();
    ShowHomeToStageAnimation();
}

void HomeScene::ShowHomeToStageAnimation() {
    StopRoutine(&HomeScene::HomeToStageAnimation);
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    StageScene* stage = PlayScreen();
    // Test-friends mode always starts at question 1 on the play screen, never on the grid.
    const bool friends = stage && stage->IsTestFriendsMode();
    if (game->CurStageNum >= 1 && !friends) {
        game->GoToLevelScene();
        return;
    }
    leaving_ = true;
    StartRoutine(&HomeScene::HomeToStageAnimation);
}

Routine HomeScene::HomeToStageAnimation() {
    if (Controls) FadeTo(*Controls, 0, 0.5f);
    Camera& camera = GetWorld().MainCamera();
    for (float blur = 1; blur > 0.001f; blur -= 0.1f) {
        camera.blur = GameMgr::kBlurPixels * blur;
        GetWorld().MarkChanged();
        co_await Seconds(0.05f);
    }
    camera.blur = 0;
    leaving_ = false;
    if (GameMgr* game = GM::GameMgr()) game->Play();
}

void HomeScene::ShowPlayAlertAfterFinishedGame() {
    GameDb* db = GameMgr::Db();
    const int minutes = db ? int(db->gameTimeInSecond / 60) : 0;
    Ref<HomeScene> self(this);
    auto release = [self](int) {
        if (self) self->leaving_ = false;
    };
    if (!Zu::NativeHelper) return release(0);
    Zu::NativeHelper->ShowAlert(
        Term("Alert_TestCompletedTitleText"),
        Localization::Current().Format(Term("Alert_TestCompletedGeniusMessageText"), minutes),
        Term("Alert_OkButtonText"), release);
}

void HomeScene::ShowNewRulesToOldUserAlert() {
    auto& texts = Localization::Current();
    GameMgr* game = GM::GameMgr();
    const int questionsLeft = StageData::Table().TotalStageNum() - (game ? game->CurStageNum : 0);
    const std::string title = texts.Get("Alert_NewGameRulesTitleText").value_or("");
    const std::string message =
        texts.Format(texts.Get("Alert_NewGameRulesMessageText").value_or(""), questionsLeft,
                     ZuGameKey::GeniusTimeLimitInMinute());
    log::Info("IsOldUser: {}", GameHelper::IsOldUser({"6.0", "5."}) ? "True" : "False");
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowAlert(title, message, "I'M GOOD WITH IT", nullptr);
}

WIMBLY_COMPONENT(HomeScene);

}  // namespace wimbly
