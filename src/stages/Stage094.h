#pragma once

#include "base/Math.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseStage.h"

namespace wimbly {

class Image;
class Object;
class Text;

// Pop three of four balloons. Tapping does nothing but a wrong mark: the pins lie along the
// bottom of the stage, and a balloon dragged onto them bursts. The pins rise above the
// advertising strip while it may cover them.
class Stage094 : public BaseStage {
public:
    Ref<Text> m_explainText;
    Ref<Object> m_redBalloonGroup, m_yellowBalloonGroup, m_orangeBalloonGroup, m_blueBalloonGroup;
    Ref<Object> m_acupuncturePanel;
    Ref<Object> m_redBalloonDetectPanel, m_orangeBalloonDetectPanel, m_yellowBalloonDetectPanel,
        m_blueBalloonDetectPanel;
    Ref<Image> m_cornerImage;
    Ref<Text> m_showAlertText;
    bool m_isAnimation = false, m_isPassGame = false, m_isFirstBalloonBroken = false;
    int m_brokenBalloonCount = 0;
    Vec3 m_originalRedBalloonGroupPosition{0}, m_originalYellowBalloonGroupPosition{0},
        m_originalOrangeBalloonGroupPosition{0}, m_originalBlueBalloonGroupPosition{0};
    bool m_isRedBroken = false, m_isYellowBroken = false, m_isOrangeBroken = false,
         m_isBlueBroken = false;

    void Bind(Binder& b) override;
    void PrepareView() override;
    void StartStage() override;
    void ShowExplain() override;

    void OnDragBalloon(PointerEvent& event);
    void OnPointerUp(PointerEvent& event);
    // Dragging or letting go of a balloon group at a canvas point, as the handlers do.
    void DragBalloonTo(Object& group, Vec2 canvasPoint);
    void LetGoOf(Object& group);

    // Whether two rectangles overlap in the world, their sizes taken at `scale` world units to
    // the canvas unit.
    static bool CheckIsInZone(const Object& bed, const Object& area, float scale);

private:
    Routine CheckShownAD();
    Routine BrokenAnimation(Ref<Object> group);
    Routine ShowTextAnimation();
    void PlacePins(bool aboveBanner);
};

}  // namespace wimbly
