#include "stages/SecondSetStage.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "game/GM.h"
#include "game/SceneMgr.h"
#include "game/StageScene.h"

namespace wimbly {

namespace {

StageScene* PlayScreen() {
    auto* scenes = World::Current().FindComponent<SceneMgr>(true);
    return scenes ? scenes->GetScene<StageScene>() : nullptr;
}

}  // namespace

void SecondSetStage::RightAnswer() {
    if (rCallOnce) return;
    rCallOnce = true;
    if (StageScene* play = PlayScreen()) play->AnswerCorrect();
}

void SecondSetStage::WrongAnswer(Object* at) {
    Do_vibration();
    Vec2 point(0);
    if (at) {
        const Camera& camera = GetWorld().MainCamera();
        point = GameHelper::ToCanvasPoint(camera.WorldToScreen(Vec2(at->WorldPosition())));
    }
    if (StageScene* play = PlayScreen()) play->AnswerWrong(point, nullptr);
}

}  // namespace wimbly
