#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The hand pinches twice on the record shelf, which shrinks from 0.7 to 0.35 and then to 0.2 of
// its size while it moves down, until the whole shelf shows with the moon record on its top row.
class SolutionPanel127 : public PanelFamily {
public:
    SolutionPanel127() : PanelFamily("127") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Image>, m_vinylRecordsImage);

    // Back to the picture that every pass of the loop starts from.
    void ResetValue() {
        m_handGroup->SetActive(false);
        m_handGroup->SetLocalPosition(Vec2(211.7f, -210.8f));
        Object& records = m_vinylRecordsImage->GetObject();
        records.SetLocalPosition(Vec2(0, 147));
        records.SetScale(0.7f);
        HandPicture("Hand Zoom 01 Image").SetActive(true);
        HandPicture("Hand Zoom 02 Image").SetActive(false);
    }

    Routine PlayAnimation() override {
        Object& records = m_vinylRecordsImage->GetObject();
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        for (;;) {
            m_handGroup->SetActive(true);
            kit::MoveLocal(*m_handGroup, Vec2(0, -161), 0.5f, Ease::InOutSine);
            co_await Seconds(0.5f);
            Pinch(true);
            kit::Scale(records, 0.35f, 0.5f, Ease::OutSine);
            kit::MoveLocal(records, Vec2(0, 20), 0.5f, Ease::OutSine);
            co_await Seconds(0.5f);
            Pinch(false);
            co_await Seconds(0.5f);
            Pinch(true);
            kit::Scale(records, 0.2f, 0.5f, Ease::OutSine);
            kit::MoveLocal(records, Vec2(0, 0), 0.5f, Ease::OutSine);
            co_await Seconds(2);
            ResetValue();
            co_await Seconds(0.3f);
        }
    }

private:
    Object& HandPicture(const char* name) { return *m_handGroup->Find(name); }

    // The hand's fingers together (pinched) or apart.
    void Pinch(bool together) {
        HandPicture("Hand Zoom 01 Image").SetActive(!together);
        HandPicture("Hand Zoom 02 Image").SetActive(together);
    }
};
WIMBLY_COMPONENT(SolutionPanel127);

}  // namespace wimbly
