#pragma once

#include "engine/Component.h"

namespace wimbly {

// The game manager: navigation, coins, lives, the play timer and progress.
class GameMgr : public Component {
public:
    void Init() {}

    bool IsBannerHiding = false;
    bool IsBannerReadyToShow = false;
};

}  // namespace wimbly
