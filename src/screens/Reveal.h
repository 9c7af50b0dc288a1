#pragma once

#include <string>

#include "game/GameDb.h"

namespace wimbly {

class GameMgr;
class Object;
class StageScene;

// What the clue and solution pop-ups share: the record, the stage being played, the price-tag
// dance and the fades over a whole card.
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

}  // namespace reveal
}  // namespace wimbly
