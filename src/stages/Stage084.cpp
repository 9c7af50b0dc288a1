#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageKit.h"

namespace wimbly {

// "Make the owl vanish!"
//   Tempting: drag the owl off the desk, or cover it with the book or the crystal ball.
//   Trick: nothing on the screen can hide it; a screen that is switched off hides everything.
//   Clue: owls hide in the dark; give the screen a moment of dark, then come back.
//   Solution: switch the screen off for a moment (leave the game: on the desktop, minimise the
//   window or click away from it) and come back; the play screen tells the stage through
//   ResumeStage, and that is its only way to pass.
// Every press of a picture is wrong, and so is every release, so one tap is two wrong answers.
class Stage084 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_owlImage);
    WIMBLY_FIELD(Ref<Image>, m_bookImage);
    WIMBLY_FIELD(Ref<Image>, m_crystalballImage);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool isInit = false;
    kit::StartPosition m_owlInitPos, m_bookInitPos, m_crystalballInitPos;
    bool isGameRunning = false;
    bool isPassing = false;

    void PrepareView() override {
        kit::PrepareStartPositions(isInit,
                                   {{&m_owlInitPos, &Owl()},
                                    {&m_bookInitPos, &m_bookImage->GetObject()},
                                    {&m_crystalballInitPos, &m_crystalballImage->GetObject()}});
        isGameRunning = true;
        isPassing = false;
        m_explainText->GetObject().SetActive(false);
        Owl().SetScale(1);
    }

    // The game came back from the background while the stage was in play: the screen was off,
    // and the owl unseen. A rewarded video sends the game away too, but that is no answer.
    void ResumeStage() override {
        BaseStage::ResumeStage();
        const GameMgr* game = GM::GameMgr();
        if (!isGameRunning || (game && game->isWatchingVideo)) return;
        isGameRunning = false;
        isPassing = true;
        AnswerRight();
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        RestartRoutine(&Stage084::ExplainAni);
    }

    WIMBLY_HANDLER(OnPointerDownImage)(PointerEvent& event) {
        if (!isPassing) AnswerWrong(event);
    }

    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& event) {
        if (event.dragged) kit::CanvasDrag(*event.dragged, event, {.scaleGuard = true});
    }

    WIMBLY_HANDLER(OnObjectPointerUp)(PointerEvent& event) {
        if (Object* released = event.dragged ? event.dragged.Get() : event.pressed.Get()) {
            const std::string& name = released->Name();
            if (name.find("Owl") != std::string::npos)
                m_owlInitPos.PutBack(*released);
            else if (name.find("Book") != std::string::npos)
                m_bookInitPos.PutBack(*released);
            else if (name.find("Crystalball") != std::string::npos)
                m_crystalballInitPos.PutBack(*released);
        }
        AnswerWrong();
    }

private:
    Object& Owl() { return m_owlImage->GetObject(); }

    // The owl goes out as an old screen does: a thin line that flares, then nothing.
    Routine ExplainAni() {
        kit::Scale(Owl(), Vec3(1, 0.03f, 0), 0.1f, Ease::OutSine);
        co_await Seconds(0.1f);
        kit::Scale(Owl(), Vec3(3, 0.03f, 0), 0.1f, Ease::InSine);
        co_await Seconds(0.1f);
        kit::Scale(Owl(), Vec3(0, 0.03f, 0), 0.1f, Ease::OutSine);
        co_await Seconds(0.3f);
        m_explainText->GetObject().SetActive(true);
    }
};
WIMBLY_COMPONENT(Stage084);

}  // namespace wimbly
