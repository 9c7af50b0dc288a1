// The play screen's right-answer and wrong-answer sequences.

#include <algorithm>

#include "base/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/widgets/Particles.h"
#include "framework/ZuAnimation.h"
#include "game/AndroidBackBtn.h"
#include "game/GameMgr.h"
#include "game/StageScene.h"
#include "game/StageSceneParts.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

using namespace stage_scene;

namespace {

// Plays out what follows a right or a wrong answer. AnswerCorrect ends the stage, records the
// progress and starts a routine that pauses the game, shows the mark and the quick-pass bar, then
// picks the next screen. AnswerWrong books the loss, puts the stickers back to rest and starts a
// routine that shows the mark, runs the stage's callback and ends in the fail screen or a hint.
// Both routines share the sticker priority with the footer code. The pause is tracked by a flag
// and a run number, so a restarted sequence neither takes it twice nor loses it.
Tween Smooth(Tween tween) {
    return tween.SetEase(Ease::InOutSine);
}

Image* BarOf(Object* timer) {
    Object* bar = timer ? timer->Child(0) : nullptr;
    return bar ? bar->Get<Image>() : nullptr;
}

}  // namespace

// Gives the right-answer sequence's pause back when its routine ends in any way: finished,
// stopped by name, restarted, or dropped with the screen.
struct AnswerPauseGuard {
    Ref<StageScene> screen;
    int run = 0;
    ~AnswerPauseGuard() {
        StageScene* owner = screen.Get();
        // Example: run 1 is restarted as run 2, which sets answerRun_ to 2. If the guard of run 1
        // dies after that, 2 differs from 1 and the pause stays with run 2.
        if (!owner || owner->answerRun_ != run) return;  // a newer run holds the pause now
        owner->ReleaseAnswerPause();
    }
};

// May be called twice without harm: the sequence calls it at its end and its guard calls it again,
// but the flag lets just the first call reach Resume.
void StageScene::ReleaseAnswerPause() {
    if (!holdsAnswerPause_) return;
    holdsAnswerPause_ = false;
    if (GameMgr* game = Game()) game->Resume();
}

void StageScene::AnswerCorrect() {
    GameMgr* game = Game();
    if (!game) return;
    LastAnswer() = "right";
    // UpdateChecker restarts the idle hint when it sees this flag set, so it is cleared along with
    // stopping the hint; otherwise a hint could start during the right-answer sequence.
    isNoLongerTouch = false;
    StopRoutine(&StageScene::ImplyToPeelClueAnimation);
    PlaySfx("right");
    if (BaseStage* stage = CurStage()) stage->EndStage();
    log::Info("isTestFriendsMode :----{}", isTestFriendsMode ? "True" : "False");
    if (isTestFriendsMode) {
        // The friend's answers move only the question on; the player's record stays as it was.
        ++game->CurStageNum;
        log::Info("AfterInc:---{}", game->CurStageNum);
    } else {
        game->EndTimer();
        // Before the progress moves on: the events name the stage just passed.
        if (auto* analytics = Analytics()) analytics->LogPassStageEvent(game->CurStageNum);
        // A replayed earlier level leaves the progress alone. With the progress at 12, passing
        // level 5 saves nothing, while passing level 12 saves 13.
        if (game->GetNum() >= game->CurStageNum)
            game->SaveCurrStageNumToDevice(game->CurStageNum + 1);
        if (auto* analytics = Analytics()) analytics->PostAndUpdateDataToServer();
    }
    RestartRoutine(&StageScene::AnswerCorrectAnimation);
}

Routine StageScene::AnswerCorrectAnimation() {
    GameMgr* game = Game();
    if (!game) co_return;
    // The number is taken before the guard is built, and the guard exists before the pause is
    // taken, so there is no moment when the pause is held without something to give it back.
    const int run = ++answerRun_;
    AnswerPauseGuard guard{Ref<StageScene>(this), run};
    if (!holdsAnswerPause_) {
        game->Pause();
        holdsAnswerPause_ = true;
    }
    game->DisableStageTouch();
    game->ClosePresenceScene();
    if (Object* mark = RightImage.Get()) {
        mark->SetActive(true);
        // Filled afresh each time, so the ring draws itself again.
        if (auto* image = mark->Get<Image>()) image->SetFillAmount(0);
        if (auto* filler = mark->Get<ImageFiller>()) filler->Fill();
    }
    co_await Seconds(1.f);

    if (Object* burst = CompleteParticles.Get()) {
        burst->SetActive(true);
        std::vector<Particles*> emitters;
        burst->GetAllInChildren(emitters);
        for (Particles* emitter : emitters) emitter->Play();
    }
    PlaySfx("explode-coins");
    co_await Seconds(2.f);

    Show(RightImage.Get(), false);
    co_await Seconds(1.f);

    if (BaseStage* stage = CurStage()) stage->ShowExplain();
    Show(QuickPassGroup.Get(), true);
    Image* bar = BarOf(QuickPassTimerImage.Get());
    if (bar) bar->SetFillAmount(0.99f);
    // The priority is asked for last, because asking claims it and stops the reminder and the
    // trainings. Stages past the remote limit therefore leave the footer's animations alone.
    const bool training = game->CurStageNum <= Remote().ShowQuickPassTrainingTextStageNum &&
                          ShowAnimationsWithPriority(2);
    Show(QuickPassText.Get(), training);

    // The bar falls by 0.02 every 0.05 seconds. From 0.99 that takes 50 steps, about 2.5 seconds;
    // the last one would go below zero and is held at 0. A click on the panel ends the wait at the
    // next step, and without a bar there is no wait.
    while (!isQuickPassPanelClicked && bar && bar->FillAmount() > 0) {
        bar->SetFillAmount(std::max(0.f, bar->FillAmount() - 0.02f));
        co_await Seconds(0.05f);
    }
    Show(QuickPassGroup.Get(), false);
    if (bar) bar->SetFillAmount(0);
    isQuickPassPanelClicked = false;
    // Counts on CurStageNum having moved on before this routine began: at 8, the record marked
    // solved is that of 7.
    const int passed = game->CurStageNum - 1;
    if (GameDb::Stage* record = StageAt(passed)) record->isSolved = true;
    log::Info("Gm:----------------{}", passed);
    co_await Seconds(0.1f);

    GameDb* db = Record();
    const int highest = db ? db->highestStageNum : 0;
    const GameDb::Stage* record = StageAt(passed);
    std::string likeUrl;
    if (record) {
        // The first entry with the sku wins. A stage without an entry leaves the link empty, which
        // rules out the like screen below.
        for (const auto& entry : Remote().StageRemoteData) {
            if (entry.sku == record->sku) {
                likeUrl = entry.likeUrl;
                break;
            }
        }
    }
    // The order of these branches matters, as several can hold at once. With the highest stage at
    // 8, a friend who passes question 7 arrives here with CurStageNum 8, and 8 > 7 gives the
    // ending alert before the later tests are reached.
    if (!isTestFriendsMode && game->CurStageNum == highest && !likeUrl.empty()) {
        game->PopUpLikeScene(passed);
    } else if (isTestFriendsMode && game->CurStageNum > highest - 1) {
        // Before the end of the game: a friend who passes the last question must not reach
        // the panel that saves the progress.
        ShowTestFriendsEndingAlert();
    } else if (game->CurStageNum > TotalStageNum()) {
        if (auto* analytics = Analytics()) analytics->LogUserIQEvent();
        log::Info("Game Ended");
        ShowGameEndingAlert();
    } else if (game->CurStageNum > 1 || isTestFriendsMode) {
        game->GoToMenuScene();
        log::Info("nextLevel");
    } else {
        game->GoToIntroScene();
        Show(HeaderGroup.Get(), true);
        Show(FooterGroup.Get(), true);
    }
    // Gives back just the priority of the quick-pass text. If a peel has claimed 1 meanwhile, that
    // claim stands.
    if (CurrentAnimationPriority == 2) ResetFooterAnimationPriority();
    Show(CompleteParticles.Get(), false);
    ReleaseAnswerPause();
}

void StageScene::ShowGameEndingAlert() {
    Show(all_levels_completed.Get(), true);
}

void StageScene::ShowIQTextAnimation() {
    RestartRoutine(&StageScene::IQTextAnimation);
}

// The word starts to fade after 1.5 seconds and is gone at 1.9, when the second text starts to
// fade in. The routine lasts 4 seconds in all.
Routine StageScene::IQTextAnimation() {
    co_await Seconds(1.5f);
    if (IQWordText) FadeTo(IQWordText->GetObject(), 0, 0.4f);
    co_await Seconds(0.4f);
    if (IQText) FadeTo(*IQText, 1, 0.4f);
    co_await Seconds(2.1f);
}

void StageScene::AnswerWrong(Vec2 imgPos, AnswerWrongCallback callback) {
    GameMgr* game = Game();
    if (!game) return;
    LastAnswer() = "wrong";
    isNoLongerTouch = false;
    StopRoutine(&StageScene::ImplyToPeelClueAnimation);
    PlaySfx("wrong");
    if (!isTestFriendsMode) {
        RefreshStageTopUIView();
        game->SetLoseLifeData();
        // Counted here and not in the animation, which a further wrong answer can restart.
        if (game->Lives <= 0) {
            if (GameDb* db = Record()) ++db->numOfDie;
        }
    }
    // The trainings move the same corners and hands that the next calls send back to rest, so they
    // have to stop first.
    StopRoutine(&StageScene::PeelClueTrainingAnimation);
    StopRoutine(&StageScene::PeelSolutionTrainingAnimation);
    NotPeelOffClueOrSolution("Clue");
    NotPeelOffClueOrSolution("Solution");
    // The callback belongs to the stage that gave it: once that stage is gone it never runs.
    answerWrongCallback = nullptr;
    if (callback) {
        Ref<BaseStage> stage(CurStage());
        answerWrongCallback = [stage, callback = std::move(callback)] {
            if (stage && !stage->IsDestroying()) callback();
        };
    }
    RestartRoutine(&StageScene::AnswerWrongAnimation, imgPos);
}

Routine StageScene::AnswerWrongAnimation(Vec2 imgPos) {
    GameMgr* game = Game();
    if (!game) co_return;
    game->DisableStageTouch();
    Object* label = SubOneText.Get();
    Show(label, false);
    Show(WrongImage.Get(), true);
    SetColor(label, Rgba(207, 42, 17));
    if (WrongImage) WrongImage->SetLocalPosition(Vec3(imgPos, 0));
    // The same resting scale and hand position that PeelTraining returns to, set at once in case a
    // training or a drag was cut short.
    if (Object* frame = CluePeelFrameImage.Get()) {
        if (Object* corner = frame->Child(0)) corner->SetScale(0.7f);
        if (Object* hand = frame->Child(1)) hand->SetLocalPosition(Vec3(250, 120, 0));
    }
    if (auto* shaker = ZuAnimation::Instance()) shaker->Shake(StagePanel.Get(), 0.3f, 0.5f, false);
    co_await Seconds(0.2f);

    Show(WrongImage.Get(), false);
    Show(label, true);
    if (answerWrongCallback) {
        // Called through a copy, because the callback may lead to another AnswerWrong, which
        // replaces the member while the function is still running.
        AnswerWrongCallback callback = answerWrongCallback;
        callback();
    }
    // Makes UpdateChecker start the idle hint's 20 seconds afresh.
    isNoLongerTouch = true;
    // A stage that ended meanwhile (a right answer, a closed screen) keeps its blocker.
    BaseStage* stage = CurStage();
    const bool stageRunning = stage && !stage->IsGameOver();
    if (isTestFriendsMode) {
        if (stageRunning) game->EnableStageTouch();
        co_await Seconds(1.f);
    } else {
        // With no lives left the touches stay off, since the fail screen follows about a second
        // later.
        if (game->Lives > 0 && stageRunning) game->EnableStageTouch();
        SetText(IQText.Get(), std::to_string(game->curIq()));
        if (label) Smooth(MoveAnchoredY(*label, -120, 0.5f));
        co_await Seconds(1.f);

        if (label) FadeTo(*label, 0, 0.5f);
        co_await EndOfFrame();

        if (game->Lives <= 0) {
            if (label) KillTweens(*label);
            if (StagePanel) KillTweens(*StagePanel);
            // The screen's routines go on while it is hidden, so they are stopped by hand before
            // the fail screen opens. A right-answer pause still held is given back first.
            ReleaseAnswerPause();
            StopAllRoutines();
            game->GoToFailScene();
            co_return;
        }
        co_await Seconds(1.f);
    }
    // Refused while a peel (1) or the quick-pass text (2) holds the priority.
    if (ShowAnimationsWithPriority(3)) ShowTrainingOrReminder();
}

// The training of the sticker still unused, or the solution reminder before the first
// solution training; nothing once both are used or when there is no record (all passed).
void StageScene::ShowTrainingOrReminder() {
    GameMgr* game = Game();
    GameDb::Stage* record = game ? StageAt(game->CurStageNum) : nullptr;
    if (!record) return;
    if (!record->hasUsedClue) {
        ShowPeelClueOrSolution(true);
    } else if (!record->hasUsedSolution) {
        GameDb* db = Record();
        if (db && db->hasShownSolutionTraining) {
            ShowPeelClueOrSolution(false);
        } else {
            Show(SolutionRemindImage.Get(), true);
            // OnSolutionRemindCloseBtnClick brings the presence scene back when the player closes
            // the reminder.
            game->ClosePresenceScene();
        }
    }
}

}  // namespace wimbly
