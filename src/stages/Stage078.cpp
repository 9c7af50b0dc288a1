/*
 * Lets the player drag a word into a box, hides it there, and pours it out when the device's
 * acceleration reading shows it turned over. The steps form a chain: OnDrag finds the overlap and
 * starts InBoxAnimation, which starts DetectDirection, which starts PassAnimation, which answers
 * right. Tilting therefore does nothing until the word is in the box. Dragging the box itself
 * leads to a short alert instead. The three flags decide which drags count, and m_isInTheBox stays
 * set after the word lands, so it cannot be dragged out again.
 */
#include <string>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"

namespace wimbly {

// "Pour the water out of the box", and the box is empty. The only water is the word: drag it
// into the box, then turn the phone upside down and it pours back out.
class Stage078 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_question02Text);
    WIMBLY_FIELD(Ref<Object>, m_question02TextGroup);
    WIMBLY_FIELD(Ref<Object>, m_alertGroup);
    WIMBLY_FIELD(Ref<Object>, m_arrowGroup);
    WIMBLY_FIELD(Ref<Object>, m_boxGroup);
    WIMBLY_FIELD(Ref<Object>, m_boxZonePanel);
    bool m_isPassGame = false, m_isAnimation = false, m_isInTheBox = false;
    float m_totalShakeTime = 0;

    void PrepareView() override { m_isPassGame = m_isAnimation = m_isInTheBox = false; }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnBeginDrag)() {}

    WIMBLY_HANDLER(OnDrag)(PointerEvent& event) {
        // Drag events keep coming while the finger moves; without these flags each one would
        // restart the alert or the drop into the box.
        if (m_isPassGame || m_isAnimation || m_isInTheBox) return;
        Object* dragged = event.dragged.Get();
        Object* element = dragged ? dragged->Parent() : nullptr;
        if (!element) return;
        // What is dragged is a child picture, so the parent's name tells the box from the word.
        if (element->Name().find("Box Group") != std::string::npos) {
            m_isAnimation = true;
            RestartRoutine(&Stage078::AlertEmptyAnimation);
            return;
        }
        element->SetAnchoredPosition(GameHelper::ToCanvasPoint(event.position));
        // Tested after the move, so the overlap is judged at the word's new place.
        if (CheckIsInZone(*m_boxZonePanel, *element)) {
            m_isAnimation = m_isInTheBox = true;
            StartRoutine(&Stage078::InBoxAnimation);
        }
    }

    // Touching edges count.
    static bool CheckIsInZone(const Object& zone, const Object& item) {
        // Positions are taken as centres, in one shared coordinate frame, and scale is not
        // counted. A zone at x 0, 200 wide, ends at 100; an item at x 150, 100 wide, begins at
        // 100, so they meet if their heights do too.
        const Vec2 p = zone.AnchoredPosition(), s = zone.Size();
        const Vec2 q = item.AnchoredPosition(), t = item.Size();
        return p.x - s.x / 2 <= q.x + t.x / 2 && p.x + s.x / 2 >= q.x - t.x / 2 &&
               p.y - s.y / 2 <= q.y + t.y / 2 && p.y + s.y / 2 >= q.y - t.y / 2;
    }

private:
    Routine AlertEmptyAnimation() {
        log::Info("Alert_anim_called");
        Object& alert = *m_alertGroup;
        KillTweens(alert);
        co_await EndOfFrame();
        alert.SetActive(true);
        MoveLocal(alert, Vec3(212, 109, 0), 0.3f).SetEase(Ease::OutSine);
        ScaleTo(alert, 1, 0.3f).SetEase(Ease::OutSine);
        co_await Seconds(0.3f);
        // The turns add up to 0, so the alert ends upright, and the last, longer wait leaves it
        // readable before it goes.
        const float turns[] = {-20, 20, -20, 20};
        const float waits[] = {0.1f, 0.1f, 0.1f, 0.5f};
        for (int i = 0; i < 4; ++i) {
            // The wait runs from the start of the turn, which ends within it.
            RotateTo(alert, alert.Rotation() + turns[i], 0.1f).SetEase(Ease::OutSine);
            co_await Seconds(waits[i]);
        }
        m_isAnimation = false;
        alert.SetActive(false);
        // Back to the low position and scale 0, from which the next alert rises and grows again.
        alert.SetLocalPosition(Vec3(212, -118, 0));
        alert.SetScale(0);
    }

    Routine InBoxAnimation() {
        Object& group = *m_question02TextGroup;
        ScaleTo(group, 0, 0.7f).SetEase(Ease::OutSine);
        co_await Seconds(0.5f);
        // The shrink runs on to 0 over this: the word stays out of sight until it pours out.
        group.SetScale(1);
        Object& text = m_question02Text->GetObject();
        text.SetScale(1);
        text.SetRotation(0);
        // The text itself is hidden because its group has just been set back to full scale;
        // PassAnimation shows it again.
        text.SetActive(false);
        co_await Seconds(0.5f);
        // Tilt is watched only from here, about a second after the word entered the box.
        RestartRoutine(&Stage078::DetectDirection);
        m_isAnimation = false;
    }

    Routine DetectDirection() {
        if (!m_view->ActiveSelf() || IsGameOver()) co_return;
        for (;;) {
            // Waiting at the top keeps the paused branch from looping without giving up a frame.
            co_await EndOfFrame();
            const GameMgr* game = GM::GameMgr();
            if (game && game->IsPausing()) continue;
            // A y reading of 0.5 or more counts as upside down; the flag lets the pour start only
            // once.
            if (GetWorld().GetInput().Acceleration().y >= 0.5f && !m_isPassGame) {
                m_isPassGame = true;
                RestartRoutine(&Stage078::PassAnimation);
                StopRoutine(&Stage078::DetectDirection);
            }
        }
    }

    Routine PassAnimation() {
        log::Info("Pass_anim_called");
        Object& group = *m_question02TextGroup;
        Object& arrows = *m_arrowGroup;
        // The word starts from the stage object's height, whatever spot it was dropped at.
        group.SetLocalPosition(Vec2(26, GetObject().WorldPosition().y));
        m_question02Text->GetObject().SetActive(true);
        MoveAnchoredY(group, 785, 0.3f).SetEase(Ease::InSine);
        // The earlier shrink left the group at 0, so it has to grow back while it pours.
        ScaleTo(group, 1, 0.3f).SetEase(Ease::InSine);
        StretchArrows(arrows, 1.1f, 0.3f);
        co_await Seconds(0.3f);
        // A bounce after the first 785: back to 570, out to 650, then rest at 782, with the arrows
        // squashing and stretching in step.
        const float heights[] = {570, 650, 782};
        const float stretches[] = {0.9f, 1.05f, 1};
        for (int i = 0; i < 3; ++i) {
            MoveAnchoredY(group, heights[i], 0.1f).SetEase(Ease::InSine);
            StretchArrows(arrows, stretches[i], 0.1f);
            co_await Seconds(0.1f);
        }
        // The answer comes 1.6 seconds after the pour began: 0.3 for the fall, 0.3 for the bounce
        // and this second.
        co_await Seconds(1);
        AnswerRight();
    }

    static void StretchArrows(Object& arrows, float y, float seconds) {
        // Only y changes; x and z are read back so that the arrows keep their width.
        ScaleTo(arrows, Vec3(arrows.Scale().x, y, arrows.Scale().z), seconds).SetEase(Ease::InSine);
    }
};
WIMBLY_COMPONENT(Stage078);

}  // namespace wimbly
