#pragma once

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Swat the mosquito. Tapping the swatter or the mosquito is wrong; a finger held on the screen
// lures the mosquito straight to it, so it must be held beyond the swatter, where the mosquito
// flies through the swatter's head on its way. Held short of the swatter, the finger is bitten.
class Stage057 : public BaseStage {
public:
    Ref<Text> m_explainText;
    Ref<Object> m_mosquitoGroup;
    Ref<Image> m_mosquitoKillerImage;
    Ref<Image> m_mosquitoUpperWingImage, m_mosquitoBottomWingImage;
    Ref<Image> m_mosquitoEyeImage, m_mosquitoHeartEyeImage, m_mosquitoDeathEyeImage;
    Ref<Image> m_mosquitoBodyImage;
    Ref<Image> m_whiteCoverImage;
    Ref<Object> m_hitMosquitoKillerPanel, m_detectPanel;
    Ref<Text> m_showAlertText;
    bool m_isPass = false;
    bool m_isAnswerWrong = false;
    Vec3 m_originalMosquitoGroupPosition{0};
    Vec2 m_mosquitoMovePosition{0};  // the last finger point, in canvas units

    void Bind(Binder& b) override;
    void PrepareView() override;
    void StartStage() override;
    void ShowExplain() override;

    void OnAttractTouchPanelPointerDown(PointerEvent& event);
    void OnAttractTouchPanelPointerUp(PointerEvent& event);
    void OnMosquitoKillerPointerDown(PointerEvent& event);
    void OnMosquitoKillerHandlePointerDown(PointerEvent& event);
    void OnMosquitoPointerDown();

    // Whether two rectangles, given by world centre and canvas size, overlap; touching counts.
    static bool Overlap(Vec3 k, Vec2 kSize, Vec3 d, Vec2 dSize);

private:
    Routine MosquitoWingAnimation();
    Routine DetectMosquitoPosition();
    Routine MosquitoFlyAnimation(Vec2 point);
    Routine MosquitoKillerAnimation();
    Routine PassAnimation();
    Routine WrongAnimation();
    Routine ShowAlertAnimation();
};

}  // namespace wimbly
