/*
 * Drag events carry items to the box, and an item that touches the zone shrinks away inside it;
 * the fourth to finish passes the stage. StartStage runs the opening, which unfolds the lid, fades
 * in the question and, if nothing has been dragged by then, starts the hand and later the box's
 * idle hop. OnObjectDrag ends those hints and passes an accepted item to PlayObjectInBoxAnimation,
 * which keeps the count. Separate flags for four named items lead to a timed hint instead: the
 * speech picture, then the arrow.
 */
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// The teaser: put four things in the box. Anything that can be dragged counts, the question
// included, and nothing is ever wrong. A hand shows the move until the player drags something.
class Stage017 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_boxGroup);
    WIMBLY_FIELD(Ref<Object>, m_boxRangePanel);
    WIMBLY_FIELD(Ref<Object>, m_boxImage);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Object>, m_lidRight);
    WIMBLY_FIELD(Ref<Object>, m_lidLeft);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Image>, m_speechImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);
    WIMBLY_FIELD(Ref<Text>, m_stageText);
    // Goes up when an item has finished shrinking, not when it enters the zone, and alone decides
    // the pass.
    int m_objectCount = 0;
    bool m_isDockInBox = false, m_isCarInBox = false, m_isBallInBox = false;
    bool m_isRoachInBox = false, m_isFirstDelay = false, m_isSecondDelay = false;
    // Stays true from the first accepted drag until PrepareView, so it means that the player has
    // dragged something, not that an item is moving now.
    bool m_isItemMoving = false;

    void PrepareView() override {
        m_objectCount = 0;
        m_isDockInBox = m_isCarInBox = m_isBallInBox = m_isRoachInBox = false;
        m_isFirstDelay = m_isSecondDelay = m_isItemMoving = false;
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage017::LidAnimaiton);
    }

    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& event) {
        Object* item = event.dragged.Get();
        // Items in the box, or on their way in, stay there.
        if (!item || item->Scale() != Vec3(1)) return;
        item->SetAnchoredPosition(GameHelper::ToCanvasPoint(event.position));
        StopRoutine(&Stage017::BoxStandbyAnimaiton);
        StopRoutine(&Stage017::ShowSolutionText);
        StopRoutine(&Stage017::StageTextAnimation);
        StopRoutine(&Stage017::HandAnimation);
        m_isItemMoving = true;
        m_handGroup->SetActive(false);
        const std::string& name = item->Name();
        if (name.find("Question Text") != std::string::npos) {
            StopRoutine(&Stage017::ArrowAnimation);
            m_arrowImage->SetFillAmount(0);
        }
        m_speechImage->GetObject().SetActive(false);
        if (CheckIsInZone(*m_boxRangePanel, *item)) {
            // The names only set the hint flags: an item that matches none of them is still taken
            // and counted.
            if (name.find("Dock") != std::string::npos)
                m_isDockInBox = true;
            else if (name.find("Car") != std::string::npos)
                m_isCarInBox = true;
            else if (name.find("Ball") != std::string::npos)
                m_isBallInBox = true;
            else if (name.find("Roach") != std::string::npos)
                m_isRoachInBox = true;
            // Any scale but 1 makes the guard at the top refuse this item's next drag event;
            // without this line the item could be taken and counted twice before the shrink
            // begins.
            item->SetScale(0.95f);
            // Started rather than restarted, so that a second item can go in while the first is
            // still shrinking and both are counted.
            StartRoutine(&Stage017::PlayObjectInBoxAnimation, Ref<Object>(item));
            RestartRoutine(&Stage017::BoxAnimation);
        }
        if (m_isDockInBox && m_isCarInBox && m_isBallInBox && m_isRoachInBox && !m_isFirstDelay) {
            m_isFirstDelay = true;
            RestartRoutine(&Stage017::ShowSolutionText);
        }
    }

    // Touching edges count, so an item that brushes the zone is taken.
    static bool CheckIsInZone(const Object& passZone, const Object& trans) {
        // Each anchored position is taken as the centre of its rectangle, and both must be
        // measured in the same space. A zone at x 0, 200 wide, and an item at x 150, 100 wide,
        // meet at 100, so x passes; y must pass too.
        const Vec2 p = passZone.AnchoredPosition(), s = passZone.Size();
        const Vec2 q = trans.AnchoredPosition(), t = trans.Size();
        return p.x - s.x / 2 <= q.x + t.x / 2 && p.x + s.x / 2 >= q.x - t.x / 2 &&
               p.y - s.y / 2 <= q.y + t.y / 2 && p.y + s.y / 2 >= q.y - t.y / 2;
    }

private:
    static void Turn(Object& target, float by, float seconds) {
        RotateTo(target, target.Rotation() + by, seconds).SetEase(Ease::InSine);
    }

    Routine LidAnimaiton() {
        // Positive turns are counter-clockwise: the right flap folds clockwise, out to the right.
        Turn(*m_lidRight, -220, 0.3f);
        Turn(*m_lidLeft, 220, 0.3f);
        co_await Seconds(0.8f);
        FadeTo(m_stageText->GetObject(), 1, 1).SetEase(Ease::OutSine);
        co_await Seconds(1);
        // OnObjectDrag can stop only hints that already run, so each one is checked again before
        // its start, the hand at 1.8 s and the hop at 5.8 s.
        if (!m_isItemMoving) RestartRoutine(&Stage017::HandAnimation);
        co_await Seconds(4);
        if (!m_isItemMoving) RestartRoutine(&Stage017::BoxStandbyAnimaiton);
    }

    Routine HandAnimation() {
        Object& hand = *m_handGroup;
        hand.SetActive(true);
        m_handImage->GetObject().SetActive(false);
        m_handPressImage->GetObject().SetActive(true);
        co_await Seconds(0.3f);
        for (;;) {
            MoveAnchored(hand, Vec2(55, 87), 1).SetEase(Ease::OutSine);
            co_await Seconds(1.3f);
            m_handImage->GetObject().SetActive(true);
            m_handPressImage->GetObject().SetActive(false);
            co_await Seconds(0.3f);
            hand.SetAnchoredPosition(Vec2(-157, -371));
            co_await Seconds(0.3f);
            m_handImage->GetObject().SetActive(false);
            m_handPressImage->GetObject().SetActive(true);
            co_await Seconds(0.3f);
        }
    }

    Routine BoxStandbyAnimaiton() {
        Object& box = *m_boxGroup;
        for (;;) {
            MoveAnchoredY(box, box.AnchoredPosition().y + 10, 0.05f).SetEase(Ease::OutSine);
            co_await Seconds(0.05f);
            MoveAnchoredY(box, box.AnchoredPosition().y - 10, 0.05f).SetEase(Ease::InSine);
            co_await Seconds(4);
        }
    }

    Routine BoxAnimation() {
        KillTweens(*m_boxGroup);
        KillTweens(*m_lidLeft);
        KillTweens(*m_lidRight);
        m_boxGroup->SetScale(1);
        m_lidLeft->SetRotation(220);
        // 140 is the same angle as -220, where the opening turn leaves a flap that began at 0.
        // Fixed angles come first because Turn adds to the current one, and an interrupted run
        // would otherwise leave the lid askew.
        m_lidRight->SetRotation(140);
        Turn(*m_lidRight, 40, 0.1f);
        Turn(*m_lidLeft, -40, 0.1f);
        ScaleTo(*m_boxGroup, 1.2f, 0.1f).SetEase(Ease::InSine);
        co_await Seconds(0.1f);
        Turn(*m_lidRight, -40, 0.1f);
        Turn(*m_lidLeft, 40, 0.1f);
        ScaleTo(*m_boxGroup, 1, 0.1f).SetEase(Ease::InSine);
        co_await EndOfFrame();
    }

    Routine PlayObjectInBoxAnimation(Ref<Object> item) {
        MoveAnchored(*item, Vec2(21, 217), 0.2f).SetEase(Ease::Linear);
        ScaleTo(*item, Vec3(0), 0.2f).SetEase(Ease::Linear);
        co_await Seconds(0.2f);
        // Testing for exactly 4 answers once: a fifth item still shrinking takes the count to 5
        // and does nothing more.
        if (++m_objectCount == 4) AnswerRight();
    }

    // The speech shows from 3 s to 18 s after the start, then the arrow takes over; a drag before
    // that cancels the rest.
    Routine ShowSolutionText() {
        co_await Seconds(3);
        m_speechImage->GetObject().SetActive(true);
        co_await Seconds(5);
        co_await Seconds(10);
        m_isSecondDelay = true;
        m_speechImage->GetObject().SetActive(false);
        RestartRoutine(&Stage017::ArrowAnimation);
    }

    Routine ArrowAnimation() {
        for (;;) {
            // Filled by frames, not by time: from 0, steps of 0.03 need 34 frames to reach 1. The
            // outer loop has no end of its own, and in OnObjectDrag only dragging the question
            // stops it.
            while (m_arrowImage->FillAmount() < 1) {
                m_arrowImage->SetFillAmount(m_arrowImage->FillAmount() + 0.03f);
                co_await NextFrame();
            }
            co_await Seconds(1.5f);
            m_arrowImage->SetFillAmount(0);
            co_await Seconds(0.1f);
        }
    }

    Routine StageTextAnimation() {
        Object& text = m_stageText->GetObject();
        while (!m_isSecondDelay) {
            co_await Seconds(2);
            MoveAnchoredY(text, text.AnchoredPosition().y + 30, 0.1f).SetEase(Ease::InSine);
            co_await Seconds(0.1f);
            MoveAnchoredY(text, text.AnchoredPosition().y - 30, 0.1f).SetEase(Ease::InSine);
        }
    }
};
WIMBLY_COMPONENT(Stage017);

}  // namespace wimbly
