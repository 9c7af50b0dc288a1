#pragma once

#include <string>

#include "engine/Binder.h"
#include "engine/Component.h"

namespace wimbly {

// The game's shared sounds, by the names of assets/sounds, set in the game scene. Reached as
// GameMgr::Audios.
class Audios : public Component {
public:
    void Bind(Binder& b) override;

    std::string BGM;
    std::string BtnClickSFX;
    std::string MenuBlackTickSfx;
    std::string RightSFX;
    std::string WrongSFX;
    std::string CollectCoinsSFX;
    std::string ExplodeCoinsSFX;
    std::string blastParticles;
    std::string cheerFx;
};

}  // namespace wimbly
