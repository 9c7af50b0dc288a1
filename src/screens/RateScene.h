#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

// The rate screen, reached only through ShareApp::openRate. Home leaves it.
class RateScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void GoHome();
    // The store's page of this game, as the home screen's rate dialog opens it.
    void OpenStore();
};

// The entrance of a rate dialog: its parts play their tweens one after the other each time it
// is enabled, from nothing, since disabling shrinks them all away.
class RateUsAnim : public Component {
public:
    void Bind(Binder& b) override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> star1, star2, star3, title, later, rate, txt;

private:
    Routine wait();
};

// A share button: hands the store link to the device's share sheet (on a desktop, the
// clipboard), and can open the rate screen.
class ShareApp : public Component {
public:
    void Bind(Binder& b) override;
    void Awake() override;

    void shareText();
    void openRate();

    bool fast = false;
    std::string subject;
    std::string body;

private:
    void late_share_text();
    void openRateCanvas();
};

}  // namespace wimbly
