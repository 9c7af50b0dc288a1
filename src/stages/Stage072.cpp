#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Make chocolate milk!" The tipped carton pours its milk in an arc that lands past the right
// edge of the screen, and the mug of chocolate on the table below is far to the left. Both slide
// sideways only. Sliding the mug right does not reach the stream's end, which is off the screen:
// the carton has to come left as well. Once the stream's end meets the mug's rim, the two settle
// where the milk pours straight in, and the stage passes. Nothing here is wrong.
// Clue: the mug is not the only thing that slides. Solution: slide the carton left and the mug
// right until the milk lands in the mug.
class Stage072 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_chocolateGroup);
    WIMBLY_FIELD(Ref<Object>, m_milkGroup);
    WIMBLY_FIELD(Ref<Object>, m_chocolateConnectZonePanel);
    WIMBLY_FIELD(Ref<Object>, m_milkConnectZonePanel);
    bool m_isPass = false;

    // The items are not put back: a stage is made anew for every play.
    void PrepareView() override { m_isPass = false; }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    // The finger holds a part of the item; the item slides under it.
    WIMBLY_HANDLER(OnDrag)(PointerEvent& event) {
        if (m_isPass) return;
        Object* held = event.dragged.Get();
        Object* item = held ? held->Parent() : nullptr;
        if (!item) return;
        item->SetAnchoredPosition({kit::CanvasPoint(event.position).x, item->LocalPosition().y});
        if (CheckIsInZone(*m_chocolateConnectZonePanel, *m_milkConnectZonePanel)) {
            log::Info("Connect");
            m_isPass = true;
            RestartRoutine(&Stage072::PassAnimation);
        }
    }

    // World overlap at the rectangles' own sizes, touching edges included.
    static bool CheckIsInZone(const Object& passZone, const Object& trans) {
        return kit::WorldOverlap(passZone, trans, 0.01f);
    }

private:
    // The two settle where the milk pours straight into the mug.
    Routine PassAnimation() {
        kit::MoveLocal(*m_milkGroup, Vec2(-275, 31), 0.3f, Ease::OutSine);
        kit::MoveLocal(*m_chocolateGroup, Vec2(324, -220), 0.3f, Ease::OutSine);
        co_await Seconds(0.3f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage072);

}  // namespace wimbly
