/*
 * Binds the sound names to like-named fields of the scene's data and registers the component, so
 * that which clip plays is set outside the code.
 */
#include "game/Audios.h"

#include "engine/Templates.h"

namespace wimbly {

void Audios::Bind(Binder& b) {
    b.Field("BGM", BGM);
    b.Field("BtnClickSFX", BtnClickSFX);
    b.Field("MenuBlackTickSfx", MenuBlackTickSfx);
    b.Field("RightSFX", RightSFX);
    b.Field("WrongSFX", WrongSFX);
    b.Field("CollectCoinsSFX", CollectCoinsSFX);
    b.Field("ExplodeCoinsSFX", ExplodeCoinsSFX);
    b.Field("blastParticles", blastParticles);
    b.Field("cheerFx", cheerFx);
}

WIMBLY_COMPONENT(Audios);

}  // namespace wimbly
