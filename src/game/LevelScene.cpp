/*
 * Draws the level grid and turns a tap on a slot into a running stage. When the grid's content
 * object is enabled, Renamer compares the slots' numbers with the saved progress, tells them to
 * lock or unlock themselves, and on the first showing gives the buttons their clicks. A tap on an
 * unlocked slot closes the open stages, prepares the chosen one, saves and starts play. Slots also
 * work out their own state in Start, and grow in from zero scale when they are enabled.
 */
#include "game/LevelScene.h"

#include "base/Log.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/Between.h"
#include "services/AdsController.h"

namespace wimbly {

// ---- LevelScene ----

void LevelScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("CoinText", CoinText);
    b.Handler("OnBackBtnClick", &LevelScene::OnBackBtnClick);
}

void LevelScene::Start() {
    RefreshCoinText();
}

void LevelScene::OnViewEnable() {
    RefreshCoinText();
}

void LevelScene::RefreshCoinText() {
    if (!CoinText) return;
    CoinText->SetText(GameMgr::CoinLabel(between::PlayerRecord().coins));
}

void LevelScene::OnBackBtnClick() {
    if (AdsController* ads = AdsController::instance.Get()) ads->ShowInterstitial();
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
}

// ---- LevelSlot ----

void LevelSlot::Bind(Binder& b) {
    b.Field("locked", locked);
    b.Field("unlocked", unlocked);
    b.Field("newest", newest);
    b.Field("lockedLip", lockedLip);
    b.Field("unlockedLip", unlockedLip);
    b.Field("newestLip", newestLip);
    b.Field("levelNumber", levelNumber);
    b.Field("img", img);
    b.Optional("lip", lip);
    b.Field("numtxt", numtxt);
    b.Optional("lockImage", lockImage);
}

void LevelSlot::OnEnable() {
    playanim = true;
    GetObject().SetScale(0.f);
}

void LevelSlot::Start() {
    ApplyLock();
    if (levelNumber == 1) ApplyUnlock();
    if (between::Progress() >= levelNumber) ApplyUnlock();
}

void LevelSlot::Update() {
    if (!playanim) return;
    const float x = GetObject().Scale().x;
    // Not clamped: the last step may overshoot a little, which reads as a small pop.
    if (x < 1) {
        // Five units of scale per second, so a slot takes about 0.2 s from 0 to full size whatever
        // the frame rate.
        GetObject().SetScale(Vec3(x + 5 * GetWorld().DeltaTime()));
    } else {
        playanim = false;
    }
}

void LevelSlot::Paint(Color face, Color underneath) {
    if (img) img->SetColor(face);
    if (lip) lip->SetColor(underneath);
}

void LevelSlot::ApplyLock() {
    Paint(locked, lockedLip);
    if (numtxt) numtxt->SetActive(false);
    if (lockImage) lockImage->SetActive(true);
    isUnlocked = false;
}

void LevelSlot::ApplyUnlock() {
    // With progress 7, slot 7 gets the newest look and slots 1 to 6 the plain unlocked one.
    if (levelNumber == between::Progress()) {
        Paint(newest, newestLip);
    } else {
        Paint(unlocked, unlockedLip);
    }
    if (numtxt) numtxt->SetActive(true);
    if (lockImage) lockImage->SetActive(false);
    isUnlocked = true;
}

// ---- Renamer ----

void Renamer::Bind(Binder& b) {
    b.Field("newName", newName);
    b.Optional("backBtn", backBtn);
}

void Renamer::OnEnable() {
    LoadLevelsData();
    ApplyClicksToContentObjs();
}

void Renamer::LoadLevelsData() {
    const int progress = between::Progress();
    for (const auto& child : GetObject().Children()) {
        LevelSlot* slot = child->Get<LevelSlot>();
        if (!slot) continue;
        if (slot->levelNumber > progress) {
            slot->ApplyLock();
        } else {
            slot->ApplyUnlock();
        }
    }
}

void Renamer::ApplyClicksToContentObjs() {
    // OnEnable comes at every showing, but the handlers are added once, so that one tap does not
    // run Choose several times. A slot that joins the children later gets no click.
    if (clicksApplied_) return;
    clicksApplied_ = true;
    for (const auto& child : GetObject().Children()) {
        auto* button = child->Get<Button>();
        auto* slot = child->Get<LevelSlot>();
        if (!button || !slot) continue;
        Ref<LevelSlot> chosen(slot);
        Ref<Renamer> self(this);
        button->AddClick([self, chosen] {
            if (self && chosen) self->Choose(*chosen);
        });
    }
}

void Renamer::Choose(LevelSlot& slot) {
    // The lock state is read at tap time, so the one handler serves a slot both before and after
    // it is unlocked.
    if (!slot.isUnlocked) return;
    log::Info("clicked_inside");
    StageScene* play = between::PlayScreen();
    GameMgr* game = GM::GameMgr();
    if (!play || !game) return;
    // Closing comes first so that it cannot touch the stage that is prepared next.
    play->CloseAllStage();
    play->PrepareStageViewAsPerLevel(slot.levelNumber);
    between::SaveStats();
    game->Play();
}

void Renamer::TestFn() {
    log::Info("Ok");
}

WIMBLY_COMPONENT(LevelScene);
WIMBLY_COMPONENT(LevelSlot);
WIMBLY_COMPONENT(Renamer);

}  // namespace wimbly
