#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "The spare key is in the mailbox. Get it out!"
// - Tempting: tap the mailbox door, which stays shut.
// - Trick: a box is emptied by turning it over. Tipped forward until the screen faces the floor,
//   the door falls open under its own weight, and a tap on it knocks the key out.
// - Clue: how do you empty a box? You turn it over.
// - Solution: tip the phone screen down, then tap the open door.
class Stage030 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_doorOpenGroup);
    WIMBLY_FIELD(Ref<Object>, m_doorCloseGroup);
    WIMBLY_FIELD(Ref<Object>, m_keyImage);
    bool m_doorIsOpen = false;

    void PrepareView() override {
        m_doorIsOpen = false;
        m_doorOpenGroup->SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage030::DetectDirection);
    }

    // Once the open door is tapped it stays open, whatever the posture. A further tap drops the
    // key afresh and puts the pass off to a second after it.
    WIMBLY_HANDLER(OnPointerDownDoorImage)() {
        if (!m_doorIsOpen) return;
        ShowDoor(true);
        StopRoutine(&Stage030::DetectDirection);
        RestartRoutine(&Stage030::DelayPassAnimation);
    }

private:
    void ShowDoor(bool open) {
        m_doorCloseGroup->SetActive(!open);
        m_doorOpenGroup->SetActive(open);
    }

    // The door follows the posture on every frame, pausing screens or not.
    Routine DetectDirection() {
        return Poll(
            [this] {
                const Vec3 g = Acceleration();
                m_doorIsOpen = g.y >= -0.5f && g.z >= 0.5f;
                ShowDoor(m_doorIsOpen);
            },
            PollGuard::GuardedAtStart);
    }

    Routine DelayPassAnimation() {
        Object& key = *m_keyImage;
        kit::MoveLocal(key, {key.LocalPosition().x, -500}, 0.5f, Ease::OutSine);
        co_await Seconds(1);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage030);

}  // namespace wimbly
