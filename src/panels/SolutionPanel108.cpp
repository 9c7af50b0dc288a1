#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"
#include "panels/PhoneShake.h"

namespace wimbly {

// The phone turns upside down, so that the bats on it hang from their branch, then bobs five
// times under the word to shake it and its arrow; it comes back upright for the next loop.
class SolutionPanel108 : public PanelFamily {
public:
    SolutionPanel108() : PanelFamily("108") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Image>, m_phoneImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Text>, m_shakeText);

    Routine PlayAnimation() override {
        Object& phone = m_phoneImage->GetObject();
        Object& text = m_shakeText->GetObject();
        Object& arrow = m_arrowImage->GetObject();
        text.SetActive(false);
        arrow.SetActive(false);
        m_solutionGroup->SetActive(true);
        co_await Seconds(1);
        for (;;) {
            kit::Turn(phone, -180, 1.5f, Ease::OutSine);
            co_await Seconds(1.5f);
            text.SetActive(true);
            arrow.SetActive(true);
            co_await Seconds(0.5f);
            co_await panels::Bob(Ref<Object>(phone), -70, 0);
            co_await Seconds(1.5f);
            text.SetActive(false);
            arrow.SetActive(false);
            phone.SetRotation(0);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel108);

}  // namespace wimbly
