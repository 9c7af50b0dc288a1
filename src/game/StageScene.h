#pragma once

#include "base/Math.h"
#include "game/BaseScene.h"
#include "game/BaseStage.h"

namespace wimbly {

// The play screen. (The play cycle itself is built with the game core.)
class StageScene : public BaseScene {
public:
    void AnswerCorrect() {}
    void AnswerWrong(Vec2, AnswerWrongCallback) {}

    // The canvas rectangle that stage positions are given in.
    Ref<Object> m_canvasRect;
};

}  // namespace wimbly
