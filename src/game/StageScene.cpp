#include "game/StageScene.h"

#include "engine/Templates.h"

namespace wimbly {

// The game core fills these in.
void StageScene::Play() {}
void StageScene::PlayFromBegin() {}
void StageScene::PrepareStageView() {}
void StageScene::PrepareStageViewAsPerLevel(int) {}
void StageScene::CloseAllStage() {}
void StageScene::SetLastLevel() {}
void StageScene::AnswerCorrect() {}
void StageScene::AnswerWrong(Vec2, AnswerWrongCallback) {}
void StageScene::PrepareClueSolution() {}
void StageScene::SetTestFriendsMode(bool) {}
void StageScene::ShowGameEndingAlert() {}
void StageScene::ShowTimesUpSpendCoinToPlayAlert() {}
void StageScene::ShowTimesUpWatchAdToPlayAlert() {}
void StageScene::OnHomeBtnClick() {}

WIMBLY_COMPONENT(StageScene);

}  // namespace wimbly
