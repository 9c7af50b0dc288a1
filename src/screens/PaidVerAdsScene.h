#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseScene.h"

namespace wimbly {

// The paid-edition upsell: the icon and title drop in over a backdrop, the selling lines fade in
// one after another, and a bouncing button leads to the paid edition's store page. Its buttons
// wait until the entrance is over (5.2 s). The free-coins page opens it only on iOS, so this
// build shows it only when asked to directly.
class PaidVerAdsScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewDisable() override;
    void OnViewEnable() override;

    void OnCloseBtnDown();
    void OnPlayNowBtnDown();

    Routine ShowAds();
    Routine JumpPlayBtnAnimation();

    Ref<Image> m_bgImage;
    Ref<Object> m_iconImage;
    Ref<Object> m_titleImage;
    Ref<Object> m_contentGroup;
    Ref<Object> m_playImage;
    Ref<Object> m_closeImage;
    bool isPlayingAni = false;
};

}  // namespace wimbly
