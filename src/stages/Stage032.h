#pragma once

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Green three times, then yellow five times. After the fourth yellow the yellow button
// shows an error for 2 s; only a press after it has gone counts as the fifth. Each button's first
// child is its press badge, whose first child is the number.
class Stage032 : public BaseStage {
public:
    int AnswerIndex = 1;  // the number of the press expected next, 1 to 8
    bool Counting = true;
    Ref<Object> YellowButton;
    Ref<Text> TimeText1, TimeText2;
    bool CanAnswer = false;
    bool isPlaying = false;
    double startTime = 0;
    Ref<Object> errorImage;

    void Bind(Binder& b) override;
    void PrepareView() override;
    void StartStage() override;
    void Update() override;

    void OnClickUpButton(PointerEvent& event);

private:
    Routine ChangeYellowButton();
};

}  // namespace wimbly
