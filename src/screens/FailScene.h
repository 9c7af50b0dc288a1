#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Image;
class Object;
class Text;

// The fail screen, shown when no lives are left: a heart that fades, a quote, and two choices.
// Yes revives for coins while the device is offline (online it only refills the day's video
// quota); No, and the back key, rewinds a few stages. The first choice that is taken holds: a
// second press can neither pay for the revive again nor rewind twice.
class FailScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewDisable() override;
    void OnViewEnable() override;
    void OnBackBtnClick() override { OnNoBtnClick(); }

    void PrepareView();
    void ShowFailScene();
    void SetMotivationText();
    void OnYesBtnClick();
    void OnNoBtnClick();
    void ReviveByCoin();
    void BuyReviveData();
    void ReviveAndCloseFailScene();
    void OnFailVideoComplete();
    void ReviveByFbLogin() {}
    void OnFBLoginComplete() {}

    // The stages a rewind goes back from the current progress.
    static int RewindStages(int progress);
    // Whether a revive or a rewind is under way.
    bool HasChosen() const { return chosen_; }

    Ref<Text> TitleText, MotivationalWordsText;
    Ref<Image> RedHeartImage;
    Ref<Text> ReviveText;
    Ref<Object> YesBtn, NoBtn, WatchVideoText;
    Ref<Text> Rewind3Text, CostCoinText, FBLogInText;
    int numOfShowFBLoginEveryStage = 20;

    Routine ShowFailSceneAnimation();
    Routine FailSceneFadeInAnimation();
    Routine FailSceneFadeOutAnimation();
    Routine ReviveAnimation();
    Routine RewingAnimation();

private:
    bool IsOffline() const;
    bool OffersFbLogin() const;

    bool chosen_ = false;
};

}  // namespace wimbly
