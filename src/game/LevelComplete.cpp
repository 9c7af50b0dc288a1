#include "game/LevelComplete.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/widgets/Animator.h"
#include "framework/ZuAudioMgr.h"
#include "game/Audios.h"
#include "game/Between.h"
#include "services/AdsController.h"

namespace wimbly {

namespace {

// An entrance: the object's own template tween when it has one, else a pop from nothing.
void PlayTween(const Ref<Object>& object) {
    if (!object) return;
    if (auto* tween = object->Get<TweenPlayer>()) {
        tween->Play();
        return;
    }
    object->SetScale(0.f);
    ScaleTo(*object, 1, 0.3f).SetEase(Ease::OutBack);
}

// The pop-up paused the music for its cheer; whichever way it is left, the music comes back.
void EndCheer() {
    GameMgr* game = GM::GameMgr();
    auto* audio = Singleton<ZuAudioMgr>::Instance();
    if (!game || !game->Audios || !audio) return;
    audio->StopSFX(game->Audios->cheerFx);
    audio->PlayBgm(game->Audios->BGM, true);
}

}  // namespace

// ---- LevelComplete ----

void LevelComplete::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Handler("nextLvl", &LevelComplete::nextLvl);
    b.Handler("OnBackBtnClick", &LevelComplete::OnBackBtnClick);
}

void LevelComplete::nextLvl() {
    // The screen goes at the end of this frame; a second tap in the same frame must not start
    // the next level twice.
    if (leaving_) return;
    leaving_ = true;
    EndCheer();
    GameMgr* game = GM::GameMgr();
    if (AdsController* ads = AdsController::instance.Get(); ads && game && game->CurStageNum >= 6)
        ads->ShowInterstitial();
    if (game) game->GotonextScene();
}

void LevelComplete::OnBackBtnClick() {
    if (leaving_) return;
    leaving_ = true;
    EndCheer();
    if (AdsController* ads = AdsController::instance.Get()) ads->ShowInterstitial();
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
}

// ---- LevelCompleteAnim ----

void LevelCompleteAnim::Bind(Binder& b) {
    b.Field("homebtn", homebtn);
    b.Field("ribbon", ribbon);
    b.Field("levelCompleteTitle", levelCompleteTitle);
    b.Field("nextBtn", nextBtn);
}

void LevelCompleteAnim::OnEnable() {
    RestartRoutine(&LevelCompleteAnim::wait);
    if (AdsController* ads = AdsController::instance.Get()) ads->hideBanner();
}

void LevelCompleteAnim::OnDisable() {
    if (AdsController* ads = AdsController::instance.Get()) ads->showBanner();
}

Routine LevelCompleteAnim::wait() {
    if (ribbon) {
        if (auto* animator = ribbon->Get<Animator>()) animator->Play("ribbon");
    }
    co_await Seconds(0.2f);
    PlayTween(levelCompleteTitle);
    co_await Seconds(0.2f);
    PlayTween(nextBtn);
    co_await Seconds(0.2f);
    PlayTween(homebtn);
}

// ---- AllLevelsCompleted ----

void AllLevelsCompleted::Bind(Binder& b) {
    b.Field("home", home);
    b.Field("exit", exit);
    b.Field("title", title);
    b.Field("_text", _text);
}

void AllLevelsCompleted::OnEnable() {
    // The first showing sets the progress back to the last stage, so that home offers it again.
    if (!woken_) {
        woken_ = true;
        if (StageScene* play = GetObject().GetInParent<StageScene>()) {
            play->SetLastLevel();
        } else if (StageScene* pinned = between::PlayScreen()) {
            pinned->SetLastLevel();
        }
    }
    StartRoutine(&AllLevelsCompleted::wait);
}

void AllLevelsCompleted::Start() {
    Ref<AllLevelsCompleted> self(this);
    if (home)
        home->AddClick([self] {
            if (self) self->Home();
        });
    if (exit)
        exit->AddClick([self] {
            if (self) self->Exit();
        });
}

Routine AllLevelsCompleted::wait() {
    co_await Seconds(0.1f);
    PlayTween(title);
    co_await Seconds(0.1f);
    PlayTween(_text);
    co_await Seconds(0.1f);
    PlayTween(Ref<Object>(home ? &home->GetObject() : nullptr));
    co_await Seconds(0.1f);
    PlayTween(Ref<Object>(exit ? &exit->GetObject() : nullptr));
}

void AllLevelsCompleted::Home() {
    // Home stays home: the home screen has already put the last stage behind it, and its own
    // play button starts it. Starting play from here would run a stage under the home screen.
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
    GetObject().SetActive(false);
}

void AllLevelsCompleted::Exit() {
    GetWorld().Quit();
}

WIMBLY_COMPONENT(LevelComplete);
WIMBLY_COMPONENT(LevelCompleteAnim);
WIMBLY_COMPONENT(AllLevelsCompleted);

}  // namespace wimbly
