/*
 * Runs an endless routine in which two cover pictures cross-fade, the closed door is swapped for
 * the open one, and the hand slides up and changes to its pressed picture. Fades and moves are
 * started without being awaited, so the Seconds wait after them is what keeps the steps in order.
 * The end of a pass hides and moves things back to where the next pass begins.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The phone goes from upright to face down, the mailbox door falls open, and a finger taps it.
class SolutionPanel030 : public PanelFamily {
public:
    SolutionPanel030() : PanelFamily("030") {}

    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Object>, m_handImage);
    WIMBLY_FIELD(Ref<Object>, m_handPressImage);
    WIMBLY_FIELD(Ref<Object>, m_cover1Image);
    WIMBLY_FIELD(Ref<Object>, m_cover2Image);
    WIMBLY_FIELD(Ref<Object>, m_doorCloseImage);
    WIMBLY_FIELD(Ref<Object>, m_doorOpenImage);

private:
    Routine PlayAnimation() override {
        for (;;) {
            for (Object* shown : {m_cover1Image.Get(), m_cover2Image.Get(), m_doorCloseImage.Get(),
                                  m_handGroup.Get()})
                shown->SetActive(true);
            // Together with the frame awaited at the end of a pass, this lets the 0.01 second
            // fades to 0 run out before cover 1 starts to fade in.
            co_await Seconds(0.01f);
            kit::Fade(*m_cover1Image, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(0.4f);
            kit::Fade(*m_cover1Image, 0, 0.4f, Ease::InOutSine);
            kit::Fade(*m_cover2Image, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(0.5f);
            m_doorCloseImage->SetActive(false);
            m_doorOpenImage->SetActive(true);
            co_await Seconds(0.5f);
            m_handImage->SetActive(true);
            // From the second pass on the hand rises 76 units, from the -226 set at the end of the
            // pass to -150, and x stays as it is.
            kit::MoveLocal(*m_handGroup, {m_handGroup->LocalPosition().x, -150}, 0.5f,
                           Ease::InOutSine);
            co_await Seconds(0.5f);
            m_handImage->SetActive(false);
            m_handPressImage->SetActive(true);
            co_await Seconds(2.3f);
            kit::Fade(*m_cover1Image, 0, 0.01f);
            kit::Fade(*m_cover2Image, 0, 0.01f);
            m_doorOpenImage->SetActive(false);
            m_doorCloseImage->SetActive(false);
            m_handGroup->SetLocalPosition(Vec2(m_handGroup->LocalPosition().x, -226));
            m_handImage->SetActive(false);
            m_handPressImage->SetActive(false);
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel030);

}  // namespace wimbly
