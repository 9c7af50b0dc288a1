#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A finger pushes the fail cross off the table, and the ball it hid is still there.
class SolutionPanel120 : public PanelFamily {
public:
    SolutionPanel120() : PanelFamily("120") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Object>, m_coverGroup);

    // Back to the first picture of the loop: the hand away below, the cover over the table.
    void ResetValue() {
        m_handGroup->SetActive(false);
        m_handGroup->SetLocalPosition(Vec2(107, -285));
        m_coverGroup->SetActive(true);
        m_coverGroup->SetLocalPosition(Vec2(0, 0));
    }

    Routine PlayAnimation() override {
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        m_handGroup->SetActive(true);
        co_await Seconds(0.3f);
        for (;;) {
            Move(*m_handGroup, {107, -151});
            co_await Seconds(0.4f);
            Move(*m_coverGroup, {282, 0});
            Move(*m_handGroup, {389, -151});
            co_await Seconds(0.4f);
            co_await Seconds(3);
            ResetValue();
            co_await Seconds(0.3f);
            m_handGroup->SetActive(true);
            co_await Seconds(0.3f);
        }
    }

private:
    static void Move(Object& target, Vec2 to) { kit::MoveLocal(target, to, 0.3f, Ease::InOutSine); }
};
WIMBLY_COMPONENT(SolutionPanel120);

}  // namespace wimbly
