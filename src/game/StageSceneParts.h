#pragma once

// What the play screen's sources share: the player record, the order table, sounds, alerts,
// texts and the configuration values it reads. Seen only by the play screen's own sources.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Object.h"
#include "framework/RemoteConfig.h"
#include "game/GameDb.h"

namespace wimbly {

class GameMgr;
class ZuAnalyticServerRez;

namespace stage_scene {

// The footer's anchored height once it has risen over the banner strip.
constexpr float kFooterOverBanner = 133;

// The last answer given, for the scripted player's "expect right|wrong".
std::optional<std::string>& LastAnswer();
// The live player record; null before the game manager has set it up.
GameDb* Record();
// The record of an order number, or null (there is none for 51, once all are passed).
GameDb::Stage* StageAt(int order);
// The last order number of the table: 50.
int TotalStageNum();
GameMgr* Game();
// The analytics facade; null when the framework did not make it.
ZuAnalyticServerRez* Analytics();

void PlaySfx(const std::string& sound);
// A native alert: 0 for the negative button, 1 for the positive one. No negative text makes a
// one-button alert.
void ShowAlert(const std::string& title, const std::string& message, const std::string& negative,
               const std::string& positive, std::function<void(int)> dismissed);
// A localised term, or the term itself when it is missing (which is logged).
std::string Term(const std::string& term);
template <class... A>
std::string FormatTerm(const std::string& term, const A&... args);

// The remote configuration record.
const RemoteConfig& Remote();

// Drawing helpers over the graphic of an object, if it has one.
void SetColor(Object* object, Color color);
Color ColorOf(Object* object);
void SetText(Object* object, const std::string& text);
void Show(Object* object, bool shown);
Color Rgba(int r, int g, int b, int a = 255);

}  // namespace stage_scene
}  // namespace wimbly

#include "engine/i18n/Localization.h"

template <class... A>
std::string wimbly::stage_scene::FormatTerm(const std::string& term, const A&... args) {
    return Localization::Current().Format(Term(term), args...);
}
