/*
 * Loops the phone's bob with a pause between rounds, leaving the movement itself to the shared
 * helper; the word and the arrow are switched on each round and stay on.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"
#include "panels/PhoneShake.h"

namespace wimbly {

// The phone bobs five times under the word to shake it and the arrow.
class SolutionPanel047 : public PanelFamily {
public:
    SolutionPanel047() : PanelFamily("047") {}

    WIMBLY_FIELD(Ref<Image>, m_phoneImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Text>, m_shakeText);

    Routine PlayAnimation() override {
        Object& phone = m_phoneImage->GetObject();
        for (;;) {
            m_shakeText->GetObject().SetActive(true);
            m_arrowImage->GetObject().SetActive(true);
            co_await Seconds(0.5f);
            // Awaited, unlike a plain tween call, so the two second pause counts from the end of
            // the bobbing.
            co_await panels::Bob(Ref<Object>(phone), -70, 0);
            co_await Seconds(2);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel047);

}  // namespace wimbly
