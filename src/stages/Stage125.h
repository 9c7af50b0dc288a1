#pragma once

#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "stages/MultiTouchHold.h"

namespace wimbly {

class Object;

// A runner flees a rolling rock along a see-saw floor; two fingers tilt the floor, and a tilt of
// 20 degrees or more when the rock catches up saves him. See Stage125.cpp.
class Stage125 : public BaseStage {
public:
    // The least tilt, counter-clockwise in degrees, that the rock cannot climb.
    static constexpr float kSafeTilt = 20;

    WIMBLY_FIELD(Ref<Object>, m_floorGroup);
    WIMBLY_FIELD(Ref<Object>, m_manGroup);
    WIMBLY_FIELD(Ref<Image>, m_firstFloorImage);
    WIMBLY_FIELD(Ref<Image>, m_secondFloorImage);
    WIMBLY_FIELD(Ref<Image>, m_rock);
    WIMBLY_FIELD(Ref<Image>, m_manRun01Image);
    WIMBLY_FIELD(Ref<Image>, m_manRun02Image);
    WIMBLY_FIELD(Ref<Image>, m_manSafeImage);
    // A developer's read-out of the two fingers, written all the time; the template hides it.
    WIMBLY_FIELD(Ref<Text>, m_text);

    bool m_isFirstTouch = false, m_isSecondTouch = false;
    bool m_isInCorrectPos = false;
    bool m_isGameOver = false;
    Vec2 m_finger1BeganPos{0}, m_finger2BeganPos{0};
    float m_speed = 10;

    void PrepareView() override;
    void StartStage() override;
    void EndStage() override;
    void OnDestroy() override;

    // Reads the first two fingers once a frame and tilts the floor.
    void MobileInput();

    // A z rotation as a tilt in (-180, 180]: positive lifts the runner's end.
    static float Tilt(float rotation);
    // Whether a floor turned by `rotation` degrees keeps the rock from the runner.
    static bool HoldsTheRockBack(float rotation);

private:
    void StartScene();
    void Restart();

    Routine DetectTouchPosition();
    Routine FloorMoveAnimation();
    Routine RockMoveAnimation();
    Routine RockRollAnimation();
    Routine ManHandAnimation();
    Routine ManMoveAnimation();
    Routine GameOverAnimation();

    MultiTouchHold multiTouch_;
};

}  // namespace wimbly
