/*
 * Times how long the pig's face is held and passes the stage after 3 s of game time. The first
 * press starts two routines, PigAnimation for the swelling and CounterDown for the ring and the
 * clock; a release stops both and empties the ring. When the time is up CounterDown calls Wake,
 * which ends the sleeping loop, swaps the head pictures and sets m_isPassGame, after which presses
 * and releases are ignored.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Wake the sleeping pig. A tap does nothing; holding its face for 3 s wakes it, while the ring
// round the face fills and the pig swells. Any release starts the count over, even while another
// finger still holds on.
class Stage097 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Image>, m_pigImage);
    WIMBLY_FIELD(Ref<Image>, m_exclamationMarkImage);
    WIMBLY_FIELD(Ref<Image>, m_pigHead01Image);
    WIMBLY_FIELD(Ref<Image>, m_pigHead02Image);
    WIMBLY_FIELD(Ref<Image>, m_pigHead03Image);
    WIMBLY_FIELD(Ref<Object>, ZText1);
    WIMBLY_FIELD(Ref<Object>, ZText2);
    WIMBLY_FIELD(Ref<Object>, ZText3);
    // Set by the press that starts a hold and cleared by a release, so a second finger doesn't
    // start another pair of routines.
    bool m_isStartCounterDown = false;
    bool m_isPassGame = false;
    float m_startTime = 0;
    int m_fingerCounter = 0;

    void PrepareView() override { m_isStartCounterDown = m_isPassGame = false; }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage097::Sleep);
        m_isStartCounterDown = false;
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnPigFacePointerDown)() {
        if (m_isPassGame) return;
        ++m_fingerCounter;
        Object& pig = m_pigImage->GetObject();
        KillTweens(pig);
        pig.SetScale(1);
        ScaleTo(pig, 0.98f, 0.1f).SetEase(Ease::InOutSine);
        // After one of two fingers lifts, the count is 1 and the flag false; nothing runs until a
        // new press gets here.
        if (m_fingerCounter > 0 && !m_isStartCounterDown) {
            m_isStartCounterDown = true;
            StartRoutine(&Stage097::PigAnimation);
            StartRoutine(&Stage097::CounterDown);
        }
    }

    WIMBLY_HANDLER(OnPigFacePointerUp)() {
        if (m_isPassGame) return;
        --m_fingerCounter;
        Object& pig = m_pigImage->GetObject();
        KillTweens(pig);
        pig.SetScale(1);
        m_isStartCounterDown = false;
        m_pigHead02Image->SetFillAmount(0);
        m_startTime = 0;
        StopRoutine(&Stage097::PigAnimation);
        StopRoutine(&Stage097::CounterDown);
    }

private:
    Routine Sleep() {
        Object& z1 = *ZText1;
        Object& z2 = *ZText2;
        Object& z3 = *ZText3;
        // One round lasts 2.4 s: the texts start to fade in at 0, 0.3 and 0.6 s and out at 0.6,
        // 0.9 and 1.2 s, so each fade-out begins as its own fade-in ends.
        for (;;) {
            FadeTo(z1, 1, 0.6f);
            co_await Seconds(0.3f);
            FadeTo(z2, 1, 0.6f);
            co_await Seconds(0.3f);
            FadeTo(z1, 0, 0.3f);
            FadeTo(z3, 1, 0.6f);
            co_await Seconds(0.3f);
            FadeTo(z2, 0, 0.3f);
            co_await Seconds(0.3f);
            FadeTo(z3, 0, 0.3f);
            co_await Seconds(1.2f);
        }
    }

    Routine CounterDown() {
        m_startTime = float(GetWorld().GameTime());
        for (;;) {
            co_await FixedStep();
            // Only for show: from empty the ring is full after 134 steps (134 x 0.0075 = 1.005),
            // while the clock below decides when the pig wakes.
            m_pigHead02Image->SetFillAmount(m_pigHead02Image->FillAmount() + 0.0075f);
            // The tolerance lets a step count that lands a hair short of 3 s.
            if (GetWorld().GameTime() - m_startTime + kTimeTolerance < 3) continue;
            Wake();
            co_return;
        }
    }

    void Wake() {
        StopRoutine(&Stage097::PigAnimation);
        StopRoutine(&Stage097::Sleep);
        for (Object* z : {ZText1.Get(), ZText2.Get(), ZText3.Get()}) z->SetActive(false);
        m_pigHead01Image->GetObject().SetActive(false);
        m_pigHead02Image->GetObject().SetActive(false);
        m_pigHead03Image->GetObject().SetActive(true);
        Object& mark = m_exclamationMarkImage->GetObject();
        mark.SetActive(true);
        FadeTo(mark, 0, 2).SetEase(Ease::InOutSine);
        // With this set, lifting the finger that woke the pig resets nothing.
        m_isPassGame = true;
        // A delayed call of the stage's own: it dies with the stage, so leaving during the wait
        // passes nothing.
        Delay(1.5f, [this] { AnswerRight(); });
        StopRoutine(&Stage097::CounterDown);
    }

    // The pig swells while held: by (1 + k) / 2 a cycle, k growing by 0.03 each time.
    Routine PigAnimation() {
        Object& pig = m_pigImage->GetObject();
        float size = pig.Scale().x;
        float k = 1;
        for (;;) {
            ScaleTo(pig, size * 0.98f, 0.1f).SetEase(Ease::InOutSine);
            co_await Seconds(0.1f);
            ScaleTo(pig, size, 0.1f).SetEase(Ease::InOutSine);
            co_await Seconds(0.1f);
            ScaleTo(pig, size * 0.98f, 0.1f).SetEase(Ease::InOutSine);
            co_await Seconds(0.1f);
            ScaleTo(pig, size, 0.1f).SetEase(Ease::InOutSine);
            k += 0.03f;
            // Starting from 1, k = 1.03 gives 1.015 and k = 1.06 then gives about 1.045, so each
            // cycle adds more than the last.
            size = size * 0.5f + size * k * 0.5f;
            co_await Seconds(0.3f);
        }
    }
};
WIMBLY_COMPONENT(Stage097);

}  // namespace wimbly
