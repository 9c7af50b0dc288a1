#include "stages/SecondSetStage.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "game/SceneMgr.h"
#include "game/StageScene.h"
#include "stages/components/Lookup.h"

namespace wimbly {

namespace {

PlayScreenAnswers::Listener& ListenerSlot() {
    static PlayScreenAnswers::Listener listener;
    return listener;
}

StageScene* PlayScreen() {
    World* world = World::CurrentOrNull();
    auto* registry = world ? world->FindComponent<SceneMgr>() : nullptr;
    return registry ? registry->GetScene<StageScene>() : nullptr;
}

}  // namespace

void PlayScreenAnswers::Correct() {
    if (const auto& listener = ListenerSlot(); listener.correct) return listener.correct();
    if (StageScene* screen = PlayScreen()) screen->AnswerCorrect();
}

void PlayScreenAnswers::Wrong(Vec2 imgPos) {
    if (const auto& listener = ListenerSlot(); listener.wrong) return listener.wrong(imgPos);
    if (StageScene* screen = PlayScreen()) screen->AnswerWrong(imgPos, nullptr);
}

PlayScreenAnswers::Listener PlayScreenAnswers::SetListener(Listener listener) {
    return std::exchange(ListenerSlot(), std::move(listener));
}

void SecondSetStage::RightAnswer() {
    if (rCallOnce) return;
    rCallOnce = true;
    PlayScreenAnswers::Correct();
}

void SecondSetStage::WrongAnswer() {
    Do_vibration();
    PlayScreenAnswers::Wrong(Vec2(0));
}

void SecondSetStage::WrongAnswer(const Object& touched) {
    Do_vibration();
    // The tapped object's place on the screen, as a point of the play screen's canvas.
    const Vec2 screen = CameraOf(touched).WorldToScreen(Vec2(touched.WorldPosition()));
    PlayScreenAnswers::Wrong(GameHelper::ToCanvasPoint(screen));
}

}  // namespace wimbly
