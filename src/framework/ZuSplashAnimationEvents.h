#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/widgets/Animator.h"
#include "framework/SoundSource.h"

namespace wimbly {

// The loading of the next scene while the splash plays. Templates are built at once, so the
// scene is built under an inactive holder and woken only when activation is allowed.
struct SceneLoadOperation {
    Ref<Object> scene;
    bool allowSceneActivation = false;
    bool isDone = false;
};

// Drives the splash scene: starts its animation, loads the game scene while it plays, lets the
// animation say when the game scene wakes, and removes the splash when the animation ends. The
// animation is the Animator beside it, started by its parameter "animation"; its events call the
// handlers of the same names.
class ZuSplashAnimationEvents : public Component {
public:
    // The scenes in build order: LoadScene's index picks one.
    static const std::vector<std::string>& ScenesInBuildOrder();

    Ref<Object> ZuSplash;
    std::string SFX_click, SFX_explosion;
    Ref<SoundSource> audioSource;
    Ref<Animator> animator;
    std::shared_ptr<SceneLoadOperation> async;
    // The scene that the animation's LoadScene event loads: an index of ScenesInBuildOrder.
    int sceneToLoad = 1;

    void Bind(Binder& b) override;
    void Start() override;

    // The animation's events.
    void PlayClickSFX();
    void StopClickSFX();
    void PlayExplosionSFX();
    void StopExplosionSFX();
    void LoadScene(int level);
    // The animation's LoadScene event, which carries no argument: loads `sceneToLoad`.
    void LoadSceneOfAnimation();
    void ActivateScene();
    void SetDisable();

private:
    Routine StartAnimation();
    Routine LoadSceneAsync(int level);
    Routine WaitingLoading();
    void SkipToGame();
};

}  // namespace wimbly
