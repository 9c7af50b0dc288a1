#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand slides in and keeps a finger on the little monster; then the sleeper beside it lies
// back in bed, the phone held up over his face, and sits up again for the next loop.
class SolutionPanel117 : public PanelFamily {
public:
    SolutionPanel117() : PanelFamily("117") {}

    WIMBLY_FIELD(Ref<Object>, m_cover1Image);
    WIMBLY_FIELD(Ref<Object>, m_manImage);

    Routine PlayAnimation() override {
        Object& cover = *m_cover1Image;
        Object& man = *m_manImage;
        kit::Move(cover, Vec2(632, -117), 0.01f);
        for (;;) {
            kit::Move(cover, Vec2(235, 28), 0.4f, Ease::InOutSine);
            co_await Seconds(0.4f);
            co_await Seconds(0.5f);
            RotateTo(man, 60, 0.4f);
            co_await Seconds(0.4f);
            co_await Seconds(1.5f);
            RotateTo(man, 0, 0.01f);
            kit::Move(cover, Vec2(632, -117), 0.01f);
            co_await Seconds(0.1f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel117);

}  // namespace wimbly
