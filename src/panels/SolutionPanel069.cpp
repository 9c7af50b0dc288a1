#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Four pictures in turn, each replacing the one before: the torch glaring in front of the shelf,
// the phone turned over and the torch swinging away, the red apple in plain sight, and a finger
// on it. All four go, and the round starts again.
class SolutionPanel069 : public PanelFamily {
public:
    SolutionPanel069() : PanelFamily("069") {}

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
            co_await Seconds(1.5f);
            for (Object* cover : {m_cover1Image.Get(), m_cover2Image.Get(), m_cover3Image.Get(),
                                  m_cover4Image.Get()})
                Fade(*cover, 0, 0.01f);
            co_await Seconds(0.1f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel069);

}  // namespace wimbly
