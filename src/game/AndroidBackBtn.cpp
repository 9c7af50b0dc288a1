/*
 * Holds four small components. The first routes the back key: an open cross-sell popup takes it,
 * otherwise it goes to the scene of the topmost eligible canvas under SceneMgr. The others switch
 * objects off on waking, fill an image over time, and hide their own object while another is
 * visible.
 */
#include "game/AndroidBackBtn.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "framework/Zu.h"
#include "game/BaseScene.h"
#include "game/SceneMgr.h"
#include "services/ZuCrossSell.h"

namespace wimbly {

namespace {

// Screens that sit over others without taking the back key.
bool SkipsBackKey(const std::string& name) {
    for (const char* skipped :
         {"TotalCoinScene", "AlternativeSolutionScene", "PresenceScene", "MenuScene"}) {
        // A match anywhere in the name counts, so a name with a prefix or suffix is skipped too.
        if (name.find(skipped) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void AndroidBackBtn::Init() {
    if (!Zu::CrossSell) return;
    // The callbacks hold a Ref rather than this, so that one arriving after the component is gone
    // does nothing.
    Ref<AndroidBackBtn> self(this);
    Zu::CrossSell->onAdPopupDelegate.Subscribe([self] {
        if (self) self->isCrossOpen = true;
    });
    Zu::CrossSell->onCrossButtonClickedDelegate.Subscribe([self] {
        if (self) self->isCrossOpen = false;
    });
    Zu::CrossSell->onTickButtonClickedDelegate.Subscribe([self] {
        if (self) self->isCrossOpen = false;
    });
}

void AndroidBackBtn::Update() {
    if (!GetWorld().GetInput().BackPressed()) return;
    if (isCrossOpen) {
        // The popup uses up the key press, so no scene is told of it.
        isCrossOpen = false;
        if (Zu::CrossSell) Zu::CrossSell->CloseFullAd();
        return;
    }
    auto* registry = GetWorld().FindComponent<SceneMgr>();
    if (!registry) return;
    std::vector<Canvas*> canvases;
    registry->GetObject().GetAllInChildren(canvases);
    Canvas* chosen = nullptr;
    for (Canvas* canvas : canvases) {
        Object* parent = canvas->GetObject().Parent();
        if (!canvas->Enabled() || !parent || SkipsBackKey(parent->Name())) continue;
        // Of canvases with equal sorting orders, the one found later wins.
        if (!chosen || canvas->SortingOrder() >= chosen->SortingOrder()) chosen = canvas;
    }
    nowCanvas = chosen;
    if (!chosen) return;
    // A canvas and its scene are tied through the canvas's parent, which the loop has checked to
    // exist.
    if (auto* scene = chosen->GetObject().Parent()->GetInChildren<BaseScene>())
        scene->OnBackBtnClick();
}

void TempCanvasManager::Bind(Binder& b) {
    b.Field("disableObjs", disableObjs);
}

void TempCanvasManager::Awake() {
    for (auto& object : disableObjs) {
        if (object) object->SetActive(false);
    }
}

void ImageFiller::Start() {
    img = GetObject().Get<Image>();
}

void ImageFiller::Update() {
    if (!startFill || !img) return;
    if (img->FillAmount() < 1) {
        // At 2 per second an empty image fills in half a second.
        img->SetFillAmount(img->FillAmount() + 2 * GetWorld().DeltaTime());
    } else {
        startFill = false;
    }
}

void GivesWay::Bind(Binder& b) {
    b.Field("other", other);
    b.Field("seconds", seconds);
}

void GivesWay::LateUpdate() {
    auto* group = GetObject().Get<CanvasGroup>();
    if (!group) return;
    // Back only once the other has gone entirely: the two are never seen over each other.
    float target = 1;
    if (Object* shown = other.Get(); shown && shown->ActiveInHierarchy()) {
        // An active object without a Graphic counts as fully visible.
        const Graphic* graphic = shown->Get<Graphic>();
        if (!graphic || graphic->Alpha() > 0.01f) target = 0;
    }
    // Frames rather than game time: the label shows while the game is paused too.
    const float step = float(World::kFrameSeconds) / std::max(seconds, 0.001f);
    // A target of 0 takes effect at once, while the way back rises one step a frame: with seconds
    // at 0.5, it takes half a second from 0 to 1. The floor of 0.001 keeps a setting of 0 from
    // dividing by zero.
    const float alpha = std::min(target, group->alpha + step);
    if (alpha != group->alpha) group->SetAlpha(alpha);
}

WIMBLY_COMPONENT(AndroidBackBtn);
WIMBLY_COMPONENT(TempCanvasManager);
WIMBLY_COMPONENT(ImageFiller);
WIMBLY_COMPONENT(GivesWay);

}  // namespace wimbly
