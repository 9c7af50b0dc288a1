#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Four pictures show how the boot comes open: shut with the phone upright, the phone turning,
// the phone upside down and the lid fallen open, the elephant waiting. Then the open car, and a
// hand pushes the elephant up into the boot as it shrinks.
class SolutionPanel071 : public PanelFamily {
public:
    SolutionPanel071() : PanelFamily("071") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_carGroup);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_elephantImage);
    WIMBLY_FIELD(Ref<Object>, m_cover1Image);
    WIMBLY_FIELD(Ref<Object>, m_cover2Image);
    WIMBLY_FIELD(Ref<Object>, m_cover3Image);
    WIMBLY_FIELD(Ref<Object>, m_cover4Image);

private:
    // A cover is a picture of several parts, so it fades as one group.
    static void Fade(Object& cover, float alpha, float seconds = 0.4f) {
        kit::FadeGroup(cover, alpha, seconds, Ease::InOutSine);
    }

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& elephant = m_elephantImage->GetObject();
        m_solutionObjectGroup->SetActive(true);
        for (;;) {
            Fade(*m_cover1Image, 1);
            co_await Seconds(0.4f);
            Fade(*m_cover1Image, 0);
            Fade(*m_cover2Image, 1);
            co_await Seconds(0.4f);
            Fade(*m_cover2Image, 0);
            Fade(*m_cover3Image, 1);
            co_await Seconds(0.4f);
            Fade(*m_cover3Image, 0);
            Fade(*m_cover4Image, 1);
            co_await Seconds(0.4f);
            Fade(*m_cover4Image, 0, 0.01f);
            co_await Seconds(0.1f);
            m_carGroup->SetActive(true);
            co_await Seconds(0.4f);
            kit::MoveLocal(hand, Vec2(hand.LocalPosition().x, 120), 0.5f, Ease::OutSine);
            kit::MoveLocal(elephant, Vec2(elephant.LocalPosition().x, 201), 0.5f, Ease::OutSine);
            kit::Scale(elephant, 0.5f, 0.5f, Ease::OutSine);
            co_await Seconds(2.5f);
            m_carGroup->SetActive(false);
            for (Object* cover : {m_cover1Image.Get(), m_cover2Image.Get(), m_cover3Image.Get(),
                                  m_cover4Image.Get()})
                Fade(*cover, 0, 0.01f);
            hand.SetLocalPosition(Vec2(23, -213));
            elephant.SetLocalPosition(Vec2(0, -134));
            elephant.SetScale(1);
            co_await Seconds(0.1f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel071);

}  // namespace wimbly
