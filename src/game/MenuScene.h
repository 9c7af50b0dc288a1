#pragma once

#include <unordered_map>
#include <vector>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Graphic;
class Image;
class Text;

// The hidden menu screen. Its canvas is never shown, yet two of its routines carry real moves of
// the game: the step to the next stage after the like page, and the rewind and revive after a
// declined revive. Both keep the timing of a strip of stage numbers sliding by, on the hidden
// canvas. It also holds the bonus present game, which nothing starts in this edition.
class MenuScene : public BaseScene {
public:
    Color BGColor = Color::Bytes(0xFF, 0xB7, 0x08);
    Ref<Image> BgImage;
    bool CanClickBonus = false;
    Ref<Object> CheckImage;
    Ref<Object> CoinCollectGroup;
    Ref<Text> CumulativeTimeText;
    Ref<Text> CurStageNameText;
    Color DarkTextColor = Color::Bytes(0x2C, 0x2C, 0x2C, 0x96);
    Ref<Object> IconCoinTemplate;
    bool IsFinishBonusAnimation = false;
    bool isFinishPartBActive = false;
    bool IsTryMissAlready = false;
    Ref<Text> LastStageAccumTimeText;
    Color LightTextColor = Color::Bytes(0x2C, 0x2C, 0x2C);
    int MenuMiddleStageNum = 1;
    // Element k shows the number k + 1; filled from StageNumGroup when the template lists none.
    std::vector<Ref<Object>> MenuStageNumGroup;
    Ref<Object> RewardGroup;
    Ref<Object> RewindCircleImage;
    Ref<Object> RewindImage;
    Ref<Object> RewindLineGroup;
    int stageNumDistance = 150;
    int stageNumDistanceInMid = 400;
    Ref<Object> StageNumGroup;
    bool StopSelectPresent = false;
    Ref<Text> TotalStageNumText;

    void Bind(Binder& b) override;
    void Awake() override;
    void OnViewEnable() override;
    void OnViewDisable() override;

    // ---- The next-stage and rewind sequences ----
    void MenuGoToNextStage();
    void MenuRewind();
    void PrepareGoNextStageView();
    void PrepareBackStageView();
    void SortStageNumberPosition(int MidNum, bool isRewind);
    void SetStageNumDistance(int j);
    void SetStageNumDistanceInMid(int MidNum);
    void GetMenuStageNumList();

    Routine MenuFadeInAnimation();
    Routine MenuFadeOutAnimation();
    Routine MenuGoToNextStageAnimation();
    Routine MenuRewindAnimation();
    Routine LineShow(float T);

    // ---- The time labels and the bonus present ----
    void SetCumulativeTimeView();
    void ResetBonusValue();

    Routine BonusAnimation();
    Routine PresentBarScaleAnimation();
    Routine PresentSelectAnimation();
    Routine PresentAnimation();
    Routine FinishAnimationPartA();
    Routine FinishAnimationPartB(bool isFromMiss);
    Routine RePresentSelectAnimation();
    Routine YesButtonAnimation();
    Routine GetBigPresentAnimation();
    Routine DoubleCoinButtonAnimation();

    void OnClickToStop(Object& button);
    void OnReSelectPresent(Object& button);
    void OnClickDoubleCoinsButton();
    void OnReslectPresentVideoComplete();
    void OnDoubleCoinsVideoComplete();
    void OnDoubelCoinsVideoHide() {}

    // The strip element of a 0-based index, or null past either end.
    Object* Element(int index) const;
    // The spacing after element j and the gap beside the middle for a value x.
    int Spacing(int j);
    int Gap(int x);

private:
    Object* Reward(std::string_view path) const;
    float RestAlpha(const Graphic& graphic) const;
    void SetTextColor(Object* element, Color color);
    Color TextColor(Object* element) const;
    void HidePresentMarker(Object* element);
    bool IsBonusStage(int stageNum) const;
    // Prize of a stopped reel: the coins, or -1 for a text left as it was; sets `large`/`miss`.
    void SettleReel(bool& large, bool& miss);

    std::unordered_map<const Graphic*, float> restAlpha_;
};

}  // namespace wimbly
