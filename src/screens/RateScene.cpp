/*
 * Serves the rating page and the app's share button with three independent components. One handles
 * the page's home and store buttons, one plays the page's parts in one after another on each
 * enable and shrinks them again on disable, and one copies a share text to the clipboard or opens
 * the rating page. The store button and the share text take their link from the same HomeScene
 * call.
 */
#include "screens/RateScene.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "framework/ZuNativeHelper.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "screens/HomeScene.h"

namespace wimbly {

namespace {

std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

// An empty handle or a part without a TweenPlayer is passed over, so a missing part does not upset
// the timing of the others.
void PlayTween(const Ref<Object>& part) {
    if (!part) return;
    if (auto* tween = part->Get<TweenPlayer>()) tween->Play();
}

}  // namespace

// ---- RateScene ----

void RateScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Handler("GoHome", &RateScene::GoHome);
    b.Handler("OpenStore", &RateScene::OpenStore);
}

void RateScene::GoHome() {
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
}

void RateScene::OpenStore() {
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->OpenUrl(HomeScene::StorePageUrl());
}

// ---- RateUsAnim ----

void RateUsAnim::Bind(Binder& b) {
    b.Field("star1", star1);
    b.Field("star2", star2);
    b.Field("star3", star3);
    b.Field("title", title);
    b.Field("later", later);
    b.Field("rate", rate);
    b.Field("txt", txt);
}

void RateUsAnim::OnEnable() {
    StartRoutine(&RateUsAnim::wait);
}

void RateUsAnim::OnDisable() {
    // Shrunk to nothing so that the next showing starts with the parts out of view until their
    // tweens play.
    for (const Ref<Object>* part : {&star1, &star2, &star3, &title, &later, &rate, &txt}) {
        if (*part) (*part)->SetScale(0.f);
    }
}

// Counted from the enable, the title starts at 0.05 s, the stars at 0.10, 0.11 and 0.12 s, the
// text at 0.13 s and both buttons at 0.18 s.
Routine RateUsAnim::wait() {
    co_await Seconds(0.05f);
    PlayTween(title);
    co_await Seconds(0.05f);
    PlayTween(star1);
    co_await Seconds(0.01f);
    PlayTween(star2);
    co_await Seconds(0.01f);
    PlayTween(star3);
    co_await Seconds(0.01f);
    PlayTween(txt);
    co_await Seconds(0.05f);
    PlayTween(later);
    PlayTween(rate);
}

// ---- ShareApp ----

void ShareApp::Bind(Binder& b) {
    b.Field("fast", fast);
    b.Field("subject", subject);
    b.Handler("shareText", &ShareApp::shareText);
    b.Handler("openRate", &ShareApp::openRate);
}

// The share handlers only read body, so this has to run before the first press.
void ShareApp::Awake() {
    // The text as written for the share sheet since the first release.
    body = "Downlod from " + HomeScene::StorePageUrl();
}

void ShareApp::shareText() {
    late_share_text();
}

void ShareApp::late_share_text() {
    // A desktop has no share sheet: the text goes to the clipboard and the player is told. The
    // subject only titles the sheet, so the text is shared without it.
    GetWorld().GetPlatform().device.CopyToClipboard(body);
    // The copy is already made here; without a helper only the notice is left out.
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowAlert(Term("Native_SharedTitleText"), Term("Native_SharedMessageText"),
                          Term("Alert_OkButtonText"), nullptr);
}

void ShareApp::openRate() {
    openRateCanvas();
}

void ShareApp::openRateCanvas() {
    if (GameMgr* game = GM::GameMgr()) game->GoToRateScene();
}

WIMBLY_COMPONENT(RateScene);
WIMBLY_COMPONENT(RateUsAnim);
WIMBLY_COMPONENT(ShareApp);

}  // namespace wimbly
