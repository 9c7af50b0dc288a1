#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The pot is salted first and the ladle filled after: the hand takes the salt, which tips over
// and shakes twice above the pot, then takes the ladle across and down into the pot, and the
// ladle goes back to its hook.
class SolutionPanel129 : public PanelFamily {
public:
    SolutionPanel129() : PanelFamily("129") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);

    void SetSolutionTextPosition() override {}

    Routine PlayAnimation() override {
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        for (;;) {
            Object& hand = Child("Hand Image");
            hand.SetActive(true);
            Move(hand, {-318, 55});
            co_await Seconds(0.8f);

            hand.SetActive(false);
            hand.SetLocalPosition(Vec2(537, -201));
            Object& salt = Child("Salt Image");
            Move(salt, {-130, 101});
            kit::Turn(salt, -135, 0.5f, Ease::InOutSine);
            co_await Seconds(0.5f);
            for (int shake = 0; shake < 2; ++shake) {
                Move(Child("Salt Image"), {-161.3f, 145.1f}, 0.1f);
                co_await Seconds(0.1f);
                Move(Child("Salt Image"), {-130, 101}, 0.1f);
                co_await Seconds(shake == 0 ? 0.1f : 0.4f);
            }

            Child("Hand Image").SetActive(true);
            Child("Salt Image").SetActive(false);
            Move(Child("Hand Image"), {496, 127});
            co_await Seconds(0.5f);
            Move(Child("Hand Image"), {152, 95});
            Move(Child("Scoop Image"), {73, 162});
            co_await Seconds(0.5f);
            Move(Child("Hand Image"), {152, -88});
            Move(Child("Scoop Image"), {73, 21});
            co_await Seconds(0.5f);
            Child("Hand Image").SetActive(false);
            Move(Child("Scoop Image"), {417, 194});
            co_await Seconds(2);
            ResetValue();
            co_await Seconds(0.3f);
        }
    }

    void ResetValue() {
        Object& hand = Child("Hand Image");
        hand.SetActive(false);
        hand.SetLocalPosition(Vec2(-507, -204));
        Object& salt = Child("Salt Image");
        salt.SetActive(true);
        salt.SetRotation(0);
        salt.SetLocalPosition(Vec2(-342, 164));
        Child("Scoop Image").SetLocalPosition(Vec2(417, 194));
    }

private:
    // A direct child of the group, looked up each time a step uses it.
    Object& Child(const char* name) const { return *m_solutionObjectGroup->Find(name); }
    static void Move(Object& target, Vec2 to, float seconds = 0.5f) {
        kit::MoveLocal(target, to, seconds, Ease::InOutSine);
    }
};
WIMBLY_COMPONENT(SolutionPanel129);

}  // namespace wimbly
