/*
 * Plays a timed demonstration of rating the game as a chain of routines, then hands the player
 * over to the store. ShowAnimation puts the pieces at their starting places and starts the scene,
 * which waits on the slide-in, finger-move and tap routines in turn and then starts the action
 * panel's countdown. The countdown either runs out or is stopped by a button that replays the
 * scene or leaves after a short message. Both exits open the store through ZuRateUs before hiding
 * the container. Positions derive from the shared canvas and header sizes, so those are measured
 * before anything moves.
 */
#include "services/ZuRateUsTutorialController.h"

#include "engine/Binder.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "services/ZuRateUs.h"

namespace wimbly {

namespace {

void Show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.Get()) o->SetActive(shown);
}

void Place(Object* object, Vec2 at) {
    if (object) object->SetLocalPosition(Vec3(at, 0));
}

// Goes through the service so that its tutorial-closed subscribers hear of the exit. With no
// service instance nothing opens, but the callers still hide the overlay.
void OpenStore() {
    if (ZuRateUs* rateUs = Singleton<ZuRateUs>::Instance()) rateUs->__OpenAppStore();
}

}  // namespace

void ZuRateUsTutorialController::Bind(Binder& b) {
    b.Field("canvas", canvas);
    b.Field("containerPanel", containerPanel);
    b.Field("imagePanel", imagePanel);
    b.Field("image", image);
    b.Field("finger", finger);
    b.Field("actionPanel", actionPanel);
    b.Field("actionPanelText", actionPanelText);
    b.Field("actionReplayBtn", actionReplayBtn);
    b.Field("actionGoAppStoreBtn", actionGoAppStoreBtn);
    b.Field("starsIOS", starsIOS);
    b.Field("starsGoogleplay", starsGoogleplay);
    b.Field("header", header);
    b.Field("footer", footer);
    b.Field("spriteFinger", spriteFinger);
    b.Field("spriteFingerClicked", spriteFingerClicked);
    b.Field("spriteIOS1", spriteIOS1);
    b.Field("spriteIOS2", spriteIOS2);
    b.Field("spriteIOS3", spriteIOS3);
    b.Field("spriteGoogleplay", spriteGoogleplay);
    b.Handler("ActionReplayBtnClicked", &ZuRateUsTutorialController::ActionReplayBtnClicked);
    b.Handler("ActionGoAppStoreBtnClicked",
              &ZuRateUsTutorialController::ActionGoAppStoreBtnClicked);
}

void ZuRateUsTutorialController::Awake() {
    Show(containerPanel, false);
    if (Object* c = canvas.Get()) canvasSize = c->Size();
    if (Object* h = header.Get()) headerSize = h->Size();
}

void ZuRateUsTutorialController::ShowAnimation() {
    // The canvas may have been laid out since Awake.
    if (Object* c = canvas.Get(); c && c->Size().x > 0) canvasSize = c->Size();
    // A height of zero is ignored, which keeps the size measured in Awake.
    if (Object* h = header.Get(); h && h->Size().y > 0) headerSize = h->Size();
    const float W = canvasSize.x, H = canvasSize.y, h = headerSize.y;
    Show(containerPanel, true);
    Show(actionPanel, false);
    // ShowRedirectText leaves this text active when it ends, so a later run has to hide it again.
    if (actionPanelText) actionPanelText->GetObject().SetActive(false);
    Show(starsIOS, false);
    Show(starsGoogleplay, false);
    if (finger) Place(&finger->GetObject(), {W, -H});
    // Header and footer wait one header height beyond their resting places. With H = 1000 and h =
    // 100 the header starts at y = 600 and slides to 500, the footer from -600 to -500.
    Place(header.Get(), {0, H / 2 + h});
    Place(footer.Get(), {0, -(H / 2 + h)});
    if (image) {
        Place(&image->GetObject(), {W, 0});
        image->SetPicture(spriteGoogleplay);
    }
    if (finger) finger->SetPicture(spriteFinger);
    StartRoutine(&ZuRateUsTutorialController::AnimateAndroidTutorial);
}

void ZuRateUsTutorialController::ActionReplayBtnClicked() {
    // The countdown must end first; left running, it would open the store and hide the container
    // in the middle of the replay.
    StopRoutine(&ZuRateUsTutorialController::ShowActionPanel);
    ShowAnimation();
}

void ZuRateUsTutorialController::ActionGoAppStoreBtnClicked() {
    // Without this stop the countdown would go on beside the redirect message and open the store a
    // second time.
    StopRoutine(&ZuRateUsTutorialController::ShowActionPanel);
    StartRoutine(&ZuRateUsTutorialController::ShowRedirectText);
}

Routine ZuRateUsTutorialController::AnimatePanel() {
    const float H = canvasSize.y;
    if (image) MoveLocal(image->GetObject(), Vec3(0), 0.5f).SetEase(Ease::InOutSine);
    if (Object* o = header.Get()) MoveLocal(*o, Vec3(0, H / 2, 0), 0.6f).SetEase(Ease::OutSine);
    if (Object* o = footer.Get()) MoveLocal(*o, Vec3(0, -H / 2, 0), 0.6f).SetEase(Ease::OutSine);
    // The tweens run side by side and are not awaited. This wait covers the longest, 0.6 s, and
    // leaves the finished page still for about 0.9 s.
    co_await Seconds(1.5f);
}

Routine ZuRateUsTutorialController::FingerClick() {
    co_await Seconds(0.2f);
    if (finger) finger->SetPicture(spriteFingerClicked);
    co_await Seconds(0.3f);
    if (finger) finger->SetPicture(spriteFinger);
}

Routine ZuRateUsTutorialController::FingerTo(float x, float y) {
    if (finger) MoveLocal(finger->GetObject(), Vec3(x, y, 0), 0.4f).SetEase(Ease::OutSine);
    // Matches the tween's length, so a tap that follows begins with the finger in place. Change
    // both numbers together.
    co_await Seconds(0.4f);
}

Routine ZuRateUsTutorialController::AnimateAndroidTutorial() {
    co_await AnimatePanel();
    // A fixed local position that does not scale with canvasSize; it has to be adjusted if the
    // stars move within the page.
    co_await FingerTo(243, -353);
    co_await Seconds(0.4f);
    co_await FingerClick();
    co_await Seconds(0.1f);
    if (Object* stars = starsGoogleplay.Get()) {
        stars->SetActive(true);
        ScaleTo(*stars, Vec3(1.2f, 1.2f, 1), 0.15f).SetEase(Ease::OutSine);
    }
    co_await Seconds(0.15f);
    // The handle is resolved again after the wait, since a raw pointer kept across it could
    // outlive the object.
    if (Object* stars = starsGoogleplay.Get()) ScaleTo(*stars, Vec3(1), 0.15f);
    co_await Seconds(0.4f);
    // Started as a routine of its own rather than awaited, so the button handlers can stop it by
    // name.
    RestartRoutine(&ZuRateUsTutorialController::ShowActionPanel);
}

Routine ZuRateUsTutorialController::AnimateiOSTutorial() {
    if (image) image->SetPicture(spriteIOS1);
    co_await AnimatePanel();
    co_await FingerTo(45, 114);
    co_await FingerClick();
    if (image) image->SetPicture(spriteIOS2);
    co_await Seconds(0.4f);
    co_await FingerTo(-100, -407);
    co_await FingerClick();
    if (image) image->SetPicture(spriteIOS3);
    co_await Seconds(0.4f);
    co_await FingerTo(170, 312);
    co_await FingerClick();
    if (Object* stars = starsIOS.Get()) {
        stars->SetActive(true);
        ScaleTo(*stars, Vec3(1.4f, 1.4f, 1), 0.1f).SetEase(Ease::OutSine);
    }
    co_await Seconds(0.1f);
    if (Object* stars = starsIOS.Get()) ScaleTo(*stars, Vec3(1), 0.1f).SetEase(Ease::Linear);
    co_await Seconds(0.4f);
    co_await FingerTo(280, 394);
    co_await FingerClick();
    RestartRoutine(&ZuRateUsTutorialController::ShowActionPanel);
}

void ZuRateUsTutorialController::SetStoreButtonText(const std::string& text) {
    if (Object* button = actionGoAppStoreBtn.Get())
        if (Text* label = button->GetInChildren<Text>(true)) label->SetText(text);
}

Routine ZuRateUsTutorialController::ShowActionPanel() {
    Show(actionGoAppStoreBtn, false);
    Show(actionReplayBtn, false);
    co_await Seconds(0.3f);
    Show(actionPanel, true);
    co_await Seconds(0.3f);
    Show(actionReplayBtn, true);
    co_await Seconds(0.3f);
    Show(actionGoAppStoreBtn, true);
    // Replaces the "now ..." label that an earlier countdown may have left on the button.
    SetStoreButtonText("Go to Store");
    co_await Seconds(1);
    // From the plain label to the store takes about five seconds: 1 s here above, 3 s of counting
    // and five dot steps of 0.2 s.
    for (const char* count : {"Go to Store (3)", "Go to Store (2)", "Go to Store (1)"}) {
        SetStoreButtonText(count);
        co_await Seconds(1);
    }
    for (const char* dots : {"Go to Store now .", "Go to Store now ..", "Go to Store now ...",
                             "Go to Store now .", "Go to Store now .."}) {
        SetStoreButtonText(dots);
        co_await Seconds(0.2f);
    }
    SetStoreButtonText("Go to Store now ...");
    OpenStore();
    Show(containerPanel, false);
    co_await NextFrame();
}

Routine ZuRateUsTutorialController::ShowRedirectText() {
    Show(actionGoAppStoreBtn, false);
    Show(actionReplayBtn, false);
    co_await Seconds(0.2f);
    if (Text* text = actionPanelText.Get()) {
        text->SetText("");
        text->GetObject().SetActive(true);
        text->SetText("Opening Google Play now .");
    }
    // Five waits of 0.2 s keep the message up for about a second before the store opens.
    for (int i = 0; i < 5; ++i) co_await Seconds(0.2f);
    if (Text* text = actionPanelText.Get()) text->SetText("Opening Google Play now...");
    OpenStore();
    Show(containerPanel, false);
}

WIMBLY_COMPONENT(ZuRateUsTutorialController);

}  // namespace wimbly
