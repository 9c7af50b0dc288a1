#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "platform/Platform.h"

namespace wimbly {

// "Land a punch!" A boxing match seen over the shoulder of man B, the player's boxer; man A, the
// opponent, faces us and dodges every punch while he is looking at man B. He has to be made to
// look away first: a swipe across the ring of more than 200 units turns man B's head to that
// side and man A follows the look (for 1.6 s from the release), or the phone tilted to the left
// (a filtered x of -0.55 or less) slides the crowd over until the fan at the ringside comes into
// view, blowing hearts, and man A turns to her. A punch while he looks away lands and passes
// 1.85 s after the press; a punch while he looks is dodged, and 0.95 s after the press is
// wrong, after which the fight goes on.
//
// As the stage has always played: it vibrates on a landed punch whatever the player's vibration
// setting, the tilt's distraction holds while the phone is back at rest (it ends only on a tilt
// just short of the one that began it), man A's counter-punches are there but nothing starts
// them, and `m_text` is a developer read-out of the tilt, written every frame and hidden in the
// template.
class Stage130 : public BaseStage {
public:
    // Man A, the opponent.
    WIMBLY_FIELD(Ref<Object>, m_manARightPunchGroup);
    WIMBLY_FIELD(Ref<Object>, m_manARightArm);
    WIMBLY_FIELD(Ref<Image>, m_manARightFistImage);
    WIMBLY_FIELD(Ref<Object>, m_manALeftPunchGroup);
    WIMBLY_FIELD(Ref<Object>, m_manALeftArm);
    WIMBLY_FIELD(Ref<Image>, m_manALeftFistImage);
    WIMBLY_FIELD(Ref<Object>, m_manANormalFaceGroup);
    WIMBLY_FIELD(Ref<Object>, m_manAHitFaceGroup);
    WIMBLY_FIELD(Ref<Object>, m_manAFaceToRightGroup);
    WIMBLY_FIELD(Ref<Object>, m_manAFaceToLeftGroup);
    WIMBLY_FIELD(Ref<Object>, m_manARightFistGroup);
    WIMBLY_FIELD(Ref<Object>, m_manALeftFistGroup);
    WIMBLY_FIELD(Ref<Object>, m_manABody);
    // Man B, the player's boxer, seen from behind.
    WIMBLY_FIELD(Ref<Image>, m_manBHeadImage);
    WIMBLY_FIELD(Ref<Object>, m_manBFaceToRightGroup);
    WIMBLY_FIELD(Ref<Object>, m_manBFaceToLeftGroup);
    WIMBLY_FIELD(Ref<Object>, m_manBHitRightFaceGroup);
    WIMBLY_FIELD(Ref<Object>, m_manBHitLeftFaceGroup);
    WIMBLY_FIELD(Ref<Object>, m_manBRightPunchGroup);
    WIMBLY_FIELD(Ref<Object>, m_manBRightArm);
    WIMBLY_FIELD(Ref<Image>, m_manBPunchGroupRightFistImage);
    WIMBLY_FIELD(Ref<Object>, m_manBLeftPunchGroup);
    WIMBLY_FIELD(Ref<Object>, m_manBLeftArm);
    WIMBLY_FIELD(Ref<Image>, m_manBPunchGroupLeftFistImage);
    WIMBLY_FIELD(Ref<Object>, m_manBRightFistGroup);
    WIMBLY_FIELD(Ref<Image>, m_manBFistGroupRightFistImage);
    WIMBLY_FIELD(Ref<Object>, m_manBLeftFistGroup);
    WIMBLY_FIELD(Ref<Image>, m_manBFistGroupLeftFistImage);
    WIMBLY_FIELD(Ref<Object>, m_manBBody);
    // Effects and controls.
    WIMBLY_FIELD(Ref<Image>, m_punchStar);
    WIMBLY_FIELD(Ref<Button>, m_rightPunchButton);
    WIMBLY_FIELD(Ref<Button>, m_leftPunchButton);
    WIMBLY_FIELD(Ref<Text>, m_exclamationMarkText);
    WIMBLY_FIELD(Ref<Text>, m_text);
    WIMBLY_FIELD(Ref<Object>, m_rotateObject);
    WIMBLY_FIELD(Ref<Object>, m_heartGroup);
    WIMBLY_FIELD(Ref<Object>, m_headStarGroup);
    // The stars are found by their names; these four are bound and not read.
    WIMBLY_FIELD(Ref<Image>, m_headStar01Image);
    WIMBLY_FIELD(Ref<Image>, m_headStar02Image);
    WIMBLY_FIELD(Ref<Image>, m_headStar03Image);
    WIMBLY_FIELD(Ref<Image>, m_headStar04Image);

    // Canvas points of the swipe's press and of its last drag event; zero between swipes.
    Vec3 m_firstPosition{0}, m_lastPosition{0};
    static constexpr float AccelLowPass = 0.1f;
    // The filtered tilt: only x is worked out.
    Vec3 _acceleration{0}, _accelerationPrevious{0};
    float m_overSpecificDistance = 0;
    float m_headStarAnimationTime = 0;
    bool m_isTurnFaceToAnySide = false;       // man A looks away: a punch lands
    bool m_isAnimation = false;               // a punch plays: presses are ignored
    bool m_isGameStart = false;               // the tilt is watched
    bool m_isWomanBlinkEyeAnimaiton = false;  // the fan's hearts rise: the tilt distracts him

    void PrepareView() override {
        m_headStarAnimationTime = 1;
        Hide(m_manARightPunchGroup);
        Hide(m_manALeftPunchGroup);
        Hide(m_manAHitFaceGroup);
        Hide(m_manAFaceToRightGroup);
        Hide(m_manAFaceToLeftGroup);
        Show(m_manANormalFaceGroup);
        Show(m_manARightFistGroup);
        Show(m_manALeftFistGroup);
        m_manBHeadImage->GetObject().SetActive(true);
        Hide(m_manBFaceToRightGroup);
        Hide(m_manBFaceToLeftGroup);
        Hide(m_manBRightPunchGroup);
        Hide(m_manBLeftPunchGroup);
        Show(m_manBRightFistGroup);
        Show(m_manBLeftFistGroup);
        m_overSpecificDistance = 200;
        m_isTurnFaceToAnySide = m_isAnimation = m_isGameStart = false;
        m_punchStar->GetObject().SetScale(0);
        m_firstPosition = m_lastPosition = Vec3(0);
        Exclamation().SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        m_isGameStart = true;
        StartRoutine(&Stage130::ManABodyAndFistAnimation);
        StartRoutine(&Stage130::ManBBodyAnimation);
    }

    // ---- The swipe: man B looks the way the finger went, and man A follows his look ----

    WIMBLY_HANDLER(OnTouchPanelPointerDown)(PointerEvent& eventData) {
        m_firstPosition = m_lastPosition = Vec3(kit::CanvasPoint(eventData.position), 0);
    }

    WIMBLY_HANDLER(OnTouchPanelDrag)(PointerEvent& eventData) {
        m_lastPosition = Vec3(kit::CanvasPoint(eventData.position), 0);
    }

    WIMBLY_HANDLER(OnTouchPanelPointerUp)(PointerEvent&) {
        const Vec3 d = m_lastPosition - m_firstPosition;
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > m_overSpecificDistance) {
            m_manBHeadImage->GetObject().SetActive(false);
            StopRoutine(&Stage130::TurnBackHeadAnimation);
            StopRoutine(&Stage130::TurnHeadAnimation);
            const bool right = m_firstPosition.x - m_lastPosition.x < 0;
            StartRoutine(&Stage130::TurnHeadAnimation,
                         std::string(right ? "TurnRight" : "TurnLeft"));
            m_isTurnFaceToAnySide = true;
        }
        m_firstPosition = m_lastPosition = Vec3(0);
    }

    // ---- The punches ----

    WIMBLY_HANDLER(OnRightPunchButtonPointerDown)() { Punch(true); }
    WIMBLY_HANDLER(OnLeftPunchButtonPointerDown)() { Punch(false); }

    // ---- The tilt, every frame from the first ----

    void Update() override {
        _acceleration.x = Acceleration().x * AccelLowPass + _accelerationPrevious.x * 0.9f;
        _accelerationPrevious = _acceleration;
        Object& slide = *m_rotateObject;
        // The read-out as it stands before the crowd moves; the two notes below are added to it.
        const std::string readOut = ReadOut();
        m_text->SetText(readOut);
        if (IsGameOver() || !m_isGameStart) return;
        if (!(_acceleration.x < -0.45f)) return;
        Vec2 at = slide.AnchoredPosition();
        at.x = (_acceleration.x + 0.45f) * 3000;
        slide.SetAnchoredPosition(at);
        if (at.x <= -300 && !m_isWomanBlinkEyeAnimaiton) {
            m_text->SetText(readOut + "開始轉頭");
            m_isWomanBlinkEyeAnimaiton = true;
            RestartRoutine(&Stage130::WomanBlinkEyeAnimation);
            m_isTurnFaceToAnySide = true;
            Exclamation().SetLocalPosition(Vec2(200, 550));
            Exclamation().SetActive(true);
            Hide(m_manANormalFaceGroup);
            Hide(m_manAFaceToRightGroup);
            Show(m_manAFaceToLeftGroup);
        }
        if (at.x >= -220 && m_isWomanBlinkEyeAnimaiton) {
            StopRoutine(&Stage130::WomanBlinkEyeAnimation);
            m_text->SetText(readOut + "停止動畫");
            m_isTurnFaceToAnySide = false;
            Object& hearts = *m_heartGroup;
            KillTweens(hearts);
            hearts.SetLocalPosition(Vec2(-107, 71));
            hearts.SetScale(0);
            hearts.SetRotation(0);
            m_isWomanBlinkEyeAnimaiton = false;
            Exclamation().SetActive(false);
            Show(m_manANormalFaceGroup);
            Hide(m_manAFaceToRightGroup);
            Hide(m_manAFaceToLeftGroup);
        }
        if (at.x <= -425) {
            at.x = -425;
            slide.SetAnchoredPosition(at);
        }
    }

    // Man A's counter-punches: complete, though no handler starts them.
    Routine ManARightPunchAnimation() { return CounterPunch(true); }
    Routine ManALeftPunchAnimation() { return CounterPunch(false); }

private:
    static void Show(const Ref<Object>& object) { object->SetActive(true); }
    static void Hide(const Ref<Object>& object) { object->SetActive(false); }
    Object& Exclamation() const { return m_exclamationMarkText->GetObject(); }
    std::string ReadOut() const {
        return fmt::format("m_rotateObject.anchoredPosition.x = {:.1f}\n_acceleration.x {:.1f}\n",
                           m_rotateObject->AnchoredPosition().x, _acceleration.x);
    }
    // A buzz on a blow, straight from the device: this stage does not ask the player's setting.
    void Vibrate() { GetWorld().GetPlatform().device.Vibrate(0.25f); }
    void SetButtons(bool interactable) {
        m_rightPunchButton->SetInteractable(interactable);
        m_leftPunchButton->SetInteractable(interactable);
    }

    // Tweens of one coordinate of the local position, or of the y scale, taking the value they
    // start from when they start; the other coordinates stay free for other tweens.
    enum class Channel { LocalX, LocalY, ScaleY };
    static Tween TweenOne(Object& target, Channel channel, float to, float seconds,
                          Ease ease = Ease::Linear) {
        auto from = std::make_shared<float>(0);
        auto read = [channel](const Object& o) {
            return channel == Channel::LocalX   ? o.LocalPosition().x
                   : channel == Channel::LocalY ? o.LocalPosition().y
                                                : o.Scale().y;
        };
        Object* object = &target;  // the tween dies with its target
        return target.GetWorld()
            .Tweens()
            .Add(
                target, seconds, [object, from, read] { *from = read(*object); },
                [object, from, channel, to](float t) {
                    const float v = *from + (to - *from) * t;
                    if (channel == Channel::ScaleY) {
                        Vec3 s = object->Scale();
                        s.y = v;
                        object->SetScale(s);
                        return;
                    }
                    Vec3 p = object->LocalPosition();
                    (channel == Channel::LocalX ? p.x : p.y) = v;
                    object->SetLocalPosition(p);
                })
            .SetEase(ease);
    }

    void Punch(bool right) {
        if (m_isAnimation) return;
        SetButtons(false);
        m_isAnimation = true;
        StopRoutine(&Stage130::ManABodyAndFistAnimation);
        StopRoutine(&Stage130::ManBBodyAnimation);
        if (!m_isTurnFaceToAnySide) {
            StartRoutine(right ? &Stage130::ManADodgeRightPunchAnimation
                               : &Stage130::ManADodgeLeftPunchAnimation);
        } else {
            StopRoutine(&Stage130::TurnBackHeadAnimation);
            StartRoutine(right ? &Stage130::ManBRightPunchAnimation
                               : &Stage130::ManBLeftPunchAnimation);
            Hide(m_manANormalFaceGroup);
        }
    }

    // After a dodge: the fight goes on, whatever distracted him staying as it is.
    void ResetAfterDodge() {
        SetButtons(true);
        RestartRoutine(&Stage130::ManABodyAndFistAnimation);
        RestartRoutine(&Stage130::ManBBodyAnimation);
        m_isAnimation = false;
    }

    // ---- Routines ----

    Routine TurnHeadAnimation(std::string faceTo) {
        const bool right = faceTo == "TurnRight";
        m_manBFaceToRightGroup->SetActive(right);
        m_manBFaceToLeftGroup->SetActive(!right);
        co_await Seconds(0.3f);
        Exclamation().SetLocalPosition(Vec2(right ? 200 : -200, 550));
        Exclamation().SetActive(true);
        Hide(m_manANormalFaceGroup);
        m_manAFaceToLeftGroup->SetActive(right);
        m_manAFaceToRightGroup->SetActive(!right);
        RestartRoutine(&Stage130::TurnBackHeadAnimation);
    }

    Routine TurnBackHeadAnimation() {
        co_await Seconds(1);
        m_manBHeadImage->GetObject().SetActive(true);
        Hide(m_manBFaceToRightGroup);
        Hide(m_manBFaceToLeftGroup);
        co_await Seconds(0.3f);
        Exclamation().SetActive(false);
        Show(m_manANormalFaceGroup);
        Hide(m_manAFaceToRightGroup);
        Hide(m_manAFaceToLeftGroup);
        m_isTurnFaceToAnySide = false;
    }

    Routine ManABodyAndFistAnimation() {
        for (float y = 10, scaleY = 0.98f;; y = -y, scaleY = scaleY == 1 ? 0.98f : 1) {
            TweenOne(*m_manARightFistGroup, Channel::LocalY, y, 0.8f);
            TweenOne(*m_manALeftFistGroup, Channel::LocalY, y, 0.8f);
            TweenOne(*m_manABody, Channel::ScaleY, scaleY, 0.8f, Ease::InOutSine);
            co_await Seconds(0.8f + 0.5f);
        }
    }

    Routine ManBBodyAnimation() {
        Object& right = m_manBFistGroupRightFistImage->GetObject();
        Object& left = m_manBFistGroupLeftFistImage->GetObject();
        for (;;) {
            TweenOne(right, Channel::LocalY, -75, 2);
            TweenOne(left, Channel::LocalY, -75, 2);
            kit::Scale(*m_manBBody, 0.95f, 2, Ease::InOutSine);
            co_await Seconds(2 * 1.05f);
            TweenOne(right, Channel::LocalY, -45, 2);
            TweenOne(left, Channel::LocalY, -45, 2);
            kit::Scale(*m_manBBody, 1, 2, Ease::InOutSine);
            co_await Seconds(2 * 1.1f);
        }
    }

    // Man B's objects of one side, and the sign that mirrors the numbers to the left.
    struct Side {
        Object &fistGroup, &punchGroup, &arm, &punchFist, &restingFist;
        float sign;
    };
    Side ManB(bool right) const {
        if (right)
            return {*m_manBRightFistGroup,
                    *m_manBRightPunchGroup,
                    *m_manBRightArm,
                    m_manBPunchGroupRightFistImage->GetObject(),
                    m_manBFistGroupRightFistImage->GetObject(),
                    1};
        return {*m_manBLeftFistGroup,
                *m_manBLeftPunchGroup,
                *m_manBLeftArm,
                m_manBPunchGroupLeftFistImage->GetObject(),
                m_manBFistGroupLeftFistImage->GetObject(),
                -1};
    }
    void ThrowArm(const Side& side) {
        side.fistGroup.SetActive(false);
        side.punchGroup.SetActive(true);
        side.arm.SetScale(Vec3(1, 0.1f, 1));
        side.punchFist.SetLocalPosition(Vec2(19 * side.sign, 198));
    }
    static void StretchArm(const Side& side, float scaleY, float fistY, float seconds) {
        TweenOne(side.arm, Channel::ScaleY, scaleY, seconds, Ease::OutBack);
        TweenOne(side.punchFist, Channel::LocalY, fistY, seconds, Ease::OutBack);
    }

    Routine ManBRightPunchAnimation() { return PunchLands(true); }
    Routine ManBLeftPunchAnimation() { return PunchLands(false); }
    Routine ManADodgeRightPunchAnimation() { return PunchDodged(true); }
    Routine ManADodgeLeftPunchAnimation() { return PunchDodged(false); }

    Routine PunchLands(bool right) {
        const Side side = ManB(right);
        m_isGameStart = false;
        ThrowArm(side);
        StretchArm(side, 1, 647, 0.05f);
        co_await Seconds(0.05f);

        Vibrate();
        Hide(m_manANormalFaceGroup);
        Hide(m_manAFaceToLeftGroup);
        Hide(m_manAFaceToRightGroup);
        Object& hit = *m_manAHitFaceGroup;
        hit.SetActive(true);
        hit.SetRotation(0);
        kit::Turn(hit, 45 * side.sign, 0.1f, Ease::OutBounce);
        Exclamation().SetActive(false);
        Object& star = m_punchStar->GetObject();
        star.SetScale(0);
        star.SetLocalPosition(Vec2(100 * side.sign, 485));
        kit::Scale(star, 1.5f, 0.3f, Ease::OutElastic);
        StartRoutine(&Stage130::CallHeadStarAnimation);
        Hide(m_manARightFistGroup);
        Hide(m_manALeftFistGroup);
        Show(m_manARightPunchGroup);
        Show(m_manALeftPunchGroup);
        co_await Seconds(0.6f);

        kit::Scale(star, 0, 0.1f, Ease::InOutSine);
        co_await Seconds(0.1f);
        StretchArm(side, 0.1f, 198, 0.1f);
        co_await Seconds(0.1f);
        side.fistGroup.SetActive(true);
        side.punchGroup.SetActive(false);
        co_await Seconds(1);
        AnswerRight();
    }

    Routine PunchDodged(bool right) {
        const Side side = ManB(right);
        Object& body = *m_manBBody;
        KillTweens(body);
        body.SetScale(1);
        ThrowArm(side);
        side.restingFist.SetLocalPosition(Vec2(57 * side.sign, -60));
        StretchArm(side, 1, 647, 0.05f);
        Object& face = *m_manANormalFaceGroup;
        face.SetRotation(0);
        face.SetLocalPosition(Vec2(0, 0));
        kit::Turn(face, 25 * side.sign, 0.05f, Ease::InOutSine);
        kit::MoveLocal(face, Vec2(-40 * side.sign, 0), 0.05f, Ease::InOutSine);
        co_await Seconds(0.8f);

        StretchArm(side, 0.1f, 198, 0.05f);
        co_await Seconds(0.05f);
        kit::Turn(face, -25 * side.sign, 0.1f, Ease::InOutSine);
        kit::MoveLocal(face, Vec2(0, 0), 0.1f, Ease::InOutSine);
        co_await Seconds(0.1f);

        side.fistGroup.SetActive(true);
        side.punchGroup.SetActive(false);
        side.arm.SetScale(Vec3(1, 0.1f, 1));
        side.punchFist.SetLocalPosition(Vec2(19 * side.sign, 198));
        AnswerWrong([this] { ResetAfterDodge(); });
    }

    Routine CallHeadStarAnimation() {
        for (int i = 1; i <= 4; ++i) {
            if (Object* star = m_headStarGroup->Find(fmt::format("Head Star {} Image", i)))
                StartRoutine(&Stage130::HeadStarAnimation, Ref<Object>(star));
            co_await Seconds(m_headStarAnimationTime * 0.5f);
        }
    }

    // One dizzy star swinging round man A's head: to the left in front, larger and lower, and to
    // the right behind, smaller and higher.
    Routine HeadStarAnimation(Ref<Object> star) {
        const float T = m_headStarAnimationTime;
        if (!star) co_return;
        star->SetActive(true);
        for (float x = -150, y = -20, scale = 1.2f;;
             x = -x, y = -y, scale = scale > 1 ? 0.8f : 1.2f) {
            if (!star) co_return;
            Object& s = *star;
            TweenOne(s, Channel::LocalX, x, T, Ease::InOutSine);
            TweenOne(s, Channel::LocalY, y, T / 2, Ease::InOutSine);
            TweenOne(s, Channel::LocalY, 0, T / 2, Ease::InOutSine).SetDelay(T / 2);
            kit::Scale(s, scale, T / 2, Ease::InOutSine);
            kit::Scale(s, 1, T / 2, Ease::InOutSine).SetDelay(T / 2);
            co_await Seconds(T);
        }
    }

    Routine WomanBlinkEyeAnimation() {
        Object& hearts = *m_heartGroup;
        hearts.SetLocalPosition(Vec2(-107, 71));
        hearts.SetScale(0);
        for (;;) {
            kit::MoveLocal(hearts, Vec2(-281, 264), 1.5f, Ease::InOutSine);
            kit::Turn(hearts, 5, 0.3f, Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            kit::Scale(hearts, 1, 1.5f, Ease::OutBack);
            co_await Seconds(1.5f);
            KillTweens(hearts);
            hearts.SetLocalPosition(Vec2(-107, 71));
            hearts.SetScale(0);
            hearts.SetRotation(0);
            co_await Seconds(0.3f);
        }
    }

    Routine CounterPunch(bool right) {
        // Man B raises the guard on the side the blow comes from.
        Object& guard =
            (right ? m_manBFistGroupLeftFistImage : m_manBFistGroupRightFistImage)->GetObject();
        const float sign = right ? 1 : -1;
        Object& fistGroup = right ? *m_manARightFistGroup : *m_manALeftFistGroup;
        Object& punchGroup = right ? *m_manARightPunchGroup : *m_manALeftPunchGroup;
        Object& arm = right ? *m_manARightArm : *m_manALeftArm;
        Object& fist = (right ? m_manARightFistImage : m_manALeftFistImage)->GetObject();
        Object& hitFace = right ? *m_manBHitLeftFaceGroup : *m_manBHitRightFaceGroup;

        guard.SetLocalPosition(Vec2(-57 * sign, -60));
        TweenOne(guard, Channel::LocalY, 28, 0.05f, Ease::InOutSine);
        co_await Seconds(0.05f);
        fistGroup.SetActive(false);
        punchGroup.SetActive(true);
        arm.SetScale(Vec3(1, 0.1f, 1));
        fist.SetLocalPosition(Vec2(0, -97.3f));
        TweenOne(arm, Channel::ScaleY, 1, 0.05f, Ease::OutBack);
        TweenOne(fist, Channel::LocalY, -367, 0.05f, Ease::OutBack);
        co_await Seconds(0.05f);

        Vibrate();
        m_manBHeadImage->GetObject().SetActive(false);
        hitFace.SetActive(true);
        hitFace.SetRotation(0);
        kit::Turn(hitFace, 45 * sign, 0.1f, Ease::InOutSine);
        Object& star = m_punchStar->GetObject();
        star.SetScale(0);
        star.SetLocalPosition(Vec2(-100 * sign, -85));
        kit::Scale(star, 1.5f, 0.3f, Ease::OutElastic);
        co_await Seconds(0.6f);
        kit::Scale(star, 0, 0.1f, Ease::InOutSine);
        co_await Seconds(0.1f);
        TweenOne(arm, Channel::ScaleY, 0.1f, 0.1f, Ease::OutBack);
        TweenOne(fist, Channel::LocalY, -97.3f, 0.1f, Ease::OutBack);
        co_await Seconds(0.1f);
        fistGroup.SetActive(true);
        punchGroup.SetActive(false);
        co_await Seconds(0.1f);
        m_manBHeadImage->GetObject().SetActive(true);
        hitFace.SetActive(false);
        co_await Seconds(0.1f);
        guard.SetLocalPosition(Vec2(-57 * sign, -60));
        StartRoutine(&Stage130::ManABodyAndFistAnimation);
        AnswerWrong([this] {
            SetButtons(true);
            m_isAnimation = false;
        });
    }
};

}  // namespace wimbly
