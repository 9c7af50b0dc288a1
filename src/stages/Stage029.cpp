/*
 * Tracks a dragged match and the phone's tilt, and decides from which flame reaches which wick
 * whether the stage is passed or tried again. Dragging moves the match until its tip enters a wick
 * panel, which lights that candle and hides the match. From then on FixedUpdate turns the flames
 * with the tilt and passes the fire between candles. The flags that record the candle lit by the
 * match choose the result, and a wrong one resets the play through PrepareView.
 */
#include <array>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Light two candles with one match: the match lights one wick, then tilting the phone makes the
// flames lean over onto the next wick. B is the middle candle, A and C the outer ones; lighting
// B and spreading to one side passes, lighting an outer one lets the fire run across all three.
class Stage029 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_fireOnCandleA);
    WIMBLY_FIELD(Ref<Object>, m_fireOnCandleB);
    WIMBLY_FIELD(Ref<Object>, m_fireOnCandleC);
    WIMBLY_FIELD(Ref<Object>, m_matchGroup);
    WIMBLY_FIELD(Ref<Object>, m_fireOnMatch);
    WIMBLY_OPTIONAL(Ref<Text>, m_readingText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    // Only the world position of these three panels is used, as the point where a flame touches;
    // their size plays no part.
    WIMBLY_FIELD(Ref<Object>, m_litOnFireAPanel);
    WIMBLY_FIELD(Ref<Object>, m_litOnFireBPanel);
    WIMBLY_FIELD(Ref<Object>, m_litOnFireCPanel);
    // These three are the wick areas, tested by position and size against both the match tip and
    // the flame points.
    WIMBLY_FIELD(Ref<Object>, m_ignitionOnCandleAPanel);
    WIMBLY_FIELD(Ref<Object>, m_ignitionOnCandleBPanel);
    WIMBLY_FIELD(Ref<Object>, m_ignitionOnCandleCPanel);
    // The target of the previous step, zero or negative for either side; FixedUpdate adds the
    // side's sign separately.
    float m_lastAngle = 0;
    bool m_isStagePass = false, m_isStageWrong = false;
    // Set by the match alone. It ends the dragging and lets the fire spread.
    bool m_isCandleLight = false;
    bool m_isMatchLightCandleA = false, m_isMatchLightCandleB = false;
    bool m_isMatchLightCandleC = false;

    // DelayWrong runs this again for a new try, so whatever a play changes in the flames, match
    // and flags has to be put back here.
    void PrepareView() override {
        m_fireOnCandleA->SetActive(false);
        m_fireOnCandleB->SetActive(false);
        m_fireOnCandleC->SetActive(false);
        m_matchGroup->SetActive(true);
        m_fireOnMatch->SetActive(true);
        m_isStagePass = m_isStageWrong = m_isCandleLight = false;
        m_isMatchLightCandleA = m_isMatchLightCandleB = m_isMatchLightCandleC = false;
        m_lastAngle = 0;
        for (Object* flame : Flames()) SetWorldRotation(*flame, 0);
        m_matchGroup->SetLocalPosition(Vec2(434, 480));
    }

    void StartStage() override {
        BaseStage::StartStage();
        // FireAnimation loops for as long as its flame exists, so an earlier run is stopped before
        // a new one starts.
        StopRoutine(&Stage029::FireAnimation);
        StartRoutine(&Stage029::FireAnimation, m_fireOnMatch);
    }

    void ShowExplain() override {
        SetWorldRotation(*m_fireOnCandleA, 0);
        SetWorldRotation(*m_fireOnCandleB, 0);
        SetWorldRotation(*m_fireOnCandleC, 0);
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnMatchDrag)(PointerEvent& event) {
        if (m_isCandleLight || m_isStagePass || m_isStageWrong) return;
        Object* dragged = event.dragged.Get();
        if (!dragged || !dragged->Parent()) return;
        Object& group = *dragged->Parent();
        // The bounds hold the position before this move, so a fast drag may end past them.
        Vec2 pos = group.AnchoredPosition();
        // With x at 600, a delta of 96 ends at 713.6; the next drag event first pulls it back to
        // 600 and then adds its own delta.
        if (pos.y > 800) pos.y = 800;
        if (pos.y < -850) pos.y = -850;
        if (pos.x > 600) pos.x = 600;
        if (pos.x < -500) pos.x = -500;
        group.SetAnchoredPosition(pos + event.delta * (2272.f / 1920.f));
        m_fireOnMatch->SetActive(true);

        // The tip is found by name among the group's children. Without it the match still moves
        // but lights nothing.
        const Object* tip = group.Find("Fire Panel");
        if (!tip) return;
        const Vec2 point = Vec2(tip->WorldPosition());
        LightByMatch(*m_ignitionOnCandleAPanel, point, m_fireOnCandleA, m_isMatchLightCandleA);
        LightByMatch(*m_ignitionOnCandleBPanel, point, m_fireOnCandleB, m_isMatchLightCandleB);
        LightByMatch(*m_ignitionOnCandleCPanel, point, m_fireOnCandleC, m_isMatchLightCandleC);
        if (m_isCandleLight) {
            group.SetActive(false);
            m_fireOnMatch->SetActive(false);
        }
    }

    // The lower edges belong to the rectangle, the upper ones do not.
    static bool IsMatchInIgnitionOnCandlePanel(const Object& rect, Vec2 position) {
        const Vec3 c = rect.WorldPosition();
        // Size is turned into world units at 0.01 each, with the position taken as the centre. A
        // width of 120 around x = 1 covers 0.4 up to, but not including, 1.6.
        const Vec2 half = rect.Size() * 0.5f * 0.01f;
        return c.x - half.x <= position.x && position.x < c.x + half.x &&
               c.y - half.y <= position.y && position.y < c.y + half.y;
    }
    static bool IsFireInIgnitionOnCandlePanel(const Object& rect, Vec2 position) {
        return IsMatchInIgnitionOnCandlePanel(rect, position);
    }

    void FixedUpdate() override {
        if (!m_view || !m_view->ActiveInHierarchy() || IsGameOver()) return;
        const float x = GetWorld().GetInput().Acceleration().x;
        if (x > 0.5f || x < -0.5f) {
            // Right edge down: the flames lean left, toward the raised side; and the reverse.
            const float target = x > 0.5f ? -90 * x : 90 * x;
            // The mean of this step's target and the last one's. At x = 0.6 from upright the
            // target is -54, so the flames turn 27 degrees, then 54 on the next step if the tilt
            // holds.
            const float lean = 0.5f * m_lastAngle + 0.5f * target;
            const float degrees = x > 0.5f ? -lean : lean;
            // Unlit flames turn too, so one lit later in this step already has its touching point
            // in the leaning place.
            for (Object* flame : Flames()) SetWorldRotation(*flame, degrees);
            m_lastAngle = target;
        } else {
            for (Object* flame : Flames()) SetWorldRotation(*flame, 0);
            m_lastAngle = 0;
        }

        if (m_isStagePass || m_isStageWrong || !m_isCandleLight) return;
        bool ab = false, ba = false, bc = false;
        // The order of these tests matters: B lit here is already active for the B tests below, so
        // fire from A can cross to C in a single step.
        if (Reaches(m_litOnFireAPanel, m_ignitionOnCandleBPanel, m_fireOnCandleA)) {
            Light(m_fireOnCandleB);
            ab = true;
        }
        if (Reaches(m_litOnFireBPanel, m_ignitionOnCandleAPanel, m_fireOnCandleB)) {
            Light(m_fireOnCandleA);
            ba = true;
        }
        if (Reaches(m_litOnFireCPanel, m_ignitionOnCandleBPanel, m_fireOnCandleC)) {
            // The fire runs on across B to A within the same step.
            Light(m_fireOnCandleB);
            Light(m_fireOnCandleA);
            ab = ba = true;
        }
        if (Reaches(m_litOnFireBPanel, m_ignitionOnCandleCPanel, m_fireOnCandleB)) {
            Light(m_fireOnCandleC);
            bc = true;
        }
        // One neighbour is enough when the match lit B. The spread flags are local, so both
        // crossings needed for a wrong result below must happen in the same step.
        if (m_isMatchLightCandleB && (ba || bc)) {
            m_isStagePass = true;
            RestartRoutine(&Stage029::DelayPassStage);
        }
        if (ab && bc && m_isMatchLightCandleA) {
            m_isStageWrong = true;
            RestartRoutine(&Stage029::DelayWrong);
        }
        if (ab && ba && m_isMatchLightCandleC) {
            m_isStageWrong = true;
            RestartRoutine(&Stage029::DelayWrong);
        }
    }

private:
    std::array<Object*, 4> Flames() const {
        return {m_fireOnMatch.Get(), m_fireOnCandleA.Get(), m_fireOnCandleB.Get(),
                m_fireOnCandleC.Get()};
    }

    // Sets the turn the object has in the world, whatever its parents' turns are.
    static void SetWorldRotation(Object& target, float degrees) {
        // Rotations add up along the parents: with parents at 10 and 5 degrees, a world turn of 0
        // needs a local turn of -15.
        float parents = 0;
        for (const Object* p = target.Parent(); p; p = p->Parent()) parents += p->Rotation();
        target.SetRotation(degrees - parents);
    }

    bool Reaches(const Ref<Object>& tip, const Ref<Object>& wick, const Ref<Object>& flame) const {
        // An unlit flame cannot spread fire, even when its point lies over the wick.
        return IsFireInIgnitionOnCandlePanel(*wick, Vec2(tip->WorldPosition())) &&
               flame->ActiveInHierarchy();
    }

    void Light(const Ref<Object>& flame) {
        flame->SetActive(true);
        StartRoutine(&Stage029::FireAnimation, flame);
    }

    void LightByMatch(const Object& wick, Vec2 tip, const Ref<Object>& flame, bool& litFlag) {
        if (!IsMatchInIgnitionOnCandlePanel(wick, tip)) return;
        m_isCandleLight = true;
        litFlag = true;
        Light(flame);
    }

    Routine DelayPassStage() {
        SetWorldRotation(*m_fireOnCandleA, 0);
        SetWorldRotation(*m_fireOnCandleB, 0);
        SetWorldRotation(*m_fireOnCandleC, 0);
        co_await Seconds(1);
        AnswerRight();
    }

    Routine DelayWrong() {
        Do_vibration();
        AnswerWrong();
        // Until this wait is over, m_isStageWrong blocks both the match and any further spreading.
        co_await Seconds(1);
        m_isStageWrong = false;
        PrepareView();
    }

    Routine FireAnimation(Ref<Object> flame) {
        for (;;) {
            if (!flame) co_return;
            // About half the rounds pulse the size, the others sway the flame by 5 degrees.
            if (GetWorld().RandomRange(0, 1000) >= 500) {
                ScaleTo(*flame, 1.1f, 0.1f).SetEase(Ease::OutSine);
                co_await Seconds(0.1f);
                if (!flame) co_return;
                ScaleTo(*flame, 1, 0.1f).SetEase(Ease::InSine);
            } else {
                RotateTo(*flame, flame->Rotation() + 5, 0.1f).SetEase(Ease::OutSine);
                co_await Seconds(0.1f);
                if (!flame) co_return;
                // Counted from the rotation at this moment, which FixedUpdate may have rewritten
                // during the wait.
                RotateTo(*flame, flame->Rotation() - 5, 0.1f).SetEase(Ease::OutSine);
            }
            co_await Seconds(GetWorld().RandomRange(1.f, 5.f));
        }
    }
};
WIMBLY_COMPONENT(Stage029);

}  // namespace wimbly
