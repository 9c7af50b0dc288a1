/*
 * Turns a drag of the match into a puzzle of two steps: rubbing the head on the sandpaper sets it
 * alight, and bringing the burning head to the wick lights the candle and starts the pass. OnDrag
 * handles both steps, and its flags carry the progress from one drag event to the next until
 * PrepareView clears them. Sparks, flame flicker and the wait before the pass run as routines
 * beside the drag. The explanation brings the match back and replays the strike with the same
 * spark routine.
 */
#include <cmath>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "framework/ZuTechUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Light the candle!" A cold match does nothing at the wick. Struck along the sandpaper (500
// pixels of sideways rubbing with its head on the paper), it throws sparks and catches fire;
// carried to the wick, it lights the candle, and the pass follows a second later.
class Stage067 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_candleGroup);
    WIMBLY_FIELD(Ref<Object>, m_fireOnMatch);
    WIMBLY_FIELD(Ref<Object>, m_matchGroup);
    WIMBLY_FIELD(Ref<Object>, m_sprakGroup);
    WIMBLY_FIELD(Ref<Image>, m_ignitionZoneImage);
    WIMBLY_FIELD(Ref<Image>, m_sandpaperImage);
    WIMBLY_FIELD(Ref<Image>, m_fireOnCandleImage);
    WIMBLY_FIELD(Ref<Image>, m_shadow01Image);
    WIMBLY_FIELD(Ref<Image>, m_shadow02Image);
    WIMBLY_FIELD(Ref<Image>, m_redImage);
    WIMBLY_FIELD(Ref<Image>, m_garyImage);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(std::string, m_sparkSprite);
    // m_isSparkAnimation stays set until 0.3 s after a burst's last spark is made, so the many
    // drag events of one stroke don't each start a burst.
    bool m_isIgnition = false, m_isPass = false, m_isSparkAnimation = false;
    // Sideways travel without its sign, summed only while the head is on the paper. Leaving the
    // paper keeps the sum, so strokes add up: 200 right and 300 left make 500 and light the match.
    float m_totalDistance = 0;

    void PrepareView() override {
        m_isIgnition = m_isPass = m_isSparkAnimation = false;
        m_totalDistance = 0;
    }

    void ShowExplain() override {
        kit::FadeInExplain(m_explainText, 0.5f);
        StartRoutine(&Stage067::LightUpMatchAnimation);
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& event) {
        if (m_isPass || !event.dragged || !event.dragged->Parent()) return;
        Object& match = *event.dragged->Parent();
        kit::CanvasDrag(match, event);
        // Capped before the zone tests, so they see the final place: a drag to y 950 leaves the
        // match at 890.
        if (match.AnchoredPosition().y > 890)
            match.SetAnchoredPosition({match.AnchoredPosition().x, 890});
        Object* head = match.Find("Fire Zone Image");
        if (!head) return;
        // A cold match never gets past this block, even over the wick. A lit one skips it and
        // needs the paper no more.
        if (!m_isIgnition) {
            if (!CheckIsInZone(*m_sandpaperImage, *head, 0)) return;
            m_totalDistance += std::abs(event.delta.x);
            if (!m_isSparkAnimation) {
                m_isSparkAnimation = true;
                StartRoutine(&Stage067::CreateSpark, head->WorldPosition());
            }
            if (m_totalDistance < 500) return;
            m_fireOnMatch->SetActive(true);
            m_isIgnition = true;
        }
        if (!CheckIsInZone(*m_ignitionZoneImage, *head, 0)) return;
        for (Image* lit : {m_fireOnCandleImage.Get(), m_shadow01Image.Get(), m_shadow02Image.Get(),
                           m_redImage.Get(), m_garyImage.Get()})
            lit->GetObject().SetActive(true);
        // Set in the event that lights the candle, so later drag events return at the top and
        // DelayPass starts once.
        m_isPass = true;
        m_matchGroup->SetActive(false);
        // The sandpaper slides away 3.5 s later: a delayed tween of its own, gone with it.
        Object& paper = m_sandpaperImage->GetObject();
        const Vec3 at = paper.LocalPosition();
        kit::MoveLocal(paper, Vec2(at.x, at.y - 350), 0.3f, Ease::InOutSine).SetDelay(3.5f);
        kit::Turn(paper, -30, 0.3f, Ease::InOutSine).SetDelay(3.5f);
        StartRoutine(&Stage067::DelayPass);
    }

    WIMBLY_HANDLER(OnCandlePointerDown)() {
        Object& candle = *m_candleGroup;
        // An earlier press's tween must end first, or it would go on changing the scale after the
        // reset.
        KillTweens(candle);
        candle.SetScale(1);
        kit::Scale(candle, 0.95f, 0.1f, Ease::OutSine);
    }

    WIMBLY_HANDLER(OnCandlePointerUp)() {
        KillTweens(*m_candleGroup);
        m_candleGroup->SetScale(1);
    }

    // Screen-point zone test: the object's world position, as the main camera shows it, lies in
    // the zone's rectangle. The size factor is not used.
    static bool CheckIsInZone(Image& passZone, Object& trans, float /*scaleSize*/) {
        return kit::ContainsObject(passZone.GetObject(), trans);
    }

private:
    // Makes five sparks, one a frame, around the point passed in, even if the match has moved on
    // since.
    Routine CreateSpark(Vec3 pos) {
        static const std::vector<std::string> colours =
            ZuTechUtil::ConvertStringtoStringArray("FAB500,FFFFFF,E27638,E26438", true)
                .value_or(std::vector<std::string>{"FFFFFF"});
        World& world = GetWorld();
        for (int i = 0; i < 5; ++i) {
            Object& spark = world.Create("spark", m_sprakGroup.Get());
            Image& image = spark.Add<Image>();
            image.SetPicture(m_sparkSprite);
            const int pick = world.RandomRange(0, int(colours.size()));
            image.SetColor(ZuGameUtil::HexToColor(colours[pick]).value_or(Color(1, 1, 1, 1)));
            // Sparks appear under the finger and must not take its touches.
            image.SetRaycastTarget(false);
            spark.SetSizeDelta({149, 149});
            spark.SetWorldPosition(pos);
            // The shift of 10 down comes after the world position, which would otherwise overwrite
            // it.
            spark.SetLocalPosition(spark.LocalPosition() + Vec3(0, -10, 0));
            spark.SetScale(world.RandomRange(0.1f, 0.5f));
            co_await EndOfFrame();
            const Vec3 from = spark.WorldPosition();
            const Vec3 to(from.x + world.RandomRange(-1.f, 1.f),
                          from.y + world.RandomRange(-1.f, 1.f), 0);
            // The tween's end may find the spark already gone, so the callback holds a Ref and
            // tests it.
            Ref<Object> made(&spark);
            MoveWorld(spark, to, 0.1f).SetEase(Ease::OutSine).OnComplete([made] {
                if (made) made->GetWorld().Destroy(*made);
            });
        }
        co_await Seconds(0.3f);
        m_isSparkAnimation = false;
    }

    Routine DelayPass() {
        // Started beside this routine, not awaited: the flicker loops without end, and the pass
        // would never come.
        StartRoutine(&Stage067::FireAnimation);
        co_await Seconds(1);
        AnswerRight();
    }

    // Two quick swells and then a rest, repeating every 0.8 s.
    Routine FireAnimation() {
        Object& flame = m_fireOnCandleImage->GetObject();
        for (;;) {
            kit::Scale(flame, 1.1f, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(flame, 1, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(flame, 1.1f, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(flame, 1, 0.1f, Ease::OutSine);
            co_await Seconds(0.5f);
        }
    }

    // The strike, replayed after the pass.
    Routine LightUpMatchAnimation() {
        Object& match = *m_matchGroup;
        // The pass hid the match, so the replay shows it again, unlit.
        match.SetActive(true);
        m_fireOnMatch->SetActive(false);
        match.SetLocalPosition(Vec3(-269, 622, 0));
        kit::MoveLocal(match, Vec2(371, 254), 1, Ease::InOutSine);
        // Bursts start at 0, 0.2, 0.4 and 0.6 s, each where the sliding match is by then, so the
        // sparks trail along the stroke.
        StartRoutine(&Stage067::CreateSpark, match.WorldPosition());
        for (int burst = 0; burst < 3; ++burst) {
            co_await Seconds(0.2f);
            StartRoutine(&Stage067::CreateSpark, match.WorldPosition());
        }
        kit::MoveLocal(match, Vec2(371, -20), 0.1f, Ease::InOutSine);
        m_fireOnMatch->SetActive(true);
    }
};
WIMBLY_COMPONENT(Stage067);

}  // namespace wimbly
