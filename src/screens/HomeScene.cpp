#include "screens/HomeScene.h"

#include "base/Log.h"
#include "engine/i18n/Localization.h"
#include "framework/Singleton.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageData.h"

namespace wimbly {

void HomeScene::ShowNewRulesToOldUserAlert() {
    auto& texts = Localization::Current();
    GameMgr* game = GM::GameMgr();
    const int questionsLeft = StageData::Table().TotalStageNum() - (game ? game->CurStageNum : 0);
    const std::string title = texts.Get("Alert_NewGameRulesTitleText").value_or("");
    const std::string message =
        texts.Format(texts.Get("Alert_NewGameRulesMessageText").value_or(""), questionsLeft,
                     ZuGameKey::GeniusTimeLimitInMinute());
    log::Info("IsOldUser: {}", GameHelper::IsOldUser({"6.0", "5."}) ? "True" : "False");
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowAlert(title, message, "I'M GOOD WITH IT", nullptr);
}

}  // namespace wimbly
