#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The man lifts his phone step by step until it is overhead, screen down, and the fly shows on
// the ceiling: four pictures over him, from the fourth to the first.
class SolutionPanel059 : public PanelFamily {
public:
    SolutionPanel059() : PanelFamily("059") {}

    WIMBLY_FIELD(Ref<Object>, m_cover1Image);
    WIMBLY_FIELD(Ref<Object>, m_cover2Image);
    WIMBLY_FIELD(Ref<Object>, m_cover3Image);
    WIMBLY_FIELD(Ref<Object>, m_cover4Image);
    WIMBLY_FIELD(Ref<Object>, m_manImage);

private:
    Routine PlayAnimation() override {
        m_manImage->SetActive(true);
        kit::Fade(*m_cover4Image, 1, 0.4f, Ease::InOutSine);
        co_await Seconds(0.4f);
        for (;;) {
            CrossFade(*m_cover4Image, *m_cover3Image);
            co_await Seconds(0.4f);
            CrossFade(*m_cover3Image, *m_cover2Image);
            co_await Seconds(0.4f);
            CrossFade(*m_cover2Image, *m_cover1Image);
            co_await Seconds(1.5f);
            for (Object* cover : {m_cover1Image.Get(), m_cover2Image.Get(), m_cover3Image.Get(),
                                  m_cover4Image.Get()})
                kit::Fade(*cover, 0, 0.01f);
            co_await Seconds(0.1f);
            kit::Fade(*m_cover4Image, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(0.4f);
        }
    }

    static void CrossFade(Object& from, Object& to) {
        kit::Fade(from, 0, 0.4f, Ease::InOutSine);
        kit::Fade(to, 1, 0.4f, Ease::InOutSine);
    }
};
WIMBLY_COMPONENT(SolutionPanel059);

}  // namespace wimbly
