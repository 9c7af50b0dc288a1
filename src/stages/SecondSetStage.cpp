#include "stages/SecondSetStage.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "stages/components/Lookup.h"

namespace wimbly {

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
