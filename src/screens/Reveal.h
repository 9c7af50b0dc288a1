#pragma once

#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/GameDb.h"

namespace wimbly {

class GameMgr;
class Object;
class StageScene;

// What the clue and solution pop-ups share: the record, the stage being played, the price-tag
// dance, the fades over a whole card and the purchase steps.
namespace reveal {

GameDb* Db();
GameMgr* Mgr();
StageScene* PlayScreen();
// The progress and the level on screen; 0 and 0 without a game manager.
int Progress();
int LevelPlayed();
// The sku of the stage on screen: the one the play screen holds, else the one at the level
// played in the order table. Empty when neither is known.
std::string PlayedSku();
// The sku at an order of the table, or empty.
std::string SkuAt(int order);
// The record of the level played, where every reveal is marked.
GameDb::Stage* PlayedRecord();

// Sets the opacity of every image and text at and under `root`; `skipNotFade` leaves alone
// those named "NotFade" (hints that show only when played).
void SetAlphaDeep(Object& root, float alpha, bool skipNotFade = false);
// Tweens that opacity, sine in and out unless `ease` is false; "NotFade" keeps its own.
void FadeDeep(Object& root, float alpha, float seconds, bool ease = true);
// Shows or hides child `index`, if there is one.
void ShowChild(Object& parent, size_t index, bool shown);
void SetText(Object* object, const std::string& text);

// The price-tag dance: the coin tag and the ticket tag drop below the card, `prepare` fills in
// the price while they are out of sight, and they rise to sit over the card's edge.
Routine PriceTagDance(Ref<Object> coinTag, Ref<Object> ticketTag, std::function<void()> prepare);

// The purchase steps after a reveal is granted; marking the record is the caller's, since the
// clue marks the level played and the solution the page on show.
// Pays `price` coins (none when 0) and counts the spending under `what`.
void PayWithCoins(int price, const std::string& what);
// Uses one of the free tickets counted by `tickets` and saves the record at once.
void PayWithTicket(int GameDb::*tickets);
// Asks whether to use a ticket, with the alert's `message` term; `use` runs on yes.
void AskToUseTicket(const char* message, std::function<void()> use);

}  // namespace reveal
}  // namespace wimbly
