/*
 * Drives the splash from its animation to the next scene. Start sets the animation going, and
 * handlers bound by name then play sounds, load the scene and let it in. Loading builds the scene
 * asleep and waits; ActivateScene lifts that wait and holds the animation still until the scene is
 * in place. The two sides meet in the shared operation kept in async, so a load must have begun
 * before ActivateScene has any effect. SetDisable finally removes the splash.
 */
#include "framework/ZuSplashAnimationEvents.h"

#include "engine/App.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace wimbly {

// sceneToLoad and the level arguments are positions in this list: 0 is Start, 1 is Game.
// Reordering it changes what a stored sceneToLoad means.
const std::vector<std::string>& ZuSplashAnimationEvents::ScenesInBuildOrder() {
    static const std::vector<std::string> scenes{"Prefabs/Scenes/Start", "Prefabs/Scenes/Game"};
    return scenes;
}

void ZuSplashAnimationEvents::Bind(Binder& b) {
    b.Field("ZuSplash", ZuSplash);
    b.Field("SFX_click", SFX_click);
    b.Field("SFX_explosion", SFX_explosion);
    b.Field("sceneToLoad", sceneToLoad);
    b.Handler("PlayClickSFX", &ZuSplashAnimationEvents::PlayClickSFX);
    b.Handler("StopClickSFX", &ZuSplashAnimationEvents::StopClickSFX);
    b.Handler("PlayExplosionSFX", &ZuSplashAnimationEvents::PlayExplosionSFX);
    b.Handler("StopExplosionSFX", &ZuSplashAnimationEvents::StopExplosionSFX);
    // The handler called "LoadScene" is the version without an argument, which takes the level
    // from the bound sceneToLoad field.
    b.Handler("LoadScene", &ZuSplashAnimationEvents::LoadSceneOfAnimation);
    b.Handler("ActivateScene", &ZuSplashAnimationEvents::ActivateScene);
    b.Handler("SetDisable", &ZuSplashAnimationEvents::SetDisable);
}

void ZuSplashAnimationEvents::LoadSceneOfAnimation() {
    LoadScene(sceneToLoad);
}

void ZuSplashAnimationEvents::Start() {
    // The frame rate is fixed at 60 by the engine's clock; nothing to set here.
    audioSource = &GetObject().Add<SoundSource>();
    animator = GetObject().Get<Animator>();
    // Only logged: each later use of the animator checks for null, so sounds and scene loading
    // work without it.
    if (!animator) log::Error("[ZuSplashAnimationEvents] the splash has no animator");
    // A stage asked for on the command line is played at once, without the card.
    if (auto* app = App::CurrentOrNull(); app && !app->GetOptions().stage.empty()) {
        SkipToGame();
        return;
    }
    StartRoutine(&ZuSplashAnimationEvents::StartAnimation);
}

void ZuSplashAnimationEvents::SkipToGame() {
    const auto& scenes = ScenesInBuildOrder();
    auto* templates = Templates::CurrentOrNull();
    // The sign is tested before the cast, as a negative int would turn into a huge size_t. The
    // scene gets no holder here, unlike in LoadSceneAsync, as there is no animation to wait for.
    if (templates && sceneToLoad >= 0 && size_t(sceneToLoad) < scenes.size())
        templates->Instantiate(scenes[size_t(sceneToLoad)], nullptr);
    SetDisable();
}

Routine ZuSplashAnimationEvents::StartAnimation() {
    co_await Seconds(0.1f);
    if (animator) animator->SetInteger("animation", 1);
}

// The play events start their clips too: the splash is the game's first sound.
void ZuSplashAnimationEvents::PlayClickSFX() {
    if (!audioSource) return;
    audioSource->SetClip(SFX_click);
    audioSource->Play();
}

void ZuSplashAnimationEvents::StopClickSFX() {
    if (audioSource) audioSource->Stop();
}

void ZuSplashAnimationEvents::PlayExplosionSFX() {
    if (!audioSource) return;
    audioSource->SetClip(SFX_explosion);
    audioSource->Play();
}

void ZuSplashAnimationEvents::StopExplosionSFX() {
    if (audioSource) audioSource->Stop();
}

void ZuSplashAnimationEvents::LoadScene(int level) {
    StartRoutine(&ZuSplashAnimationEvents::LoadSceneAsync, level);
}

Routine ZuSplashAnimationEvents::LoadSceneAsync(int level) {
    const auto& scenes = ScenesInBuildOrder();
    auto* templates = Templates::CurrentOrNull();
    // With two scenes, levels 0 and 1 pass while -1 and 2 end here. async is left untouched, so
    // after a failed first load ActivateScene finds it null and returns.
    if (level < 0 || size_t(level) >= scenes.size() || !templates) {
        log::Error("[ZuSplashAnimationEvents] no scene {} to load", level);
        co_return;
    }
    // Shared between async, this routine and the lambda below, so it stays valid across the wait
    // whoever lets go first.
    auto operation = std::make_shared<SceneLoadOperation>();
    async = operation;
    World& world = GetWorld();
    // Built under an inactive holder, nothing of the scene wakes until it is moved out.
    Object& holder = world.Create("~Loading");
    holder.SetActive(false);
    operation->scene = templates->Instantiate(scenes[size_t(level)], &holder);
    if (!operation->scene) {
        world.Destroy(holder);
        // Marked done even though nothing was built; otherwise WaitingLoading would never end and
        // the animator would stay at speed 0.
        operation->isDone = true;
        co_return;
    }
    auto activationAllowed = [operation] { return operation->allowSceneActivation; };
    // The scene is already built at this point; the routine rests here until ActivateScene sets
    // the flag.
    co_await Until(activationAllowed);
    // Fetched again because frames may have passed during the wait and the scene may be gone.
    if (Object* scene = operation->scene.Get()) {
        // The splash stays in front of the scene that wakes behind it.
        scene->SetParent(nullptr);
        if (Object* splash = ZuSplash.Get()) splash->SetAsLastSibling();
    }
    // Must follow the move above: the scene has left the holder by now, so it is not destroyed
    // along with it.
    world.Destroy(holder);
    operation->isDone = true;
}

void ZuSplashAnimationEvents::ActivateScene() {
    if (!async) return;
    // Stops the animation where it is, so none of its later events, such as the one removing the
    // splash, come before the scene is in.
    if (animator) animator->speed = 0;
    async->allowSceneActivation = true;
    RestartRoutine(&ZuSplashAnimationEvents::WaitingLoading);
}

Routine ZuSplashAnimationEvents::WaitingLoading() {
    for (;;) {
        co_await EndOfFrame();
        // isDone is set at the very end of LoadSceneAsync, after the scene has been moved out, or
        // at once when building it failed. Either way the animation goes on from where it stopped.
        if (async && async->isDone) {
            if (animator) animator->speed = 1;
            co_return;
        }
    }
}

void ZuSplashAnimationEvents::SetDisable() {
    Object* splash = ZuSplash.Get();
    if (!splash) return;
    // Switched off before being destroyed, so it is inactive at once, whenever the destruction
    // itself takes place.
    splash->SetActive(false);
    GetWorld().Destroy(*splash);
}

WIMBLY_COMPONENT(ZuSplashAnimationEvents);

}  // namespace wimbly
