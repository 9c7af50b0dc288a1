#pragma once

#include "game/BaseScene.h"

namespace wimbly {

// The free-coins page: the daily bonus, a video and the social buttons, each paying coins.
class FreeCoinScene : public BaseScene {
public:
    void OnViewEnable() override {}
    void OnViewDisable() override {}

    // A rewarded video played to its end: opens the "Video" reward, grants its coins, lowers the
    // day's video quota by one and saves the record at once.
    void OnVideoComplete();
};

}  // namespace wimbly
