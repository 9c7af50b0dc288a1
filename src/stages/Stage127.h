#pragma once

#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "stages/MultiTouchHold.h"

namespace wimbly {

class Object;
struct Touch;

// A record shelf seen much too close; pinching it small brings out the moon record. See
// Stage127.cpp.
class Stage127 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_mask);
    WIMBLY_FIELD(Ref<Object>, m_vinylRecords);
    WIMBLY_FIELD(Ref<Image>, m_takeVinylRecordsImage);
    WIMBLY_FIELD(Ref<Image>, m_talkFrameImage);
    float m_scaleIncrement = 0;

    void PrepareView() override;
    void StartStage() override;
    void EndStage() override;
    void OnDestroy() override;

    void MobileInput();
    // The change of the shelf's size for a frame in which `second` moved: the x movement of the
    // finger further right plus the y movement of the higher one, times `increment`. `first`
    // counts only when it moved in the frame too (else it reads as still, at (0, 0)).
    static float ScaleChange(const Touch& first, const Touch& second, float increment);

private:
    Routine DetectTouchPosition();
    Routine GameOverAnimation();
    Routine TalkFrameShowAnimation();

    MultiTouchHold multiTouch_;
};

}  // namespace wimbly
