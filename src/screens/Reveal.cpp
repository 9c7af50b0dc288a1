/*
 * Free functions that look up the running game's state afresh on a call, with nothing cached
 * between calls. Db, Mgr and PlayScreen give null when there is nothing to find, and the helpers
 * built on them test for it. Coins are paid through the game manager, tickets straight from the
 * record.
 */
#include "screens/Reveal.h"

#include <vector>

#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuNativeHelper.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"

namespace wimbly::reveal {

GameDb* Db() {
    // The datastore is asked only when the static instance is null; with no datastore either, the
    // result is null.
    if (GameDb::instance) return GameDb::instance;
    auto* datastore = Singleton<ZuDatastore>::Instance();
    return datastore ? &datastore->GameDb() : nullptr;
}

GameMgr* Mgr() {
    return GM::GameMgr();
}

StageScene* PlayScreen() {
    World* world = World::CurrentOrNull();
    auto* scenes = world ? world->FindComponent<SceneMgr>(true) : nullptr;
    if (!scenes) return nullptr;
    for (const auto& scene : scenes->Scenes()) {
        if (auto* play = dynamic_cast<StageScene*>(scene.Get())) return play;
    }
    return nullptr;
}

int Progress() {
    GameMgr* mgr = Mgr();
    return mgr ? mgr->CurStageNum : 0;
}

int LevelPlayed() {
    GameMgr* mgr = Mgr();
    return mgr ? mgr->GetNum() : 0;
}

std::string SkuAt(int order) {
    const auto& rows = StageData::Table().StagesSetting;
    // Orders count from 0: with 3 rows, 0 to 2 give a sku, while -1 and 3 give an empty string.
    if (order < 0 || order >= int(rows.size())) return {};
    return rows[order].sku;
}

std::string PlayedSku() {
    // A stage template's root is named "Stage" + sku; --stage plays skus the table lacks.
    if (StageScene* play = PlayScreen(); play && play->CurrentStage()) {
        const std::string& name = play->CurrentStage()->GetObject().Name();
        // "Stage12" gives "12". A root named just "Stage" has size 5 and falls through to the
        // record, then to the order table.
        if (name.starts_with("Stage") && name.size() > 5) return name.substr(5);
    }
    if (GameDb::Stage* record = StageData::Get(LevelPlayed())) return record->sku;
    return SkuAt(LevelPlayed());
}

GameDb::Stage* PlayedRecord() {
    return StageData::CustomGet(LevelPlayed());
}

namespace {

void Graphics(Object& root, bool skipNotFade, std::vector<Graphic*>& out) {
    // Stops the descent here, so the children of a "NotFade" object are left out with it, whatever
    // their names.
    if (skipNotFade && root.Name() == "NotFade") return;
    for (const auto& component : root.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) out.push_back(graphic);
    }
    for (const auto& child : root.Children()) Graphics(*child, skipNotFade, out);
}

}  // namespace

void SetAlphaDeep(Object& root, float alpha, bool skipNotFade) {
    std::vector<Graphic*> graphics;
    Graphics(root, skipNotFade, graphics);
    for (Graphic* graphic : graphics) graphic->SetAlpha(alpha);
}

void FadeDeep(Object& root, float alpha, float seconds, bool ease) {
    std::vector<Graphic*> graphics;
    Graphics(root, true, graphics);
    for (Graphic* graphic : graphics) {
        Tween tween = FadeTo(graphic->GetObject(), alpha, seconds);
        tween.SetEase(ease ? Ease::InOutSine : Ease::OutQuad);
    }
}

void ShowChild(Object& parent, size_t index, bool shown) {
    if (Object* child = parent.Child(index)) child->SetActive(shown);
}

void SetText(Object* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->Get<Text>()) label->SetText(text);
}

Routine PriceTagDance(Ref<Object> coinTag, Ref<Object> ticketTag, std::function<void()> prepare) {
    for (Object* tag : {coinTag.Get(), ticketTag.Get()}) {
        tag->SetSiblingIndex(1);
        tag->SetAnchoredPosition(Vec2(tag->AnchoredPosition().x, -500));
    }
    co_await Seconds(0.3f);
    prepare();
    co_await Seconds(0.1f);
    for (Object* tag : {coinTag.Get(), ticketTag.Get()})
        MoveAnchoredY(*tag, -580, 0.2f).SetEase(Ease::InOutSine);
    co_await Seconds(0.2f);
    for (Object* tag : {coinTag.Get(), ticketTag.Get()}) {
        // Waits for the first move to end, since last in the order the tags lie over the card.
        tag->SetAsLastSibling();
        MoveAnchoredY(*tag, -589, 0.2f).SetEase(Ease::InOutSine);
    }
    co_await Seconds(0.2f);
}

void PayWithCoins(int price, const std::string& what) {
    GameMgr* mgr = Mgr();
    if (!mgr) return;
    if (price != 0) mgr->SpendCoinAnimation(price);
    mgr->SpentCoins(what);
}

void PayWithTicket(int GameDb::*tickets) {
    if (GameDb* db = Db()) {
        // Lowers the count without a test, so the caller makes sure a ticket is left. The member
        // pointer lets one function serve either ticket count.
        --(db->*tickets);
        db->SaveDb();
    }
}

void AskToUseTicket(const char* message, std::function<void()> use) {
    auto* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    native->ShowLocalizedAlert("Alert_RevealConfirmationText", message, "Alert_NoThanksButtonText",
                               "Alert_SureButtonText", [use = std::move(use)](int button) {
                                   // Button 1 is the Sure one; another answer drops `use` without
                                   // running it.
                                   if (button == 1) use();
                               });
}

}  // namespace wimbly::reveal
