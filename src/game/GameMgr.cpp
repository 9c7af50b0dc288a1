#include "game/GameMgr.h"

#include "engine/Templates.h"

namespace wimbly {

// The game core fills these in.
void GameMgr::Init() {}
void GameMgr::GoToHomeScene() {}
void GameMgr::GoToShopScene() {}
void GameMgr::GoToSettingScene() {}
void GameMgr::GoToIntroScene() {}
void GameMgr::GoToFreeCoinScene(bool) {}
void GameMgr::PopUpFreeCoinScene(bool) {}
void GameMgr::CloseFreeCoinScene() {}
void GameMgr::GoToLevelScene() {}
void GameMgr::GoToRateScene() {}
void GameMgr::GoToFailScene() {}
void GameMgr::GoToMenuScene() {}
void GameMgr::PopUpClueScene() {}
void GameMgr::CloseClueScene() {}
void GameMgr::PopUpSolutionScene() {}
void GameMgr::CloseSolutionScene() {}
void GameMgr::PopUpPresenceScene() {}
void GameMgr::ClosePresenceScene() {}
void GameMgr::PopUpLikeScene(int) {}
void GameMgr::CloseLikeScene() {}
void GameMgr::PopupTotalCoinScene(Camera*) {}
void GameMgr::PopupTotalCoinScene() {}
void GameMgr::CloseTotalCoinScene() {}
void GameMgr::PopupPaidAdScene() {}
void GameMgr::ClosePaidAdScene() {}
void GameMgr::PopUpPauseScene() {}
void GameMgr::ClosePauseScene() {}
void GameMgr::FailSceneRewind() {}
void GameMgr::Play() {}
void GameMgr::Revive() {}
void GameMgr::Rewind(int) {}
void GameMgr::GotonextScene() {}
void GameMgr::SaveCurrStageNumToDevice(int) {}
void GameMgr::LoadStageNumFromDevice() {}
void GameMgr::ShowLevelNumber(int) {}
void GameMgr::EnableBlur() {}
void GameMgr::DisableBlur() {}
void GameMgr::EnableStageTouch() {}
void GameMgr::DisableStageTouch() {}
void GameMgr::UnloadResources() {}
void GameMgr::EarnCoins(const std::string&) {}
void GameMgr::EarnCoins(int) {}
void GameMgr::EarnCoinsAndRefreshCoinText(const std::string&) {}
void GameMgr::EarnCoinsAndRefreshCoinText(int) {}
void GameMgr::SpentCoins(const std::string&) {}
void GameMgr::RefreshTotalCoinText() {}
void GameMgr::SpendCoinAnimation(int) {}
void GameMgr::ShowNoCoinAlert(const std::string&) {}
int GameMgr::ClueCostCoin() {
    return {};
}
int GameMgr::SolutionCostCoin() {
    return {};
}
void GameMgr::LoadLifeNum() {}
void GameMgr::SetLoseLifeData() {}
void GameMgr::StartTimer() {}
void GameMgr::EndTimer() {}
void GameMgr::SetDailyBonusTime() {}
void GameMgr::ReloadVideoCount() {}
int GameMgr::curIq() {
    return {};
}
int GameMgr::TestingSetIdx() {
    return {};
}

WIMBLY_COMPONENT(GameMgr);

}  // namespace wimbly
