#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// Get every elephant off the screen!
//   Tempting: scare it off with the mouse, or lure it with the peanuts. Touching either while the
//   elephant is still here is wrong.
//   Trick: push the elephant sideways until it goes; then the question still holds an elephant,
//   the word, and it goes the same way.
//   Clue: Push, don't lure. And count the elephants: pictures are not the only kind.
//   Solution: push the elephant off the side of the screen, then push the word "elephant" off too.
// Each flies out once pushed far enough; once both are out the explanation shows and the stage
// passes.
class Stage022 : public BaseStage {
public:
    enum class AnimationDirection { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    WIMBLY_FIELD(Ref<Image>, m_elephantImage);
    WIMBLY_FIELD(Ref<Text>, m_questionLeftText);
    WIMBLY_FIELD(Ref<Text>, m_questionRightText);
    WIMBLY_FIELD(Ref<Text>, m_elephantWordText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    AnimationDirection m_direction = AnimationDirection::None;
    bool m_isElephantPass = false;
    bool m_isElephantWordPass = false;

    void PrepareView() override {
        m_direction = AnimationDirection::None;
        m_isElephantPass = false;
        m_isElephantWordPass = false;
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos) {
            SetLocalX(m_questionLeftText->GetObject(), -251);
            SetLocalX(m_questionRightText->GetObject(), 211);
            SetLocalX(m_elephantWordText->GetObject(), -84);
        }
    }

    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& eventData) {
        Object* dragged = eventData.dragged.Get();
        if (!dragged || (m_isElephantPass && m_isElephantWordPass)) return;
        const std::string_view name = dragged->Name();
        const bool picture = name.find("Elephant Image") != std::string_view::npos;
        const bool word = name.find("Elephant Word Text") != std::string_view::npos;
        if ((picture && m_isElephantPass) || (word && m_isElephantWordPass)) return;
        kit::CanvasDrag(*dragged, eventData, {.axes = kit::Axes::X});
        if (!picture && !word) return;
        // Past 0.4 of the screen's width in pixels, taken as canvas units.
        const float x = dragged->AnchoredPosition().x;
        if (!kit::AtEdge(x)) return;
        m_direction = x < 0 ? AnimationDirection::Left : AnimationDirection::Right;
        StartRoutine(&Stage022::MoveAnimation, Ref<Object>(dragged));
        (picture ? m_isElephantPass : m_isElephantWordPass) = true;
    }

    // Both the press and the release of another picture count, while the elephant is here.
    WIMBLY_HANDLER(OnPointerDownImage)(PointerEvent& eventData) {
        if (!m_isElephantPass) AnswerWrong(eventData);
    }
    WIMBLY_HANDLER(OnPointerUpImage)(PointerEvent& eventData) {
        if (!m_isElephantPass) AnswerWrong(eventData);
    }

private:
    static void SetLocalX(Object& object, float x) {
        object.SetLocalPosition(Vec3(x, object.LocalPosition().y, 0));
    }

    Routine MoveAnimation(Ref<Object> target) {
        if (Object* object = target.Get()) {
            const float x = m_direction == AnimationDirection::Left ? -1289.f : 1289.f;
            kit::MoveLocal(*object, Vec2(x, object->LocalPosition().y), 1, Ease::InSine);
        }
        co_await Seconds(1.5f);
        if (!m_isElephantPass || !m_isElephantWordPass) co_return;
        kit::Fade(m_explainText->GetObject(), 1, 0.5f, Ease::InOutSine);
        co_await Seconds(1.5f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage022);

}  // namespace wimbly
