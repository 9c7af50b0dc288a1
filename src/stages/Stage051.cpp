#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// "Turn his frown upside down!"
// - Tempting: turn the phone upside down in the hand, which only makes the whole face stand on
//   its head (or tap the face, which only bounces).
// - Trick: "upside down" as a cup is put on a shelf: turn the phone over onto its face and back,
//   and the frown comes back turned over, a smile.
// - Clue: upside down, the way a cup waits on a shelf.
// - Solution: turn the phone face down, then back up.
// His words change with the smile; they are the explanation.
class Stage051 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explanationText);
    WIMBLY_FIELD(Ref<Object>, m_mouthImage);

    // A fresh stage starts from its template: nothing of its own to reset.
    void PrepareView() override {}

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage051::DetectDirection);
    }

private:
    // Nothing turns while a pausing screen is up: the phone must still be face down once it
    // closes.
    Routine DetectDirection() {
        return Poll(
            [this] {
                if (Acceleration().z < 0.75f) return;
                StopRoutine(&Stage051::DetectDirection);
                StartRoutine(&Stage051::WaitToPass);
            },
            PollGuard::ViewGuarded, true);
    }

    // The smile comes on the way back: the reading is tested before the first wait, so a
    // reading of exactly 0.75 counts as back at once. In the editor there is no way back to
    // wait for.
    Routine WaitToPass() {
        PlayClick();
        while (m_view->ActiveSelf() && !InEditor() && Acceleration().z > 0.75f)
            co_await NextFrame();
        m_explanationText->SetTerm("Stage051_ExplanationText02");
        m_mouthImage->SetRotation(0);
        co_await Seconds(2);
        if (m_view->ActiveSelf()) AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage051);

}  // namespace wimbly
