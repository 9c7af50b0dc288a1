#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "framework/SoundSource.h"
#include "framework/ZuSplashAnimator.h"

namespace wimbly {

// The loading of the next scene while the splash plays. Templates are built at once, so the
// scene is built under an inactive holder and woken only when activation is allowed.
struct SceneLoadOperation {
    Ref<Object> scene;
    bool allowSceneActivation = false;
    bool isDone = false;
};

// Drives the splash scene: starts its animation, loads the game scene while it plays, lets the
// animation say when the game scene wakes, and removes the splash when the animation ends.
class ZuSplashAnimationEvents : public Component {
public:
    // The scenes in build order: LoadScene's index picks one.
    static const std::vector<std::string>& ScenesInBuildOrder();

    Ref<Object> ZuSplash;
    std::string SFX_click, SFX_explosion;
    Ref<SoundSource> audioSource;
    Ref<ZuSplashAnimator> animator;
    std::shared_ptr<SceneLoadOperation> async;

    void Bind(Binder& b) override;
    void Start() override;

    // The animation's events.
    void PlayClickSFX();
    void StopClickSFX();
    void PlayExplosionSFX();
    void StopExplosionSFX();
    void LoadScene(int level);
    void ActivateScene();
    void SetDisable();

private:
    void OnAnimationEvent(std::string_view name, int argument);
    Routine StartAnimation();
    Routine LoadSceneAsync(int level);
    Routine WaitingLoading();
};

}  // namespace wimbly
