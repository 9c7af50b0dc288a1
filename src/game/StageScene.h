#pragma once

#include "base/Math.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"
#include "game/BaseStage.h"

namespace wimbly {

// The play screen: loads the stage of the current order under its stage panel, drives it, and
// runs the right-answer and wrong-answer sequences, the clue and solution stickers, hints, the
// per-frame checker and test-friends mode.
class StageScene : public BaseScene {
public:
    using AnswerWrongCallback = wimbly::AnswerWrongCallback;

    void Play();
    void PlayFromBegin();
    void PrepareStageView();
    void PrepareStageViewAsPerLevel(int levelNumber);
    void CloseAllStage();
    void SetLastLevel();
    void AnswerCorrect();
    void AnswerWrong(Vec2 imgPos, AnswerWrongCallback answerWrongCallback);
    void PrepareClueSolution();
    void ResetFooterAnimationPriority() { CurrentAnimationPriority = 9; }
    void SetTestFriendsMode(bool enabled);
    bool IsTestFriendsMode() const { return isTestFriendsMode_; }
    void ShowGameEndingAlert();
    void ShowTimesUpSpendCoinToPlayAlert();
    void ShowTimesUpWatchAdToPlayAlert();
    void OnHomeBtnClick();

    // The stage being played, if any.
    BaseStage* CurrentStage() const { return currentStage_.Get(); }

    int CurrentAnimationPriority = 9;
    // The daily-bonus present may be offered.
    bool isBonusReady = false;
    // The canvas rectangle that stage positions are given in.
    Ref<Object> m_canvasRect;
    Ref<Object> DevToolGroup;
    Ref<Object> BannerBgImage;

private:
    Ref<BaseStage> currentStage_;
    bool isTestFriendsMode_ = false;
};

}  // namespace wimbly
