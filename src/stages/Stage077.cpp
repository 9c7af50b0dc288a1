/*
 * Keeps four switch flags, looks up which bulbs they light, and passes when a bulb has been
 * dragged off and the first two bulbs show as lit. Switch presses and bulb drags may come in
 * either order, so both paths end in CheckLeftBulbOpen: one straight after the bulbs are redrawn,
 * the other once the bulb has slid away. That check reads the pictures on show rather than the
 * flags, so SetBulbLit has to run before it. m_isPass then shuts out further presses and drags
 * while DelayPass waits to answer.
 */
#include <cmath>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Four switches, three bulbs, and a wiring in which no setting lights all three. The way out is
// to pull the unlit bulb off the screen: then every bulb left is lit. There is no wrong answer.
class Stage077 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_bulb01Group);
    WIMBLY_FIELD(Ref<Object>, m_bulb02Group);
    WIMBLY_FIELD(Ref<Object>, m_bulb03Group);
    bool m_isPass = false, m_isAnimation = false, m_isDrag = false, m_isTouchSwitch = false;
    bool m_isDragBulbOut = false;
    bool m_isLeftSwitchOn = false, m_isMiddleLeftSwitchOn = false;
    bool m_isMiddleRightSwitchOn = false, m_isRightSwitchOn = false;
    Vec3 m_bulbPointerDownPosition{0};
    // Where the second and third bulbs go back to when let go before reaching the edge.
    Vec3 m_originalbulb02GroupPosition{0}, m_originalbulb03GroupPosition{0};
    int m_bulbDragOutCounter = 0;

    void PrepareView() override {
        m_isPass = m_isAnimation = m_isDrag = m_isTouchSwitch = m_isDragBulbOut = false;
        m_isLeftSwitchOn = m_isMiddleLeftSwitchOn = m_isMiddleRightSwitchOn = false;
        m_isRightSwitchOn = false;
        m_bulbPointerDownPosition = Vec3(0);
        // The current positions are taken as home, so this must run while both bulbs stand in
        // their places.
        m_originalbulb02GroupPosition = m_bulb02Group->LocalPosition();
        m_originalbulb03GroupPosition = m_bulb03Group->LocalPosition();
        m_bulbDragOutCounter = 0;
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnSwitchPointerDown)(PointerEvent& event) {
        if (m_isPass || m_isTouchSwitch) return;
        Object* picture = event.pressed.Get();
        Object* button = picture ? picture->Parent() : nullptr;
        // The pressed picture's parent is the switch. Its child 1 is the on picture and child 2
        // the off picture, hence the need for three children.
        if (!button || button->ChildCount() < 3) return;
        Object& on = *button->Child(1);
        Object& off = *button->Child(2);
        if (on.ActiveSelf()) {
            on.SetActive(false);
            off.SetActive(true);
            CheckSwitchOn(*button, false);
        } else if (off.ActiveSelf()) {
            on.SetActive(true);
            off.SetActive(false);
            CheckSwitchOn(*button, true);
        }
        // The flags are up to date by now, and the pictures must be too, since the check below
        // looks at them.
        SetBulbLit();
        if (m_isDragBulbOut && m_bulbDragOutCounter > 0) CheckLeftBulbOpen();
    }

    WIMBLY_HANDLER(OnBulbPointerDown)(PointerEvent& event) {
        if (m_isPass) return;
        Object* group = GroupOf(event);
        if (!group) return;
        // Keeps the bulb's own position, not the finger's: the drag threshold is measured from
        // here.
        m_bulbPointerDownPosition = Vec3(group->AnchoredPosition(), 0);
        StopRoutine(&Stage077::BulbScaleAnimation);
        StartRoutine(&Stage077::BulbScaleAnimation, Ref<Object>(group));
    }

    WIMBLY_HANDLER(OnBulbDrag)(PointerEvent& event) {
        if (m_isPass || m_isAnimation) return;
        Object* group = GroupOf(event);
        if (!group) return;
        const Vec2 p = GameHelper::ToCanvasPoint(event.position);
        // The finger must be more than 50 canvas units from the bulb's position at the press
        // before a drag starts.
        if (glm::distance(p, Vec2(m_bulbPointerDownPosition)) > 50 || m_isDrag) {
            // The first move past the threshold only starts the drag.
            if (!m_isDrag) {
                m_isDrag = true;
                return;
            }
            // The bulb follows the finger sideways only; its height stays as it was.
            group->SetAnchoredPosition(Vec2(p.x, group->LocalPosition().y));
        }
        CheckIsInZone(*group);
    }

    WIMBLY_HANDLER(OnBulbPointerUp)(PointerEvent& event) {
        // Cleared before the early return, so a release ends the block on dragging even when the
        // bulb has gone off.
        m_isAnimation = false;
        Object* group = GroupOf(event);
        // Once a bulb is out, a release puts nothing back; otherwise letting go would pull the
        // bulb home in the middle of its slide.
        if (!group || m_isDragBulbOut) return;
        // A name with 03 in it selects the third bulb's home, and any other name the second's.
        const bool right = group->Name().find("03") != std::string::npos;
        group->SetLocalPosition(right ? m_originalbulb03GroupPosition
                                      : m_originalbulb02GroupPosition);
    }

    // The bulbs lit for each setting of the four switches, left to right, as bits: no setting
    // lights all three.
    static void BulbsFor(bool s1, bool s2, bool s3, bool s4, bool& left, bool& middle,
                         bool& right) {
        // Seven settings give 0b110, left and middle lit with the right one dark, which is what
        // the pass check wants.
        static constexpr unsigned char kTable[16] = {0b000, 0b011, 0b110, 0b011, 0b110, 0b101,
                                                     0b110, 0b101, 0b110, 0b101, 0b110, 0b101,
                                                     0b110, 0b110, 0b010, 0b011};
        // The left switch is the highest bit. With only the second and fourth on, the index is 4 +
        // 1 = 5, and 0b101 lights the left and right bulbs.
        const int index = (s1 << 3) | (s2 << 2) | (s3 << 1) | int(s4);
        left = kTable[index] & 0b100;
        middle = kTable[index] & 0b010;
        right = kTable[index] & 0b001;
    }

private:
    static Object* GroupOf(const PointerEvent& event) {
        Object* picture = event.pressed.Get();
        return picture ? picture->Parent() : nullptr;
    }

    void CheckSwitchOn(const Object& button, bool isSwitchOn) {
        const std::string& name = button.Name();
        // The switch is known by the number in its name, so renaming these objects would cut them
        // off from their flags.
        if (name.find("01") != std::string::npos) m_isLeftSwitchOn = isSwitchOn;
        if (name.find("02") != std::string::npos) m_isMiddleLeftSwitchOn = isSwitchOn;
        if (name.find("03") != std::string::npos) m_isMiddleRightSwitchOn = isSwitchOn;
        if (name.find("04") != std::string::npos) m_isRightSwitchOn = isSwitchOn;
    }

    static void SetLit(Object& bulb, bool lit) {
        if (bulb.ChildCount() < 2) return;
        // Child 0 is the dark picture and child 1 the lit one; exactly one of them is left active.
        bulb.Child(0)->SetActive(!lit);
        bulb.Child(1)->SetActive(lit);
    }

    void SetBulbLit() {
        bool left, middle, right;
        BulbsFor(m_isLeftSwitchOn, m_isMiddleLeftSwitchOn, m_isMiddleRightSwitchOn,
                 m_isRightSwitchOn, left, middle, right);
        SetLit(*m_bulb01Group, left);
        SetLit(*m_bulb02Group, middle);
        SetLit(*m_bulb03Group, right);
    }

    static bool LitShown(const Object& bulb) {
        return bulb.ChildCount() >= 2 && bulb.Child(1)->ActiveSelf();
    }

    void CheckLeftBulbOpen() {
        // The third bulb's state is not looked at, as it is the one meant to be gone.
        if (LitShown(*m_bulb01Group) && LitShown(*m_bulb02Group) && m_bulbDragOutCounter > 0) {
            m_isPass = true;
            RestartRoutine(&Stage077::DelayPass);
        }
    }

    void CheckIsInZone(Object& group) {
        // 80 % of the way from the centre to the right edge, in canvas units.
        const float edge = 1080 * 0.5f * 0.8f * (2272.f / 1920.f);
        if (group.AnchoredPosition().x < edge) return;
        ++m_bulbDragOutCounter;
        // Stops OnBulbDrag from moving the bulb against the slide, and from counting the same
        // crossing again on the next drag event.
        m_isAnimation = true;
        m_isDragBulbOut = true;
        StartRoutine(&Stage077::BulbMoveAnmation, Ref<Object>(&group));
    }

    Routine BulbScaleAnimation(Ref<Object> group) {
        // Ending old tweens and resetting to full size lets a quick second press start from 1
        // rather than from a half-finished shrink.
        KillTweens(*group);
        group->SetScale(1);
        ScaleTo(*group, 0.95f, 0.1f).SetEase(Ease::OutSine);
        co_await Seconds(0.1f);
        // The group may have gone during the wait, so the reference is tested again before use.
        if (group) ScaleTo(*group, 1, 0.1f).SetEase(Ease::OutSine);
    }

    Routine BulbMoveAnmation(Ref<Object> group) {
        const Vec2 at = group->AnchoredPosition();
        const float half = group->Size().x / 2;
        // Half the width is added so that the whole bulb clears the 1000 mark: a bulb 200 wide
        // goes to 1100. CheckIsInZone starts this only past the right edge zone, so the slide goes
        // right.
        const float x = at.x < 0 ? -1000 - half : 1000 + half;
        MoveLocal(*group, Vec3(x, at.y, group->LocalPosition().z), 0.3f).SetEase(Ease::OutSine);
        co_await Seconds(0.3f);
        // Checked after the slide, so the pass does not begin from here until the bulb is away.
        CheckLeftBulbOpen();
    }

    Routine DelayPass() {
        co_await Seconds(1);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage077);

}  // namespace wimbly
