/*
 * Each enable puts the page into its hidden starting state and runs ShowAds, which hands over to
 * JumpPlayBtnAnimation for the play button. isPlayingAni is raised on enable and lowered when the
 * close button appears, and both press handlers return early while it is up. A press that gets
 * through closes the page by way of the game manager. Hiding the page shows the banner again and
 * stops the bounce, which has no other end while the button exists.
 */
#include "screens/PaidVerAdsScene.h"

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "framework/Zu.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

const Color kClearWhite(1, 1, 1, 0);

void LogEvent(const std::string& event) {
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->PaidAdsSceneEvent(event);
}

// A content line carries a picture or, failing that, a text.
Graphic* LineGraphic(Object& line) {
    // The picture wins when a line has both; with neither the result is null, which the caller
    // tests for.
    if (auto* image = line.Get<Image>()) return image;
    return line.Get<Text>();
}

}  // namespace

void PaidVerAdsScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("m_bgImage", m_bgImage);
    b.Field("m_iconImage", m_iconImage);
    b.Field("m_titleImage", m_titleImage);
    b.Field("m_contentGroup", m_contentGroup);
    b.Field("m_playImage", m_playImage);
    b.Field("m_closeImage", m_closeImage);
    b.Handler("OnCloseBtnDown", &PaidVerAdsScene::OnCloseBtnDown);
    b.Handler("OnPlayNowBtnDown", &PaidVerAdsScene::OnPlayNowBtnDown);
}

void PaidVerAdsScene::OnViewEnable() {
    for (Object* item : {m_iconImage.Get(), m_titleImage.Get(), m_contentGroup.Get()}) {
        if (item) item->SetActive(true);
    }
    if (m_bgImage) {
        m_bgImage->GetObject().SetActive(true);
        m_bgImage->SetColor(kClearWhite);
    }
    if (m_playImage) m_playImage->SetActive(false);
    if (m_closeImage) m_closeImage->SetActive(false);
    for (Object* item : {m_iconImage.Get(), m_titleImage.Get()}) {
        // Raised by 1500 here and lowered by 1500 in ShowAds, for example from y 200 to 1700 and
        // back. The two numbers must stay equal, or the parts land away from their laid-out
        // places.
        if (item) item->SetAnchoredPosition(item->AnchoredPosition() + Vec2(0, 1500));
    }
    if (m_contentGroup) {
        // The x below is set outright and not added to, so a language change between showings
        // leaves no offset behind.
        const bool chinese = Localization::Current().CurrentLanguage() == "Chinese (Traditional)";
        for (const auto& line : m_contentGroup->Children()) {
            if (Graphic* graphic = LineGraphic(*line)) graphic->SetColor(kClearWhite);
            // The Chinese line is a little wider, so it starts a little further left.
            if (line->Name() == "No Ads Text")
                line->SetLocalPosition(Vec3(chinese ? 154.f : 160.f, line->LocalPosition().y, 0));
        }
    }
    // Raised before the routine starts, so no press gets through ahead of the entrance.
    isPlayingAni = true;
    StartRoutine(&PaidVerAdsScene::ShowAds);
    LogEvent("Show");
}

void PaidVerAdsScene::OnViewDisable() {
    if (Zu::EngineRez) Zu::EngineRez->ShowBanner();
    StopAllRoutines();
}

void PaidVerAdsScene::OnCloseBtnDown() {
    if (isPlayingAni) return;
    if (GameMgr* game = GM::GameMgr()) game->ClosePaidAdScene();
}

void PaidVerAdsScene::OnPlayNowBtnDown() {
    if (isPlayingAni) return;
    // Without a store page or a helper nothing opens, but the click is still logged and the page
    // still closes.
    if (ZuKey::PaidEditionAppStoreUrl.empty()) {
        log::Info("PaidVerAdsScene: no store page of the paid edition is set");
    } else if (Zu::NativeHelper) {
        Zu::NativeHelper->OpenUrl(ZuKey::PaidEditionAppStoreUrl);
    }
    LogEvent("Click");
    if (GameMgr* game = GM::GameMgr()) game->ClosePaidAdScene();
}

// The waits here come to 0.5 + 1 + 1 = 2.5 s; JumpPlayBtnAnimation adds 2.7 s before it lets
// presses through.
Routine PaidVerAdsScene::ShowAds() {
    const float t = 0.5f;
    if (m_bgImage) FadeTo(m_bgImage->GetObject(), 1, t).SetEase(Ease::Linear);
    co_await Seconds(t);
    for (Object* item : {m_iconImage.Get(), m_titleImage.Get()}) {
        if (item)
            MoveAnchored(*item, item->AnchoredPosition() - Vec2(0, 1500), t)
                .SetEase(Ease::InOutSine);
    }
    co_await Seconds(2 * t);
    // The last line stays clear.
    if (m_contentGroup && m_contentGroup->ChildCount() > 1) {
        // The fades start in one pass, so the lines come up together. With four lines, indices 0
        // to 2 fade in.
        for (size_t i = 0; i + 1 < m_contentGroup->ChildCount(); ++i)
            FadeTo(*m_contentGroup->Child(i), 1, t).SetEase(Ease::Linear);
    }
    co_await Seconds(2 * t);
    StartRoutine(&PaidVerAdsScene::JumpPlayBtnAnimation);
}

Routine PaidVerAdsScene::JumpPlayBtnAnimation() {
    const float t = 0.2f;
    if (m_playImage) {
        m_playImage->SetActive(true);
        m_playImage->SetScale(Vec3(0));
        ScaleTo(*m_playImage, 1, 2 * t).SetEase(Ease::OutBack);
    }
    // The pop to full size takes 0.4 s of these 2.7 s, so the play button stands still for 2.3 s
    // before the close button joins it.
    co_await Seconds(t + 2.5f);
    if (m_closeImage) m_closeImage->SetActive(true);
    isPlayingAni = false;
    for (;;) {
        // The first bounce takes 0.4 s and the second 0.2 + 2.7 = 2.9 s with its rest, so a round
        // lasts 3.3 s. The handle is tested after each wait, since the button may be gone by then.
        for (int bounce = 0; bounce < 2; ++bounce) {
            if (!m_playImage) co_return;
            ScaleTo(*m_playImage, 1.1f, t).SetEase(Ease::OutBack);
            co_await Seconds(t);
            if (!m_playImage) co_return;
            ScaleTo(*m_playImage, 1, t).SetEase(Ease::OutBack);
            co_await Seconds(bounce == 0 ? t : t + 2.5f);
        }
    }
}

WIMBLY_COMPONENT(PaidVerAdsScene);

}  // namespace wimbly
