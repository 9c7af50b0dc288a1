#pragma once

#include "game/BaseScene.h"

namespace wimbly {

// The home screen. For now it carries only the new-rules alert, which the start-up raises after
// the what's-new alert and the developer panel raises on demand.
class HomeScene : public BaseScene {
public:
    // One button; the message counts the questions left and names the time limit.
    static void ShowNewRulesToOldUserAlert();
};

}  // namespace wimbly
