/*
 * Keeps the phone hidden until the routine has waited half a second, then loops: the arrow fills
 * frame by frame, disappears, and the phone makes a half turn. Fill, arrow and rotation are all
 * reset at the end of a pass, because the next one builds on their current values.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The crying head's panel: an arrow draws itself round the phone, and the phone turns upside
// down; then again.
class SolutionPanel036 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Text>, SolutionText);
    WIMBLY_FIELD(Ref<Image>, m_phoneImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);

    void Start() override { m_phoneImage->GetObject().SetActive(false); }
    std::string GetSolutionText() override { return Term("Solution036_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel036::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel036::PlayAnimation); }

private:
    Routine PlayAnimation() {
        Object& phone = m_phoneImage->GetObject();
        Object& arrow = m_arrowImage->GetObject();
        co_await Seconds(0.5f);
        phone.SetActive(true);
        for (;;) {
            while (m_arrowImage->FillAmount() < 1) {
                m_arrowImage->SetFillAmount(m_arrowImage->FillAmount() + 0.03f);
                co_await NextFrame();
            }
            co_await Seconds(0.5f);
            arrow.SetActive(false);
            RotateTo(phone, phone.Rotation() - 180, 1.5f).SetEase(Ease::OutSine);
            // The turn takes 1.5 seconds, so the phone stays upside down for the other 1.5.
            co_await Seconds(3);
            m_arrowImage->SetFillAmount(0);
            arrow.SetActive(true);
            // The turn is relative to the current angle. From 0 it ends at -180; without this
            // reset the second pass would go on from there to -360 and end upright.
            phone.SetRotation(0);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel036);

}  // namespace wimbly
