#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// Something is missing from this clock!
//   Tempting: hunt the room for a lost hand, or tap the clock; nothing comes of it.
//   Trick: the question's "!" is a stroke with a round end, just like a clock hand.
//   Clue: Look for a thin stroke with a dot at its end. You have read one already.
//   Solution: drag the "!" from the question onto the middle of the clock.
// While the "!" is over the clock its long hand darkens; in the middle of the clock the "!"
// becomes the hour hand, the ticking stops and the stage passes. There is no wrong answer.
class Stage065 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_exclamationMarkGroup);
    WIMBLY_FIELD(Ref<Object>, m_secondHandGroup);
    WIMBLY_FIELD(Ref<Image>, m_longHandImage);
    WIMBLY_FIELD(Ref<Object>, m_zonePanel);
    WIMBLY_FIELD(Ref<Object>, m_changeColorPanel);
    bool m_canTouch = true;
    Vec2 m_originalExclamationMarkPosition{0};

    void PrepareView() override {
        m_canTouch = true;
        Object& mark = *m_exclamationMarkGroup;
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos)
            mark.SetLocalPosition(Vec2(-213, 808));
        m_originalExclamationMarkPosition = Vec2(mark.LocalPosition());
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage065::ShortHandAnimation);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnBeginDragObject)(PointerEvent& eventData) {
        if (!m_canTouch) return;
        if (Object* group = GroupOf(eventData))
            group->SetAnchoredPosition(group->AnchoredPosition() + Vec2(0, 100));
    }

    WIMBLY_HANDLER(OnDragObject)(PointerEvent& eventData) {
        if (!m_canTouch) return;
        Object* group = GroupOf(eventData);
        if (!group) return;
        kit::CanvasDrag(*group, eventData);
        const bool over = CheckIsInChangeColorZone(*m_changeColorPanel, *group);
        ColourLongHand(over ? "344D5A" : "EEEEEE");
        if (IsInTheZone(*m_zonePanel, InParentOf(*m_zonePanel, *m_exclamationMarkGroup))) {
            m_canTouch = false;
            StopRoutine(&Stage065::ShortHandAnimation);
            RestartRoutine(&Stage065::DelayPass);
        }
    }

    // Bound to the end of the drag: a release without a drag has moved nothing.
    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& eventData) {
        if (!m_canTouch) return;
        Object* group = GroupOf(eventData);
        if (!group || group->Name().find("Exclamation Mark Group") == std::string::npos) return;
        group->SetLocalPosition(m_originalExclamationMarkPosition);
        ColourLongHand("EEEEEE");
    }

    // Canvas overlap of the zone and the object, rectangles centred on their positions and
    // sized without their scales, the object's position taken in the zone's parent: the "!"
    // lies under the holder that keeps it on the question.
    static bool CheckIsInChangeColorZone(const Object& passZone, const Object& trans) {
        const Vec2 zone = passZone.AnchoredPosition(), zoneHalf = passZone.Size() / 2.f;
        const Vec2 at = InParentOf(passZone, trans), half = trans.Size() / 2.f;
        return zone.x - zoneHalf.x <= at.x + half.x && zone.x + zoneHalf.x >= at.x - half.x &&
               zone.y - zoneHalf.y <= at.y + half.y && zone.y + zoneHalf.y >= at.y - half.y;
    }

    // The half-open point test, the point in the panel's parent's units.
    static bool IsInTheZone(const Object& panel, Vec2 pos) {
        return kit::HalfOpenContains(panel, pos);
    }

private:
    // Where `object` stands in the units of `frame`'s parent.
    static Vec2 InParentOf(const Object& frame, const Object& object) {
        return frame.Parent()->LocalToWorld().Inverse() * Vec2(object.WorldPosition());
    }

    // The "!" is moved as a group, through its child that takes the finger.
    static Object* GroupOf(const PointerEvent& eventData) {
        Object* dragged = eventData.dragged.Get();
        return dragged ? dragged->Parent() : nullptr;
    }

    void ColourLongHand(std::string_view hex) {
        const Color colour = ZuGameUtil::HexToColor(hex).value();
        m_longHandImage->SetColor(colour);
        if (Object* pointer = m_longHandImage->GetObject().Find("Pointer Image")) {
            if (auto* image = pointer->Get<Image>()) image->SetColor(colour);
        }
    }

    Routine ShortHandAnimation() {
        for (;;) {
            kit::Turn(*m_secondHandGroup, -1, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
        }
    }

    Routine DelayPass() {
        Object& mark = *m_exclamationMarkGroup;
        // (0, 155) of the view, in the units of the group's own parent.
        const Vec2 onClock =
            mark.Parent()->LocalToWorld().Inverse() * (m_view->LocalToWorld() * Vec2(0, 155));
        kit::MoveLocal(mark, onClock, 0.2f, Ease::OutSine);
        co_await Seconds(0.2f);
        kit::Scale(mark, Vec3(1), 0.2f, Ease::OutSine);
        co_await Seconds(1);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage065);

}  // namespace wimbly
