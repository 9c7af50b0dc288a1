#include "base/Color.h"
#include "base/Math.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Pot both balls!" A pool table with the cue ball, a red ball and a blue one.
//   tempting  tap a ball, watch it go in, and believe the big cross and its Retry button: the
//             game says you failed, so you start again, and again.
//   trick     the failure screen is only a picture lying on the table. Push it aside and the
//             other ball is still there to pot.
//   clue      "Who says it's over? Look under it."
//   solution  pot one ball, drag the cross away, tap the other ball.
// A tap on a ball plays a scripted shot that pots it. Right after the first, the fail overlay
// covers the table; Retry starts the table over, while a drag of more than 200 units on the
// overlay dims it and then carries it along. With both balls potted the answer is right. There
// is no wrong answer.
class Stage120 : public BaseStage {
public:
    enum class PlayPoolType {
        None = 0,
        ClickRedButtonFirst = 1,
        ClickBlueButtonFirst = 2,
        ThenClickRedButton = 3,
        ThenClickBlueButton = 4,
    };

    WIMBLY_FIELD(Ref<Object>, m_crossGroup);
    WIMBLY_FIELD(Ref<Image>, m_blueBallImage);
    WIMBLY_FIELD(Ref<Image>, m_redBallImage);
    WIMBLY_FIELD(Ref<Image>, m_cueBallImage);
    WIMBLY_FIELD(Ref<Image>, m_cueStickImage);
    WIMBLY_FIELD(Ref<Image>, m_crossImage);
    WIMBLY_FIELD(Ref<Image>, m_crossBGImage);
    WIMBLY_FIELD(Ref<Image>, m_retryButton);

    int m_pointerId = -1;
    Vec3 m_buttonPointer02FirstPosition{0};
    bool m_isAnimation = false;
    bool m_isPass = false;
    bool m_isDrag = false;
    PlayPoolType m_playPoolType = PlayPoolType::None;

    void PrepareView() override {
        m_isAnimation = false;
        m_isPass = false;
        ResetValue();
    }

    void ResetValue() {
        m_playPoolType = PlayPoolType::None;
        m_isDrag = false;
        m_buttonPointer02FirstPosition = Vec3(0);
        m_pointerId = -1;
        m_crossImage->SetColor(Hex("FFFFFFFF"));
        m_crossBGImage->SetColor(Hex("2C2C2CCC"));
        m_retryButton->SetColor(Hex("FFFFFFFF"));
        Obj(m_retryButton).SetScale(1);
        Obj(m_blueBallImage).SetLocalPosition(Vec3(-256, 0, 0));
        Obj(m_redBallImage).SetLocalPosition(Vec3(-256, 239, 0));
        Obj(m_cueBallImage).SetLocalPosition(Vec3(0, 0, 0));
        Obj(m_blueBallImage).SetActive(true);
        Obj(m_redBallImage).SetActive(true);
        Object& stick = Obj(m_cueStickImage);
        stick.SetLocalPosition(Vec3(0));
        stick.SetRotation(0);
        stick.SetActive(false);
        m_crossGroup->SetActive(false);
        m_crossGroup->SetLocalPosition(Vec3(0));
        Obj(m_crossImage).SetLocalPosition(Vec3(0));
        Obj(m_crossImage).SetActive(false);
        m_crossBGImage->SetAlpha(0);
        Obj(m_retryButton).SetActive(false);
        Obj(m_retryButton).SetScale(1);
    }

    WIMBLY_HANDLER(OnRedBallPointerDown)() {
        if (m_isPass || m_isAnimation) return;
        if (m_playPoolType == PlayPoolType::ClickBlueButtonFirst) {
            m_playPoolType = PlayPoolType::ThenClickRedButton;
            HideOverlay();
        } else if (m_playPoolType == PlayPoolType::None) {
            m_playPoolType = PlayPoolType::ClickRedButtonFirst;
        } else {
            return;
        }
        StartRoutine(&Stage120::PlayPoolAnimation);
    }

    WIMBLY_HANDLER(OnBlueBallPointerDown)() {
        if (m_isPass || m_isAnimation) return;
        if (m_playPoolType == PlayPoolType::ClickRedButtonFirst) {
            m_playPoolType = PlayPoolType::ThenClickBlueButton;
            HideOverlay();
        } else if (m_playPoolType == PlayPoolType::None) {
            m_playPoolType = PlayPoolType::ClickBlueButtonFirst;
        } else {
            return;
        }
        StartRoutine(&Stage120::PlayPoolAnimation);
    }

    // The button sinks, and a moment later the table is as it was. Both the press tween and the
    // call after it belong to the stage's objects, so leaving meanwhile resets nothing.
    WIMBLY_HANDLER(OnRetryButtonPointerDown)() {
        if (m_isPass || m_isAnimation) return;
        m_isAnimation = true;
        kit::Scale(Obj(m_retryButton), 0.9f, 0.1f, Ease::InOutSine).OnComplete([this] {
            Delay(0.2f, [this] {
                m_isAnimation = false;
                ResetValue();
            });
        });
    }

    // The first finger down owns the drag; the others are ignored until it lifts.
    WIMBLY_HANDLER(OnObjectPointerDown)(PointerEvent& eventData) {
        if (m_pointerId == -1) m_pointerId = eventData.pointerId;
        if (eventData.pointerId != m_pointerId) return;
        m_buttonPointer02FirstPosition = Vec3(kit::CanvasPoint(eventData.position), 0);
    }

    WIMBLY_HANDLER(OnObjectPointerUp)(PointerEvent& eventData) {
        if (eventData.pointerId == m_pointerId) m_pointerId = -1;
    }

    // The overlay stays put until the finger is 200 units from where it pressed; then it dims,
    // once, and from there on follows the finger.
    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& eventData) {
        if (m_isPass || m_isAnimation || eventData.pointerId != m_pointerId) return;
        const Vec2 at = kit::CanvasPoint(eventData.position);
        if (!m_isDrag && glm::distance(at, Vec2(m_buttonPointer02FirstPosition)) > 200) {
            m_isDrag = true;
            for (Image* image : {m_crossImage.Get(), m_crossBGImage.Get(), m_retryButton.Get()})
                image->SetColor(image->GetColor() * 0.5f);
        }
        if (m_isDrag && eventData.dragged) kit::CanvasDrag(*eventData.dragged, eventData);
    }

    // The edge test, kept for the table's layout; nothing calls it.
    bool CheckIsInZone(const Object& rect) const { return kit::AtEdge(rect.AnchoredPosition().x); }

private:
    static Object& Obj(const Ref<Image>& image) { return image->GetObject(); }
    static Color Hex(const char* text) { return ZuGameUtil::HexToColor(text).value_or(Color{}); }

    void HideOverlay() {
        m_crossGroup->SetActive(false);
        Obj(m_retryButton).SetActive(false);
    }

    // The stick's moves ease in and out, the balls' moves ease out.
    static void Stick(Object& stick, Vec2 to, float seconds) {
        kit::MoveLocal(stick, to, seconds, Ease::InOutSine);
    }
    static void Ball(Object& ball, Vec2 to, float seconds) {
        kit::MoveLocal(ball, to, seconds, Ease::OutSine);
    }
    static void ShowStick(Object& stick, Vec2 at, float degrees) {
        stick.SetActive(true);
        stick.SetLocalPosition(Vec3(at, 0));
        stick.SetRotation(degrees);
    }

    // One shot: the stick draws back, strikes, the cue ball runs to the ball and the ball drops.
    struct Shot {
        Vec2 stickAt;
        float stickTurn;
        Vec2 drawBack, strike;
        float drawSeconds;
        Vec2 cueToBall, cueAfter, ballToPocket;
    };

    Routine PlayShot(Shot shot, bool hideStick) {
        Object& stick = Obj(m_cueStickImage);
        Object& cue = Obj(m_cueBallImage);
        const bool red = m_playPoolType == PlayPoolType::ClickRedButtonFirst ||
                         m_playPoolType == PlayPoolType::ThenClickRedButton;
        Object& ball = red ? Obj(m_redBallImage) : Obj(m_blueBallImage);
        ShowStick(stick, shot.stickAt, shot.stickTurn);
        Stick(stick, shot.drawBack, shot.drawSeconds);
        co_await Seconds(shot.drawSeconds);
        Stick(stick, shot.strike, 0.1f);
        co_await Seconds(0.1f);
        Ball(cue, shot.cueToBall, 0.2f);
        co_await Seconds(0.2f);
        Ball(cue, shot.cueAfter, 0.3f);
        Ball(ball, shot.ballToPocket, 0.3f);
        co_await Seconds(0.3f);
        if (hideStick) stick.SetActive(false);
        ball.SetActive(false);
    }

    Routine PlayPoolAnimation() {
        m_isAnimation = true;
        switch (m_playPoolType) {
            case PlayPoolType::ClickRedButtonFirst:
                co_await PlayShot({{370, -369},
                                   45,
                                   {433, -430},
                                   {291, -293},
                                   0.1f,
                                   {-216, 277},
                                   {-125, 384},
                                   {-421, 420}},
                                  false);
                break;
            case PlayPoolType::ClickBlueButtonFirst:
                co_await PlayShot(
                    {{610, 0}, 90, {750, 0}, {409, 0}, 0.1f, {-203, 0}, {-216, 0}, {-474.5f, 0}},
                    false);
                break;
            case PlayPoolType::ThenClickRedButton:
                co_await PlayShot({{-216, -551},
                                   0,
                                   {-216, -651},
                                   {-216, -406},
                                   0.3f,
                                   {-216, 285},
                                   {-176, 317},
                                   {-421, 420}},
                                  true);
                co_await Seconds(0.3f);
                break;
            case PlayPoolType::ThenClickBlueButton:
                co_await PlayShot({{-27, 907},
                                   169,
                                   {1.6f, 1051.7f},
                                   {-51.2f, 783.4f},
                                   0.3f,
                                   {-205, 17},
                                   {-160, 37},
                                   {-419, -421}},
                                  true);
                co_await Seconds(0.3f);
                break;
            case PlayPoolType::None: break;
        }
        if (m_playPoolType == PlayPoolType::ClickRedButtonFirst ||
            m_playPoolType == PlayPoolType::ClickBlueButtonFirst)
            co_await FakeFail();
        m_isAnimation = false;
        if (Obj(m_redBallImage).ActiveSelf() || Obj(m_blueBallImage).ActiveSelf()) co_return;
        m_isPass = true;
        co_await Seconds(0.2f);
        AnswerRight();
    }

    // The cross pops up over a darkening table, with its Retry button.
    Routine FakeFail() {
        Obj(m_cueStickImage).SetActive(false);
        Obj(m_retryButton).SetActive(true);
        m_crossGroup->SetActive(true);
        Object& cross = Obj(m_crossImage);
        cross.SetActive(true);
        cross.SetScale(0);
        m_crossBGImage->SetAlpha(0);
        kit::Scale(cross, 1.1f, 0.1f, Ease::OutSine);
        kit::Fade(Obj(m_crossBGImage), 0.8f, 0.2f, Ease::OutSine);
        co_await Seconds(0.1f);
        kit::Scale(cross, 1, 0.05f, Ease::InSine);
        co_await Seconds(0.3f);
    }
};
WIMBLY_COMPONENT(Stage120);

}  // namespace wimbly
