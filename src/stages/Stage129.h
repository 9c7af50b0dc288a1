#pragma once

#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Make the soup tasty!" The cook dips his ladle in the pot, tastes and finds the soup
// tasteless. Salt shaken into the pot brings up the Taste button, and the ladle dragged into the
// pot takes a fresh scoop. But he tastes what is in the ladle: salting and tasting at once gives
// him the old, unsalted scoop again ("??", wrong). The soup must be salted before the ladle is
// filled; then he tastes and says it is yummy.
//
// As the stage has always played, the salt and the fresh scoop still count after a wrong
// tasting: the reset puts the ladle and the salt back but keeps both flags.
class Stage129 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_talkFrame);
    WIMBLY_FIELD(Ref<Object>, m_talkYummyFrame);
    WIMBLY_FIELD(Ref<Object>, m_gasStoveGroup);
    WIMBLY_FIELD(Ref<Object>, m_recycleGroup);
    WIMBLY_FIELD(Ref<Image>, m_eyeFullOpenImage);
    WIMBLY_FIELD(Ref<Image>, m_eyeHalfOpenImage);
    WIMBLY_FIELD(Ref<Image>, m_scoopImage);
    WIMBLY_FIELD(Ref<Image>, m_saltBottleImage);
    WIMBLY_FIELD(Ref<Image>, m_potImage);
    WIMBLY_FIELD(Ref<Button>, m_eatButton);
    WIMBLY_FIELD(Ref<Text>, m_explainText);

    bool m_canTouch = false;        // the handlers act
    bool m_isAddSalt = false;       // salt has gone into the pot
    bool m_isLadleOutSoup = false;  // the ladle was filled after the salt

    static inline const Vec2 kScoopRest{360, 162};
    static inline const Vec2 kSaltRest{-307, 149};
    static inline const Vec2 kScoopAtMouth{76.7f, 225.8f};
    static inline const Vec2 kScoopOverPot{76.7f, -118};
    static inline const Vec2 kScoopInPot{76.7f, -255};

    void PrepareView() override {
        m_canTouch = m_isAddSalt = m_isLadleOutSoup = false;
        m_talkFrame->SetScale(0);
        TalkText().SetTerm("Stage129_TastelessText");
        m_talkYummyFrame->SetScale(0);
        Scoop().SetLocalPosition(kScoopRest);
        Salt().SetLocalPosition(kSaltRest);
        Salt().SetRotation(0);
        m_eatButton->GetObject().SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage129::OpeningAnimation);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnSaltPointerDown)() {
        if (!m_canTouch) return;
        m_canTouch = false;
        StartRoutine(&Stage129::SaltAnimation);
    }

    WIMBLY_HANDLER(OnEatPointerDown)() {
        if (!m_canTouch) return;
        m_canTouch = false;
        StartRoutine(&Stage129::EatSoupAnimation);
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (!m_canTouch) return;
        Object* dragged = eventData.dragged.Get();
        if (!dragged) return;
        kit::CanvasDrag(*dragged, eventData);
        dragged->SetAsLastSibling();
        const Object* bowl = Scoop().Find("Scoop Position Image");
        const Object* soup = m_potImage->GetObject().Find("Pot Position Image");
        if (bowl && soup && kit::WorldOverlap(*soup, *bowl, 0.01f)) {
            m_canTouch = false;
            if (m_isAddSalt) m_isLadleOutSoup = true;
            StartRoutine(&Stage129::LadleOutSoupAnimation);
        }
    }

    // One grain of salt falling from the shaker's mouth into the pot, gone once it has faded. A
    // grain is a plain box of the salt's colour, as a one-pixel picture would draw it.
    void CreateSalt() {
        World& world = GetWorld();
        Object& grain = world.Create("Salt", m_recycleGroup.Get());
        Image& image = grain.Add<Image>();
        image.SetColor(ZuGameUtil::HexToColor("EEEEEE").value_or(Color(1, 1, 1, 1)));
        image.SetRaycastTarget(false);
        grain.SetSizeDelta(Vec2(6, 6));
        grain.SetLocalPosition(
            Vec3(world.RandomRange(-29.6f, -7.5f), world.RandomRange(-234.8f, -212.7f), 0));
        grain.SetScale(1);
        const float fall = float(world.RandomRange(100, 150));
        kit::MoveLocal(grain, Vec2(grain.LocalPosition().x, grain.LocalPosition().y - fall), 0.3f,
                       Ease::InOutSine);
        // The fade belongs to the grain: should the grain go first (with its stage), the tween
        // goes with it and destroys nothing.
        Ref<Object> self(&grain);
        kit::Fade(grain, 0, 0.3f, Ease::InOutSine)
            .SetDelay(world.RandomRange(0.f, 0.15f))
            .OnComplete([self] {
                if (self && !self->IsDestroying()) self->GetWorld().Destroy(*self);
            });
    }

private:
    Object& Scoop() const { return m_scoopImage->GetObject(); }
    Object& Salt() const { return m_saltBottleImage->GetObject(); }
    Text& TalkText() const {
        return *m_talkFrame->Find("Talk Frame Image")->Find("Talk Frame Text")->Get<Text>();
    }
    void HalfOpenEyes(bool half) {
        m_eyeHalfOpenImage->GetObject().SetActive(half);
        m_eyeFullOpenImage->GetObject().SetActive(!half);
    }
    // The ladle tips towards the mouth (or back) about its x axis.
    void TiltScoop(float degrees) {
        RotateXTo(Scoop(), Scoop().RotationX() + degrees, 0.3f).SetEase(Ease::InOutSine);
    }
    Tween MoveScoop(Vec2 to) { return kit::MoveLocal(Scoop(), to, 0.3f, Ease::InOutSine); }
    Tween MoveSalt(Vec2 to, float seconds) {
        return kit::MoveLocal(Salt(), to, seconds, Ease::InOutSine);
    }

    Routine OpeningAnimation() {
        co_await Seconds(0.5f);
        Scoop().SetSiblingIndex(4);
        for (int i = 1; i <= 4; ++i) {
            if (Object* flame = m_gasStoveGroup->Find("Fire " + std::to_string(i)))
                StartRoutine(&Stage129::FireAnimation, Ref<Object>(flame));
        }
        MoveScoop(Vec2(77, -255));
        co_await Seconds(0.4f);
        co_await Sip();
        kit::Scale(*m_talkFrame, 1, 0.3f, Ease::OutBounce);
        co_await Seconds(1);
        m_talkFrame->SetScale(0);
        co_await EndOfFrame();
        TalkText().SetText("??");
        m_canTouch = true;
    }

    Routine FireAnimation(Ref<Object> flame) {
        if (!flame) co_return;
        flame->SetScale(1);
        co_await Seconds(GetWorld().RandomRange(0.1f, 3.f));
        while (flame) {
            const float d = GetWorld().RandomRange(0.1f, 3.f);
            kit::Scale(*flame, 0.8f, 0.25f, Ease::InOutSine);
            co_await Seconds(0.25f);
            if (!flame) co_return;
            kit::Scale(*flame, 1, 0.3f, Ease::InOutSine);
            co_await Seconds(d + 0.3f);
        }
    }

    Routine SaltAnimation() {
        Object& bottle = Salt();
        kit::Scale(bottle, 0, 0.2f, Ease::InBack);
        co_await Seconds(0.2f);
        bottle.SetLocalPosition(Vec3(-113, -127, 0));
        kit::Scale(bottle, 1, 0.2f, Ease::OutBack);
        co_await Seconds(0.2f);
        kit::Turn(bottle, -135, 0.1f, Ease::InOutSine);
        co_await Seconds(0.1f);
        for (int shake = 0; shake < 2; ++shake) {
            MoveSalt(Vec2(-77.2f, -162.8f), 0.1f);
            co_await Seconds(0.1f);
            for (int grain = 0; grain < 20; ++grain) CreateSalt();
            MoveSalt(Vec2(-113, -127), 0.1f);
            co_await Seconds(shake == 0 ? 0.1f : 0.2f);
        }
        kit::Scale(bottle, 0, 0.2f, Ease::InBack);
        co_await Seconds(0.3f);
        m_eatButton->GetObject().SetActive(true);
        m_canTouch = true;
        m_isAddSalt = true;
    }

    Routine LadleOutSoupAnimation() {
        MoveScoop(kScoopOverPot);
        co_await Seconds(0.4f);
        Scoop().SetSiblingIndex(3);
        MoveScoop(kScoopInPot);
        co_await Seconds(0.4f);
        MoveScoop(kScoopOverPot);
        co_await Seconds(0.2f);
        Scoop().SetSiblingIndex(9);
        co_await Seconds(0.1f);
        MoveScoop(kScoopRest);
        co_await Seconds(0.4f);
        m_canTouch = true;
    }

    // The cook sips from the scoop: it goes to his mouth, tips while his eyes half close, and
    // goes back to rest.
    Routine Sip() {
        MoveScoop(kScoopAtMouth);
        co_await Seconds(0.4f);
        HalfOpenEyes(true);
        TiltScoop(50);
        co_await Seconds(0.4f);
        HalfOpenEyes(false);
        TiltScoop(-50);
        MoveScoop(kScoopRest);
        co_await Seconds(0.4f);
    }

    Routine EatSoupAnimation() {
        co_await Sip();
        if (m_isAddSalt && m_isLadleOutSoup) {
            m_eatButton->GetObject().SetActive(false);
            kit::Scale(*m_talkYummyFrame, 1, 0.3f, Ease::OutBounce);
            co_await Seconds(0.4f);
            AnswerRight();
            co_return;
        }
        kit::Scale(*m_talkFrame, 1, 0.3f, Ease::OutBounce);
        co_await Seconds(0.4f);
        AnswerWrong([this] { ResetAfterWrong(); });
    }

    // Once the wrong mark is gone: the ladle and the salt back in their places, the Taste button
    // away until the next salting. What was salted and ladled still counts.
    void ResetAfterWrong() {
        m_talkFrame->SetScale(0);
        m_eatButton->GetObject().SetActive(false);
        Scoop().SetLocalPosition(kScoopRest);
        Salt().SetScale(1);
        Salt().SetLocalPosition(Vec3(kSaltRest, 0));
        Salt().SetRotation(0);
        m_canTouch = true;
    }
};

}  // namespace wimbly
