#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

// The store tutorial over the game: a store page slides in, a finger taps its stars, the stars
// pulse, and a countdown hands over to the store page with a replay and a go-to-store button.
// Made once by the rate-us service at start; hidden while idle.
class ZuRateUsTutorialController : public Component {
public:
    void Bind(Binder& b) override;
    void Awake() override;

    void ShowAnimation();
    void ActionReplayBtnClicked();
    void ActionGoAppStoreBtnClicked();

    Routine AnimatePanel();
    Routine AnimateAndroidTutorial();
    Routine AnimateiOSTutorial();
    Routine FingerClick();
    Routine ShowActionPanel();
    Routine ShowRedirectText();

    Ref<Object> canvas, containerPanel, imagePanel;
    Ref<Image> image, finger;
    Ref<Object> actionPanel;
    Ref<Text> actionPanelText;
    Ref<Object> actionReplayBtn, actionGoAppStoreBtn;
    Ref<Object> starsIOS, starsGoogleplay;
    Ref<Object> header, footer;
    std::string spriteFinger, spriteFingerClicked;
    std::string spriteIOS1, spriteIOS2, spriteIOS3, spriteGoogleplay;

private:
    void SetStoreButtonText(const std::string& text);
    Routine FingerTo(float x, float y);
    Vec2 canvasSize{0}, headerSize{0};
};

}  // namespace wimbly
