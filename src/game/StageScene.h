#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Pointer.h"
#include "game/BaseScene.h"
#include "game/BaseStage.h"

namespace wimbly {

class Image;
class Text;

// The play screen: loads the stage of the current order under its stage panel, drives it, and
// runs the right-answer and wrong-answer sequences, the clue and solution stickers, hints, the
// per-frame checker and test-friends mode. Pinned for the whole run; its routines go on while it
// is hidden.
//
// Two numbers matter throughout: GameMgr::CurStageNum is the progress (or, in test-friends mode,
// the friend's question), GameMgr::GetNum the level on screen.
class StageScene : public BaseScene {
public:
    using AnswerWrongCallback = wimbly::AnswerWrongCallback;

    // The screen of the running game, or null.
    static StageScene* Me() { return me_.Get(); }

    void Bind(Binder& b) override;
    void Awake() override;
    void OnDestroy() override;
    // Back from the background: the stage in play hears of it.
    void OnApplicationPause(bool paused) override;
    void OnBackBtnClick() override;

    // ---- Loading and the play cycle ----
    // Loads the stage of the progress; sets the level played to it.
    void PrepareStageView();
    // Loads the stage of level i (never past the progress) and makes it the level played.
    void PrepareStageViewAsPerLevel(int i);
    void RefreshStageTopUIView();
    // Starts the prepared stage; without one it does nothing, and after a stage that failed to
    // load it goes home.
    void Play();
    void CloseAllStage();
    void ShowReviveAnimation();
    void HideRabbit();
    void OnHomeBtnClick();
    void OnPauseBtnClick();
    // Whether the pause button opens the pause menu: only while stage "105", which is answered
    // from the menu's Home button, is played.
    bool PauseOpensMenu() const;
    bool PausesToMenu() const;
    // The stage being played, if any.
    BaseStage* CurStage() const;
    BaseStage* CurrentStage() const { return CurStage(); }
    // The sku that failed to load at the last prepare, or empty.
    const std::string& MissingStageSku() const { return missingSku_; }
    // Why that stage's template did not load; empty while the stage on screen loaded.
    const std::string& StageLoadError() const { return loadError_; }
    // Whole seconds of the local clock since 1970.
    int totalSeconds() const;

    // ---- Answers ----
    void AnswerCorrect();
    void AnswerWrong(Vec2 imgPos, AnswerWrongCallback answerWrongCallback);
    void OnQuickPassPanelClick() { isQuickPassPanelClicked = true; }
    void ShowGameEndingAlert();
    void ShowIQTextAnimation();

    // ---- Stickers, hints and the per-frame checker ----
    void PrepareClueSolution();
    void OnCornerPointerDown(PointerEvent& data);
    void OnCornerDrag(PointerEvent& data);
    void OnCornerPointerUp(PointerEvent& data);
    void PeelOffClueOrSolution(std::string tagString);
    void NotPeelOffClueOrSolution(std::string tagString);
    void ShowPeelClueOrSolution(bool isClue);
    bool ShowAnimationsWithPriority(int priorityNum);
    void ResetFooterAnimationPriority() { CurrentAnimationPriority = 9; }
    void DirectCluePopUp();
    void DirectSolutionPopUp();
    void OnSolutionVideoComplete() { PeelOffClueOrSolution("Solution"); }
    void OnSolutionRemindCloseBtnClick();
    void OnBonusRemindBoxImagePointerDown();
    void ShowPreviousSolutionTrainingGroup();
    void OnPreviousSolutionTrainingOkBtnClick();
    bool isCurStageShowPrize() const;

    // ---- Test-friends mode, the play-time limit and developer tools ----
    void SetTestFriendsMode(bool enabled);
    bool IsTestFriendsMode() const { return isTestFriendsMode; }
    void NextStage();
    void PreviousStage();
    void OnCloseTestFriendsMode();
    void ShowTestFriendsEndingAlert();
    void ShowTimesUpWatchAdToPlayAlert();
    void ShowTimesUpSpendCoinToPlayAlert();
    void ExtendTimeByCoin();
    void OnAddTimeVideoComplete();
    void BackdoorNextStage();
    void BackdoorPreviousStage();
    void DevToolGroupEnable();
    void SetLastLevel();
    void PlayFromBegin();
    // The developer group's test control: raises the banner strip as the first time does.
    void TestBannerRise();
    void ShowStageRepeatedAlertWithCondition();
    void ShowAndHideStageRepeatAnimation(bool) {}

    // ---- State ----
    bool IsShowPassedTimeTag = true;
    bool IsSecondsNow = true;
    int CurrentAnimationPriority = 9;
    bool isBonusReady = true;
    bool IsOverTime = false;
    Vec3 m_PointPosition{0};
    bool isQuickPassPanelClicked = false;
    bool isNoLongerTouch = false;
    bool isTestFriendsMode = false;
    AnswerWrongCallback answerWrongCallback;

    // ---- The template's objects ----
    // The rectangle that wrong-mark positions are given in (the canvas unless the template says).
    Ref<Object> m_canvasRect;
    Ref<Object> DisableTouchPanel, TotalCoinScenePanel, StagePanel;
    Ref<Object> PreviousSolutionTrainingGroup, PreviousSolutionTrainingPauseBtnImage;
    Ref<Object> WrongImage, RightImage, all_levels_completed, HeaderGroup, SubOneText;
    Ref<Text> LevelNumber, IQWordText;
    Ref<Object> IQText, FooterGroup;
    Ref<Object> ClueGroup, CluePeelImageGroup, CluePeelFrameImage;
    Ref<Object> SolutionGroup, SolutionPeelImageGroup, SolutionPeelFrameImage;
    Ref<Object> SolutionRemindImage, ClueBtn, SolutionBtn;
    Ref<Object> QuickPassGroup, QuickPassTimerImage, QuickPassTouchPanel, QuickPassText;
    Ref<Object> BonusRemindGiftGroup, BonusRemindGiftShadowImage, BonusRemindGift2Image;
    Ref<Object> BonusRemindHandImage, BonusRemindGiftDialogImage;
    // Optional: the rectangle that the daily-bonus reminder's parts cover in all their moves.
    Ref<Object> BonusRemindPath;
    Ref<Object> SelectStageGroup, SelectStageStageText, SelectStageMessageImage;
    Ref<Object> SelectStageNextButton;
    Ref<Object> RabbitAndDialogGroup, RabbitAndRemoveBtnGroup, BannerBgImage;
    Ref<Object> BackdoorGameHackGroup, DevToolGroup, HalloweenTagImage, PassedTimeTagImage;
    Ref<Object> GameStartCountDownGroup, TimeText, NextTimeText, TimePanel;
    // The header's pause button, shown only where it opens the pause menu.
    Ref<Object> PauseBtn;
    Ref<Object> CompleteParticles;
    Ref<Object> m_curStage;

    // ---- Timed routines ----
    Routine GameStartCountDownAnimation();
    Routine MoveUpFooterAndShowBannerAnimation();
    Routine MoveUpFooterWhenIsShowingBanner();
    Routine HeartReviveAnimation();
    Routine AnswerCorrectAnimation();
    Routine AnswerWrongAnimation(Vec2 imgPos);
    Routine IQTextAnimation();
    Routine PeelOffClueOrSolutionAnimation(std::string tagString);
    Routine NotPeelOffClueOrSolutionAnimation(std::string tagString);
    Routine PeelClueTrainingAnimation();
    Routine PeelSolutionTrainingAnimation();
    Routine ImplyToPeelClueAnimation();
    Routine BonusRemindAnimation();
    // While the reminder shows: once something that takes touches comes under its path (a piece
    // moved there), it goes and looks for another place.
    Routine WatchBonusRemind();
    Routine WaitForFrameToClickDailyBonusBtn();
    Routine UpdateChecker();
    Routine PreviousSolutionTrainingOpenAnimation();
    Routine PreviousSolutionTrainingCloseAnimation();
    Routine ShowSelectStageMessageAnimation();
    Routine ShowTestFriendsModeHintAnimation();
    Routine SpendCoinAnmation(int coins);
    Routine ShowPassedTimeTagAnimation(float passedTime);
    Routine ChangeToNextMinAnimation(float timeSpan);
    Routine PopupHalloweenTagImage();

private:
    void InstantiateStage(const std::string& sku);
    void FinishPrepare();
    void ShowTrainingOrReminder();
    // Puts the daily-bonus reminder at a height of the right edge where its path covers nothing
    // that takes touches; false when there is none for now.
    bool PlaceBonusRemind();
    // The screen rectangles of what takes touches, but for the reminder's own parts.
    std::vector<Rect> BonusRemindTaken();
    bool BonusRemindClear(const std::vector<Rect>& taken) const;
    void SetStickerShown(bool clue, bool shown);
    void FadeChildren(Object& root, float alpha, float seconds);
    void SetSelectorMessage(const std::string& text);
    Routine PeelTraining(bool isClue);
    // Whose sticker an event's object belongs to: "Clue" or "Solution".
    std::string TagOf(const Object* object) const;

    void ReleaseAnswerPause();

    static inline Ref<StageScene> me_;
    std::string missingSku_, loadError_;
    // The stage whose play began, until it is cleared away.
    Ref<BaseStage> playing_;
    // The right-answer sequence's pause, given back however the sequence ends.
    bool holdsAnswerPause_ = false;
    int answerRun_ = 0;
    friend struct AnswerPauseGuard;
};

}  // namespace wimbly
